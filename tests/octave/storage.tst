## Arguments that share storage, as Octave passes parts of one array: every
## layout of the table (tests/storage/layouts.txt, written from
## tests/storage/layouts.h) called with each view as reshape(A(o+1:o+r*c), r, c),
## which Octave passes in A's own storage; A, the arguments of their own and
## the outputs must be what the layout's rule gives, bit for bit.  Then what
## the help texts say of an output asked of an in-place module, and of the
## facts Octave keeps about a variable that a module rewrites.

%!function v = bits_of(words)
%!  v = hex2num(words(:));
%!  v = v(:);
%!endfunction

%!function t = read_layouts(file)
%!  lines = strsplit(fileread(file), "\n");
%!  t = {};
%!  for i = 1:numel(lines)
%!    w = strsplit(strtrim(lines{i}));
%!    if isempty(w{1}) || w{1}(1) == '#'
%!      continue;
%!    end
%!    switch w{1}
%!      case 'layout'
%!        t{end + 1} = struct('module', w{2}, 'nargout', str2double(w{3}), 'label', w{4}, 'a', [], ...
%!                            'args', {{}}, 'after', [], 'own', {{}}, 'out', {{}});
%!      case 'gives'
%!      case 'a'
%!        t{end}.a = bits_of(w(3:end));
%!      case 'view'
%!        t{end}.args{end + 1} = {'view', str2double(w{2}), str2double(w{3}), str2double(w{4})};
%!      case 'own'
%!        t{end}.args{end + 1} = {'own', reshape(bits_of(w(4:end)), str2double(w{2}), str2double(w{3}))};
%!      case 'after'
%!        t{end}.after = bits_of(w(3:end));
%!      case 'arg'
%!        t{end}.own{end + 1} = {str2double(w{2}), reshape(bits_of(w(5:end)), str2double(w{3}), str2double(w{4}))};
%!      case 'out'
%!        t{end}.out{end + 1} = reshape(bits_of(w(4:end)), str2double(w{2}), str2double(w{3}));
%!      otherwise
%!        error('%s: unknown line "%s"', file, lines{i});
%!    end
%!  end
%!endfunction

%!shared layouts, modules
%! layouts = read_layouts(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'storage', 'layouts.txt'));
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));

%!test  # the table holds layouts of every module, and only of these
%! names = cellfun(@(l) l.module, layouts, 'UniformOutput', false);
%! assert(sort(unique(names)), sort(modules));

%!test  # every layout, through views of one array
%! for i = 1:numel(layouts)
%!   l = layouts{i};
%!   what = [l.module ' ' l.label];
%!   A = fresh(l.a);
%!   args = cell(1, numel(l.args));
%!   for k = 1:numel(l.args)
%!     g = l.args{k};
%!     if strcmp(g{1}, 'view')
%!       args{k} = reshape(A(g{2} + 1:g{2} + g{3} * g{4}), g{3}, g{4});
%!     else
%!       args{k} = fresh(g{2});
%!     end
%!   end
%!   out = cell(1, l.nargout);
%!   if l.nargout == 0
%!     feval(l.module, args{:});
%!   else
%!     [out{:}] = feval(l.module, args{:});
%!   end
%!   try
%!     assert_bits(A, l.after);
%!     for k = 1:numel(l.own)
%!       assert_bits(args{l.own{k}{1}}, l.own{k}{2});
%!     end
%!     assert(numel(out), numel(l.out));
%!     for k = 1:numel(l.out)
%!       assert_bits(out{k}, l.out{k});
%!     end
%!   catch err
%!     error('%s: %s', what, err.message);
%!   end
%! end

%!test  # the issue's four calls: Octave passes these views in A's storage, and the
%! ## pairs take the lags that were checked, never an earlier pair's results
%! A = zeros(6, 1);
%! lagsquares([0; 0] + 0, [2; 2] + 0, reshape(A(3:6), 2, 2), reshape(A(1:4), 2, 2));
%! assert_bits(A, [0; 0; 4; 4; 4; 4]);
%! A = zeros(6, 1);
%! lagsquares([0; 0] + 0, [46340; 0] + 0, reshape(A(3:6), 2, 2), reshape(A(1:4), 2, 2));
%! assert_bits(A, [0; 0; 2147395600; 0; 2147395600; 0]);
%! A = zeros(6, 1);
%! lagsquares([NaN; 0], [0; 0], reshape(A(3:6), 2, 2), reshape(A(1:4), 2, 2));
%! assert_bits(A, [0; 0; NaN; 0; NaN; 0]);
%! A = [998; zeros(999, 1)];
%! lagsquares(A, A, reshape(A(3:6), 2, 2), reshape(A(1:4), 2, 2));
%! assert_bits(A(1:6), [998; 0; 996004; 0; 0; 0]);
%! assert(all(A(7:end) == 0));

%!test  # the forms the help texts name: A(:), A(2:3), A(:, 2), A(:, 2:3), reshape
%! ## share A's storage; A([2 3]) and A(1:2:5) are copies
%! A = [1; 2; 3; 4; 5; 6] + 0;  meanscale(A(:));           assert(A(2:3), [1; 1.2]);
%! A = [1; 2; 3; 4; 5; 6] + 0;  meanscale(A(2:3));         assert(A(1:4), [1; 1; 1; 4]);
%! A = reshape(1:6, 3, 2) + 0;  meanscale(A(:, 2));        assert(A(1:5), [1 2 3 1 1]);
%! A = reshape(1:12, 3, 4) + 0; meanscale(A(:, 2:3));      assert(A(1, :), [1 1 1 10]);
%! A = [1; 2; 3; 4; 5; 6] + 0;  meanscale(reshape(A(1:4), 2, 2)); assert(A', [1 1 1 1 5 6]);
%! A = [1; 2; 3; 4; 5; 6] + 0;  meanscale(A([2 3]));       assert(A', 1:6);
%! A = [1; 2; 3; 4; 5; 6] + 0;  meanscale(A(1:2:5));       assert(A', 1:6);

%!test  # an output asked of an in-place module: the argument is rewritten, then
%! ## the host reports the output the module never stores
%! X = [5; 2; -1; 4] + 0;
%! fails = false;
%! try
%!   Z = meanscale(X);
%! catch
%!   fails = true;
%! end
%! assert(fails);
%! assert_bits(X, [1; 1; 0; 2]);
%! X = [1; 2; 3; 4] + 0;
%! try, Z = slidetotal(X, 2); catch, end
%! assert_bits(X, [3; 5; 7; 4]);
%! IDX = [-1; 0.25] + 0;
%! try, Z = fracpick([10; 20; 40], IDX); catch, end
%! assert_bits(IDX, [0; 12.5]);
%! R = zeros(2, 2);
%! try, Z = lagsquares([1; 2; 3; 4; 5; 6], ones(6, 1), R, [0 1; 2 0]); catch, end
%! assert_bits(R, [0 1; 1 4]);
%! assert(! exist('Z', 'var'));

%!test  # what the help texts advise against Octave's kept facts: a fresh copy,
%! ## X = X + 0, before an in-place call on a variable used before
%! I = [4; 1; 1] + 0;
%! v = [10 20 30 40];
%! assert(v(I), [40 10 10]);
%! I = I + 0;
%! meanscale(I);
%! assert(I, [1; 1; 1]);
%! assert(v(I), [10 10 10]);
%! L = [1 0 0; 1 1 0; 1 1 1] + 0;
%! b = [1; 2; 3];
%! x = L \ b;
%! L = L + 0;
%! slidetotal(L, 2);
%! x = L \ b;
%! assert(L * x, b, 1e-12);
