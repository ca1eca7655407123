function ok = lagprims_selftest(table)
%LAGPRIMS_SELFTEST  Check the lagprims modules on the path, to the last bit.
%   LAGPRIMS_SELFTEST calls every lagprims module found on the path with
%   the arguments stored in lagprims_bitpatterns.txt (the file beside this
%   one) and compares each result with the stored one, bit for bit (a NaN
%   matches any NaN). It prints one line per module: passed, or the first
%   call whose result differs, with both values' bits in hexadecimal; a
%   module with no module file on the path is reported as skipped. A
%   closing line counts the modules: "N passed, N failed".
%
%   OK = LAGPRIMS_SELFTEST returns true only when every module found
%   passed (and at least one was found).
%
%   LAGPRIMS_SELFTEST(TABLE) reads the table from the file TABLE instead.
%
%   When to run it: after building the modules from source (build_lagprims,
%   pkg install), and on a new platform, compiler or set of compiler
%   flags. The stored results are those of the plain loops that state each
%   module's order of operations; a build that fuses a multiplication and
%   an addition into one rounding, or adds terms in another order, gives
%   other bits, and the line of that module shows where.
%
%   Example:
%     ok = lagprims_selftest();   % prints e.g. "9 passed, 0 failed"
%
%   See also BUILD_LAGPRIMS, CONTENTS.

  if nargin < 1 || isempty(table)
    here = fileparts(mfilename('fullpath'));
    table = fullfile(here, 'lagprims_bitpatterns.txt');
    if ~exist(table, 'file')
      % In the source tree the table lives with the tests.
      table = fullfile(fileparts(here), 'tests', 'bitpatterns', 'lagprims_bitpatterns.txt');
    end
  end
  calls = read_table(table);

  names = {};
  for i = 1:numel(calls)
    if ~any(strcmp(names, calls{i}.module))
      names{end + 1} = calls{i}.module; %#ok<AGROW>
    end
  end

  npassed = 0;
  nfailed = 0;
  for m = 1:numel(names)
    name = names{m};
    mine = calls(cellfun(@(c) strcmp(c.module, name), calls));
    if exist(name) ~= 3 %#ok<EXIST>
      fprintf('%-12s skipped: no module file on the path\n', name);
      continue;
    end
    problem = '';
    for i = 1:numel(mine)
      problem = check_call(mine{i});
      if ~isempty(problem)
        problem = sprintf('call %d of %d (%s, line %d of the table): %s', ...
                          i, numel(mine), mine{i}.label, mine{i}.line, problem);
        break;
      end
    end
    if isempty(problem)
      npassed = npassed + 1;
      fprintf('%-12s passed (%d calls)\n', name, numel(mine));
    else
      nfailed = nfailed + 1;
      fprintf('%-12s FAILED at %s\n', name, problem);
    end
  end
  fprintf('%d passed, %d failed\n', npassed, nfailed);
  if nargout > 0
    ok = nfailed == 0 && npassed > 0;
  end
end

function problem = check_call(c)
  % One call as a user makes it; in-place modules rewrite an argument,
  % which is then read back from the argument list.
  args = c.in;
  outs = cell(1, c.nargout);
  try
    if c.nargout == 0
      feval(c.module, args{:});
    else
      [outs{1:c.nargout}] = feval(c.module, args{:});
    end
  catch err
    problem = ['the call raised an error: ' err.message];
    return;
  end
  problem = '';
  nout = 0;
  for r = 1:numel(c.results)
    want = c.results{r};
    if want.arg > 0
      got = args{want.arg};
      what = sprintf('argument %d', want.arg);
    else
      nout = nout + 1;
      got = outs{nout};
      what = sprintf('output %d', nout);
    end
    problem = compare(got, want);
    if ~isempty(problem)
      problem = [what ' ' problem];
      return;
    end
  end
end

function problem = compare(got, want)
  problem = '';
  if ~isa(got, 'double') || ~isreal(got) || ~isequal(size(got), [want.rows want.cols])
    problem = sprintf('is a %s %s, expected a real double %dx%d', ...
                      mat2str(size(got)), class(got), want.rows, want.cols);
    return;
  end
  if isempty(got)
    return;
  end
  bits = lower(num2hex(got(:)));
  differ = any(bits ~= want.hex, 2) & ~(isnan(got(:)) & isnan(want.values(:)));
  k = find(differ, 1);
  if ~isempty(k)
    problem = sprintf('element %d is %s, expected %s', k, bits(k, :), want.hex(k, :));
  end
end

function calls = read_table(file)
  % The format is described at the top of the table file.
  fid = fopen(file, 'r');
  if fid < 0
    error('lagprims_selftest: cannot read the table %s', file);
  end
  % Closed however the reading ends, an error in a line included.
  closer = onCleanup(@() fclose(fid));
  calls = {};
  c = [];
  number = 0;
  line = fgetl(fid);
  while ischar(line)
    number = number + 1;
    if ~isempty(line) && line(1) ~= '#'
      words = strsplit(strtrim(line), ' ');
      switch words{1}
        case 'call'
          if ~isempty(c)
            calls{end + 1} = c; %#ok<AGROW>
          end
          c = struct('module', words{2}, 'nargout', str2double(words{3}), 'label', words{4}, ...
                     'line', number);
          c.in = {};
          c.results = {};
        case 'in'
          v = read_values(words(2:end));
          c.in{end + 1} = v.values;
        case 'out'
          v = read_values(words(2:end));
          v.arg = 0;
          c.results{end + 1} = v;
        case 'arg'
          v = read_values(words(3:end));
          v.arg = str2double(words{2});
          c.results{end + 1} = v;
        otherwise
          error('lagprims_selftest: line %d of %s is not a table line', number, file);
      end
    end
    line = fgetl(fid);
  end
  if ~isempty(c)
    calls{end + 1} = c;
  end
end

function v = read_values(words)
  % ROWS COLS and then one 16-digit hexadecimal pattern per element.
  v.rows = str2double(words{1});
  v.cols = str2double(words{2});
  if v.rows * v.cols == 0
    v.hex = char(zeros(0, 16));
    v.values = zeros(v.rows, v.cols);
  else
    v.hex = lower(char(words(3:end)));
    v.values = reshape(hex2num(v.hex), v.rows, v.cols);
  end
end

%!test
%! ## What "pkg test lagprims" runs in Octave: every module of the package
%! ## against its stored results (MATLAB reads these lines as comments).
%! out = evalc('ok = lagprims_selftest();');
%! assert(ok, out);
