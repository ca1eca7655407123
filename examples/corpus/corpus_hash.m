function h = corpus_hash(file)
% CORPUS_HASH  The content hash of FILE: 'md5:' and the MD5 of its bytes,
% as md5sum gives it, for a file of up to 64 MiB; a larger one is hashed
% in blocks of 64 MiB (memory stays bounded), and its hash is the MD5 of
% the blocks' MD5s one after another in hexadecimal, 'md5x:' first.
  block = 2 ^ 26;
  fid = fopen(file, 'r');
  if fid < 0
    error('f0_corpus: %s: cannot be read', file);
  end
  unwind_protect
    parts = {};
    while true
      b = fread(fid, block, 'uint8=>char')';
      if isempty(b) && ! isempty(parts)
        break;
      end
      parts{end + 1} = hash('md5', b);
      if numel(b) < block
        break;
      end
    end
  unwind_protect_cleanup
    fclose(fid);
  end_unwind_protect
  if numel(parts) == 1
    h = ['md5:' parts{1}];
  else
    h = ['md5x:' hash('md5', [parts{:}])];
  end
end
