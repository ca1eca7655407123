function y = fresh(x)
% FRESH  A copy of the real double X in storage of its own, bit for bit
% (-0 and NaN kept). Octave lets a variable assigned straight from a
% constant share the constant's storage in the code, so an in-place write
% into it would change the constant for the next run of that line. An
% element assignment makes Octave copy shared storage first.
  y = x;
  if ~isempty(y)
    y(1) = x(1);
  end
end
