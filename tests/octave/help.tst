## Help texts: one .m file per function beside its module file, listed in
## Contents.m, each with an example whose stated result holds.

%!shared modules, listed, pitch
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));
%! text = fileread(fullfile(getenv('LAGPRIMS_TOOLBOX'), 'Contents.m'));
%! listed = regexp(text, '^%\s+(\w+)\s+- ', 'tokens', 'lineanchors');
%! listed = setdiff(cellfun(@(t) t{1}, listed, 'UniformOutput', false), {'build_lagprims', 'lagprims_selftest'});
%! % The pitch tracker's functions, plain .m files beside the modules.
%! pitch = listed(strncmp(listed, 'f0_', 3));
%! listed = listed(! strncmp(listed, 'f0_', 3));

%!test  # Contents.m lists every module, and a help text exists for each name
%! assert(all(ismember(modules, listed)));
%! assert(numel(listed), numel(modules));
%! for i = 1:numel(listed)
%!   assert(exist(fullfile(getenv('LAGPRIMS_TOOLBOX'), [listed{i} '.m']), 'file'), 2);
%! end

%!test  # the pitch tracker's functions are in the folder, each with its help
%! assert(numel(pitch) >= 5);
%! for i = 1:numel(pitch)
%!   file = fullfile(getenv('LAGPRIMS_TOOLBOX'), [pitch{i} '.m']);
%!   assert(exist(file, 'file'), 2);
%!   assert(strcmp(fileparts(which(pitch{i})), getenv('LAGPRIMS_TOOLBOX')) || ! isempty(which(pitch{i})));
%!   out = evalc(['help ' file]);
%!   assert(! isempty(regexp(out, ['^\s*' upper(pitch{i}) '  \S'], 'once', 'lineanchors')), pitch{i});
%! end

%!test  # the function runs the module file, HELP shows the .m file's text
%! for i = 1:numel(listed)
%!   name = listed{i};
%!   out = evalc(['help ' name]);
%!   assert(! isempty(regexp(out, ['^\s*' upper(name) '  \S'], 'once', 'lineanchors')), name);
%!   assert(! isempty(strfind(out, [upper(name) '('])), name);
%!   assert(! isempty(strfind(out, 'Example:')), name);
%! end
%! for i = 1:numel(modules)
%!   assert(exist(modules{i}) == 3, [modules{i} ' does not run a MEX file']);
%! end

%!test  # every example's stated result
%! for i = 1:numel(modules)
%!   check_help_example(modules{i});
%! end

%!test  # the in-place modules (those whose call returns nothing) warn about shared storage
%! in_place = 0;
%! for i = 1:numel(modules)
%!   name = modules{i};
%!   out = evalc(['help ' name]);
%!   if isempty(regexp(out, ['=\s*' upper(name) '\('], 'once'))
%!     in_place += 1;
%!     assert(! isempty(strfind(out, 'rewritten in place')), name);
%!     assert(! isempty(strfind(out, 'share storage')), name);
%!   end
%! end
%! assert(in_place > 0);

%!test  # HELP LAGPRIMS shows the overview that Contents.m holds, as MATLAB does for the folder
%! toolbox = getenv('LAGPRIMS_TOOLBOX');
%! overview = get_help_text_from_file(fullfile(toolbox, 'Contents.m'));
%! assert(strncmp(strtrim(overview), 'lagprims: ', 10));
%! assert(strcmp(fileparts(which('lagprims')), toolbox));
%! out = evalc('help lagprims');
%! assert(! isempty(strfind(out, overview)));

%!test  # every name Contents.m lists as "name - " is in the folder, so HELP LAGPRIMS names nothing missing
%! toolbox = getenv('LAGPRIMS_TOOLBOX');
%! text = fileread(fullfile(toolbox, 'Contents.m'));
%! names = regexp(text, '^%\s+(\w+)\s+- ', 'tokens', 'lineanchors');
%! assert(numel(names) > 0);
%! for i = 1:numel(names)
%!   assert(exist(fullfile(toolbox, [names{i}{1} '.m']), 'file') == 2, [names{i}{1} ' is listed but not in ' toolbox]);
%! end
