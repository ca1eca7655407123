#!/usr/bin/env bash
# The Octave package as a user of the package index gets it: from a web
# server on loopback serving the release's files (LAGPRIMS_RELEASE_DIR, a
# folder scripts/release.sh made; else this build's package, its index entry
# and a SHA256SUMS of them), the index's own check first (the entry's url
# downloaded, its SHA-256 against the entry's sha256 and SHA256SUMS; a
# truncated download fails `sha256sum -c` as the README says), then
# `pkg install <url>` into a prefix of its own, `pkg test lagprims`,
# lagprims_selftest and `news lagprims`.  Installed twice, each time built in
# a new temporary folder: the .mex files must be the same bytes.
set -euo pipefail
tmp=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2> /dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
serve=$tmp/serve
mkdir -p "$serve" "$tmp/home" "$tmp/prefix" "$tmp/download"
if [ -n "${LAGPRIMS_RELEASE_DIR:-}" ]; then
  cp "$LAGPRIMS_RELEASE_DIR"/* "$serve/"
else
  package=${LAGPRIMS_PACKAGE:?}
  cp "$package" "${package%.tar.gz}-octave-index.yaml" "$serve/"
  (cd "$serve" && sha256sum -- * > SHA256SUMS)
fi
entry=$(ls "$serve"/*-octave-index.yaml)

: > "$tmp/server.log"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$serve" >> "$tmp/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$tmp/server.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$tmp/server.log"; echo "the web server did not start"; exit 1; }
base=http://127.0.0.1:$port

cd "$tmp"
HOME=$tmp/home octave-cli --norc --no-history --quiet --eval "
  base = '$base';
  ## The index entry names the published url and the sha256; its file name
  ## is served here.
  entry = urlread([base '/${entry##*/}']);
  url = regexp(entry, '\n  url: \"([^\"]*\.tar\.gz)\"', 'tokens', 'once'){1};
  sha = regexp(entry, '\n  sha256: \"([0-9a-f]{64})\"', 'tokens', 'once'){1};
  [~, file, ext] = fileparts(url);
  file = [file ext];
  url = [base '/' file];
  downloaded = fullfile('$tmp/download', file);
  urlwrite(url, downloaded);
  urlwrite([base '/SHA256SUMS'], fullfile('$tmp/download', 'SHA256SUMS'));
  assert(hash('sha256', fileread(downloaded)), sha);
  pkg('prefix', '$tmp/prefix', '$tmp/prefix');
  pkg('local_list', '$tmp/prefix/octave_packages');
  pkg('global_list', '$tmp/prefix/octave_packages_global');
  mex = {};
  for round = 1:2
    evalc('pkg(''install'', url)');
    pkg('load', 'lagprims');
    dir_ = pkg('list', 'lagprims'){1}.dir;
    assert(strncmp(which('lagsquares'), '$tmp/prefix', numel('$tmp/prefix')));
    out = evalc('ok = lagprims_selftest();');
    assert(ok, out);
    out = evalc('pkg(''test'', ''lagprims'')');
    assert(! isempty(regexp(out, 'PASS +[1-9]')) && ! isempty(regexp(out, 'FAIL +0\>')), out);
    news_ = evalc('news lagprims');
    version = pkg('list', 'lagprims'){1}.version;
    assert(! isempty(strfind(news_, ['lagprims ' version])), news_);
    files = dir(fullfile(dir_, '*.mex'));
    assert(numel(files) > 0);
    mex{round} = cellfun(@(f) hash('sha256', fileread(fullfile(dir_, f))), {files.name}, 'UniformOutput', false);
    names = {files.name};
    pkg('unload', 'lagprims');
    clear('-f');
    pkg('uninstall', 'lagprims');
  end
  different = names(! strcmp(mex{1}, mex{2}));
  assert(isempty(different), ['built differently in two folders: ' strjoin(different, ' ')]);
  printf('installed from %s (sha256 %s) twice, selftest and pkg test passed, %d .mex files the same bytes\n', ...
         url, sha, numel(names));"

# The README's check of a download, and of a truncated one.
cd "$tmp/download"
sha256sum --quiet -c --ignore-missing SHA256SUMS
file=$(ls -- *.tar.gz)
head -c 6000 "$file" > "$file.part" && mv "$file.part" "$file"
if sha256sum --quiet -c --ignore-missing SHA256SUMS > /dev/null 2>&1; then
  echo "a truncated $file passed sha256sum -c"
  exit 1
fi
