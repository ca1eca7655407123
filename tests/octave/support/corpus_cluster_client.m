% The client's side of tests/octave/corpus_cluster.sh, run in the staged
% folder: the corpus serially here, then on the servers named by
% CORPUS_HOSTS, for the case CORPUS_CASE (equal, killed, killed_noretry, stopped, down).
addpath(fullfile(pwd, 'toolbox'), fullfile(pwd, 'examples', 'pitch'), ...
        fullfile(pwd, 'examples', 'corpus'), fileparts(mfilename('fullpath')));
pkg('load', 'parallel');
hosts = strsplit(getenv('CORPUS_HOSTS'));
kind = getenv('CORPUS_CASE');
speech = fullfile(pwd, 'speech');
% Short stretches and chunks, so the long recording is cut and every node
% gets many calls (the killed cases need a run that lasts).
plan = {'stretch', 2, 'chunk', 0.5};
cluster = [plan, {'engine', 'cluster', 'hosts', hosts, 'workers', 2, 'timeout', 120}];
ref = f0_corpus(speech, [], plan{:});
printf('serial: %d files, %d frames\n', numel(ref), sum(arrayfun(@(r) numel(r.t), ref)));
status = 1;
try
  switch kind
    case 'equal'
      % Named relative to the client's folder: the servers work elsewhere.
      res = f0_corpus('speech', [], cluster{:});
      assert_same_corpus(res, ref);
      printf('cluster of %d nodes: the serial bits\n', numel(hosts));
    case 'killed'
      [res, lost] = f0_corpus(speech, [], cluster{:});
      assert(numel(lost) == 1 && strcmp(lost.name, hosts{2}), 'lost nodes: %s', ...
             strjoin({lost.name}, ', '));
      assert(strncmp(lost.held, speech, numel(speech)), 'what the node held: %s', lost.held);
      printf('%s held: %s\n', lost.name, lost.held);
      assert_same_corpus(res, ref);
      printf('lost %s, finished on the others: the serial bits\n', hosts{2});
    case 'stopped'
      tic;
      [res, lost] = f0_corpus(speech, [], cluster{:}, 'timeout', 5);
      assert(numel(lost) == 1 && strcmp(lost.name, hosts{2}), 'lost nodes: %s', ...
             strjoin({lost.name}, ', '));
      assert(strncmp(lost.held, speech, numel(speech)), 'what the node held: %s', lost.held);
      assert_same_corpus(res, ref);
      printf('%s hung, given up after 5 s, finished on the others in %.1f s: the serial bits\n', ...
             lost.name, toc);
    case 'down'
      [res, lost] = f0_corpus(speech, [], cluster{:});
      assert(numel(lost) == 1 && strcmp(lost.name, hosts{3}) && strcmp(lost.held, 'nothing'), ...
             'lost nodes: %s', strjoin({lost.name}, ', '));
      assert_same_corpus(res, ref);
      printf('%s down from the start, left out: the serial bits\n', hosts{3});
    case 'killed_noretry'
      failed = false;
      try
        res = f0_corpus(speech, [], cluster{:}, 'retries', 0);
      catch err
        failed = true;
        printf('error as expected: %s\n', err.message);
        assert(! isempty(strfind(err.message, ['node ' hosts{2} ' was lost holding ' speech])), ...
               'the error does not name the node and its files: %s', err.message);
        assert(! isempty(strfind(err.message, 'not analysed: ')), err.message);
      end_try_catch
      assert(failed, 'a run that lost a node with no retry returned a result');
    otherwise
      error('unknown case %s', kind);
  end
  status = 0;
catch err
  printf('FAIL: %s\n', err.message);
end_try_catch
exit(status);
