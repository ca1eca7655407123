% One process's part of bench/corpus_ceiling.sh: the WAV files of
% CORPUS_BENCH_SPEECH, every CORPUS_BENCH_OF-th from the
% CORPUS_BENCH_SHARE-th (by name; default all), through f0_corpus with
% CORPUS_BENCH_ARGS (an Octave cell array's contents; none: serially, the
% work a ceiling's processes do, each on its own). Prints its frame count.
root = fileparts(fileparts(mfilename('fullpath')));
toolbox = getenv('LAGPRIMS_TOOLBOX');
if isempty(toolbox)
  toolbox = fullfile(root, 'build', 'release', 'toolbox');
end
addpath(toolbox, fullfile(root, 'examples', 'pitch'), fullfile(root, 'examples', 'corpus'));
speech = getenv('CORPUS_BENCH_SPEECH');
d = dir(fullfile(speech, '*.wav'));
names = sort({d.name});
share = str2double(getenv('CORPUS_BENCH_SHARE'));
of = str2double(getenv('CORPUS_BENCH_OF'));
if ! isnan(share)
  names = names(share:of:end);
end
args = eval(['{' getenv('CORPUS_BENCH_ARGS') '}']);
res = f0_corpus(fullfile(speech, names), [], 'progress', false, args{:});
printf('%d files, %d frames\n', numel(res), sum(arrayfun(@(r) numel(r.f0), res)));
