## The demo script runs through and shows every module at work.

%!test
%! out = evalc('run(fullfile(getenv(''LAGPRIMS_SOURCE_DIR''), ''demo'', ''demo.m''))');
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));
%! for i = 1:numel(modules)
%!   assert(! isempty(strfind(out, [modules{i} '('])), modules{i});
%! end
