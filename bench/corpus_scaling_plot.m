function corpus_scaling_plot(table, png)
% CORPUS_SCALING_PLOT  Draws the table of bench/corpus_scaling.m (TABLE,
% rows "engine n seconds throughput efficiency cpu-only serial-seconds",
% # comments) into PNG:
% throughput in seconds of audio per second against the workers, for local
% workers and for cluster nodes, with the serial run times the workers as
% the line of perfect scaling.
  fid = fopen(table, 'r');
  c = textscan(fid, '%s %f %f %f %f %f %f', 'CommentStyle', '#');
  fclose(fid);
  [engine, n, tput, eff] = deal(c{1}, c{2}, c{4}, c{5});
  serial = tput(find(strcmp(engine, 'serial'), 1));
  keep = ! strcmp(engine, 'startup');
  [engine, n, tput, eff] = deal(engine(keep), n(keep), tput(keep), eff(keep));
  per = 1;
  txt = fileread(table);
  tok = regexp(txt, 'cluster: (\d+) workers per node', 'tokens', 'once');
  if ! isempty(tok)
    per = str2double(tok{1});
  end
  header = regexp(txt, '^# ([^\n]*)', 'tokens', 'once', 'lineanchors');
  figure('visible', 'off', 'position', [0 0 900 450]);
  loc = strcmp(engine, 'parcellfun');
  clu = strcmp(engine, 'cluster');
  w = [1; n(loc); n(clu) * per];
  h = plot([0 max(w)], [0 max(w)] * serial, 'k:', ...
           [1; n(loc)], [serial; tput(loc)], 'bo-', ...
           n(clu) * per, tput(clu), 'rs-', 'linewidth', 1.5);
  for i = find(loc | clu)'
    text(n(i) * (1 + (per - 1) * clu(i)), tput(i), sprintf('  %.2f', eff(i)));
  end
  xlim([0, max(w) + 1]);
  xlabel('workers (cluster: nodes x workers per node)');
  ylabel('seconds of audio per second');
  legend(h, {'serial x workers', 'parcellfun, one machine', ...
             sprintf('Octave servers, %d workers each', per)}, 'location', 'northwest');
  if ! isempty(header)
    title(sprintf('f0 of a corpus: %s (labels: efficiency)', header{1}));
  end
  grid on;
  print(png, '-dpng', '-r100');
end
