% The client's side of tests/octave/corpus_cluster.sh, run in the staged
% folder: the corpus serially here, then on the servers named by
% CORPUS_HOSTS, for the case CORPUS_CASE (see corpus_cluster.sh), with the
% default timeout. Every good file's result must equal the serial bits.
addpath(fullfile(pwd, 'toolbox'), fullfile(pwd, 'examples', 'pitch'), ...
        fullfile(pwd, 'examples', 'corpus'), fileparts(mfilename('fullpath')));
pkg('load', 'parallel');
hosts = strsplit(getenv('CORPUS_HOSTS'));
kind = getenv('CORPUS_CASE');
speech = fullfile(pwd, 'speech');
% Short stretches and chunks, and a tracker that takes 0.2 s a call, so the
% long recording is cut, every worker gets many calls, and a run lasts for
% the faults to come while it works.
plan = {'stretch', 0.5, 'chunk', str2double(getenv('CORPUS_TEST_CHUNK'))};
cluster = [plan, {'engine', 'cluster', 'hosts', hosts, 'workers', 2, 'tracker', @slow_track, ...
                  'path', {fullfile(pwd, 'toolbox'), fullfile(pwd, 'examples', 'pitch'), pwd}}];
ref = f0_corpus(speech, [], plan{:}, 'progress', false);
printf('serial: %d files, %d frames\n', numel(ref), sum(arrayfun(@(r) numel(r.t), ref)));

function check_lost(lost, name, speech)
  assert(numel(lost) == 1 && strcmp(lost.name, name), 'lost nodes: %s', strjoin({lost.name}, ', '));
  assert(strncmp(lost.held, speech, numel(speech)), 'what the node held: %s', lost.held);
  % Files, each once, not every stretch.
  held = strsplit(lost.held, ', ');
  assert(numel(held) == numel(unique(held)) && numel(held) <= 6, 'what the node held: %s', lost.held);
  printf('%s held: %s\n', lost.name, lost.held);
end

% Where corpus_cluster.sh finds this process to stop it.
fid = fopen('client.pid', 'w');
fprintf(fid, '%d\n', getpid());
fclose(fid);

status = 1;
try
  tic;
  switch kind
    case 'equal'
      % Named relative to the client's folder: the servers work elsewhere.
      [res, lost] = f0_corpus('speech', [], cluster{:});
      assert(isempty(lost));
      assert_same_corpus(res, ref);
      printf('cluster of %d nodes: the serial bits in %.1f s\n', numel(hosts), toc);
    case {'killed', 'stopped', 'cut'}
      [res, lost] = f0_corpus(speech, [], cluster{:});
      check_lost(lost, hosts{2}, speech);
      assert_same_corpus(res, ref);
      printf('%s lost (%s), finished on the others in %.1f s: the serial bits\n', hosts{2}, kind, toc);
    case 'worker'
      lastwarn('');
      [res, lost] = f0_corpus(speech, [], cluster{:});
      [msg, id] = lastwarn();
      assert(isempty(lost), 'lost nodes: %s', strjoin({lost.name}, ', '));
      assert(strcmp(id, 'f0_corpus:lostworker') && ! isempty(strfind(msg, hosts{2})), msg);
      assert_same_corpus(res, ref);
      printf('%s; in %.1f s: the serial bits\n', msg, toc);
    case 'held'
      % Results wait for the client: each is taken when it goes on.
      lastwarn('');
      [res, lost] = f0_corpus(speech, [], cluster{:});
      [msg, id] = lastwarn();
      assert(isempty(lost) && ! strncmp(id, 'f0_corpus:lost', 14), 'a worker given up: %s', msg);
      assert_same_corpus(res, ref);
      printf('every node kept; in %.1f s: the serial bits\n', toc);
    case 'down'
      % The third server killed before the run, and a name that resolves
      % nowhere: both left out, in seconds.
      [res, lost] = f0_corpus(speech, [], cluster{:}, 'hosts', [hosts, {'nosuchnode.invalid'}]);
      assert(isequal(sort({lost.name}), sort({hosts{3}, 'nosuchnode.invalid'})) ...
             && all(strcmp({lost.held}, 'nothing')), 'lost nodes: %s', strjoin({lost.name}, ', '));
      assert_same_corpus(res, ref);
      printf('%s down and a name that does not resolve, left out; in %.1f s: the serial bits\n', hosts{3}, toc);
    case 'noretry'
      % No second try: the lost node's files are reported failed, every
      % other file complete.
      [res, lost, bad] = f0_corpus(speech, [], cluster{:}, 'retries', 0);
      check_lost(lost, hosts{2}, speech);
      assert(! isempty(bad) && all(strcmp({bad.status}, 'failed')), 'no file reported failed');
      assert(all(! cellfun(@isempty, strfind({bad.reason}, ['on node ' hosts{2}]))), bad(1).reason);
      good = ! ismember({res.file}, {bad.file});
      assert(any(good));
      assert_same_corpus(res(good), ref(good));
      printf('%d files failed with %s, %d complete in %.1f s: the serial bits\n', numel(bad), ...
             hosts{2}, sum(good), toc);
    case 'slurm'
      % What the batch job left in its output folder: every file, done.
      out = fullfile(pwd, 'out');
      report = evalc('res = f0_corpus(speech, [], ''output'', out, ''verbose'', true);');
      assert(! isempty(strfind(report, '6 files (6 done before)')), report);
      assert_same_corpus(res, f0_corpus(speech, []));
      printf('the batch job analysed every file: the serial bits\n');
    otherwise
      error('unknown case %s', kind);
  end
  status = 0;
catch err
  printf('FAIL: %s\n', err.message);
end_try_catch
exit(status);
