function check_example(label, lines)
% CHECK_EXAMPLE  Run the lines of one worked example, in a workspace of its
% own, and check every result it states where it states it. A comment line
%   % VAR is VALUE   (or "% VAR is now VALUE") states that VAR equals VALUE
%                    exactly: the same class and size; doubles bit for bit,
%                    -0 and +0 told apart, a NaN matching any NaN;
%   % prints: TEXT   that the code line just above prints the line TEXT;
%   % error: TEXT    that the code line just above fails with the message
%                    TEXT (after Octave's "NAME: " prefix).
% Any other line is code, comments included. LABEL names the example in
% the messages.
  steps = cell(0, 4);   % kind, code or name, printed or value, error
  stated = false;
  for i = 1:numel(lines)
    is = regexp(lines{i}, '^\s*%\s*(\w+) is (?:now )?(.*\S)\s*$', 'tokens', 'once');
    call = regexp(lines{i}, '^\s*%\s*(prints|error): (.*\S)\s*$', 'tokens', 'once');
    if ~isempty(is)
      steps(end + 1, :) = {'is', is{1}, is{2}, ''};
      stated = true;
    elseif ~isempty(call)
      if isempty(steps) || ~any(strcmp(steps{end, 1}, {'code', 'call'}))
        error('%s: "%s" follows no code line', label, lines{i});
      end
      steps{end, 1} = 'call';
      if strcmp(call{1}, 'prints')
        steps{end, 3} = [call{2} "\n"];
      else
        steps{end, 4} = call{2};
      end
      stated = true;
    else
      steps(end + 1, :) = {'code', lines{i}, '', ''};
    end
  end
  assert(stated, '%s: the example states no result', label);
  run_steps(label, steps);
end

function run_steps(label__, steps__)
  % Consecutive code lines run as one piece, so that a statement may span
  % lines; a checked call runs on its own.
  code__ = {};
  for s__ = 1:rows(steps__)
    if strcmp(steps__{s__, 1}, 'code')
      code__{end + 1} = steps__{s__, 2};
      continue;
    end
    eval(strjoin(code__, "\n"));
    code__ = {};
    if strcmp(steps__{s__, 1}, 'call')
      err__ = '';
      out__ = evalc(steps__{s__, 2}, 'err__ = lasterr();');
      want__ = steps__{s__, 4};
      assert(isempty(want__) && isempty(err__) || ~isempty(want__) ...
             && ~isempty(regexp(err__, ['(^|: )' regexptranslate('escape', want__) '$'], 'once')), ...
             '%s: %s failed with "%s", the text says "%s"', label__, steps__{s__, 2}, err__, want__);
      assert(strcmp(out__, steps__{s__, 3}), '%s: %s printed "%s", the text says "%s"', ...
             label__, steps__{s__, 2}, out__, steps__{s__, 3});
    else
      got__ = eval(steps__{s__, 2});
      want__ = eval(steps__{s__, 3});
      assert(same__(got__, want__), '%s: %s is %s, the text says %s', label__, steps__{s__, 2}, ...
             mat2str(got__, 17), steps__{s__, 3});
    end
  end
  eval(strjoin(code__, "\n"));
end

function ok = same__(a, b)
  ok = strcmp(class(a), class(b)) && isequal(size(a), size(b));
  if ok && isa(a, 'double')
    ok = isreal(a) && isreal(b) && isequal(isnan(a), isnan(b)) ...
         && isequal(typecast(a(~isnan(a)), 'uint64'), typecast(b(~isnan(b)), 'uint64'));
  elseif ok
    ok = isequal(a, b);
  end
end
