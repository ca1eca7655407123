function [kinds, names] = bad_kinds(x)
% BAD_KINDS  X in every form that is not a real full double matrix:
% complex, sparse, single, integer, logical, character, cell and struct.
  kinds = {complex(x, ones(size(x))), sparse(x), single(x), int32(x), ...
           x ~= 0, char(x + 65), {x}, struct('x', x)};
  names = {'complex', 'sparse', 'single', 'int32', 'logical', 'char', 'cell', 'struct'};
end
