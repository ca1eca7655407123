#!/usr/bin/env bash
# Signs a release's SHA256SUMS with the maintainer's key, detached, beside
# it; the key stays wherever the maintainer keeps it (never in the tree):
#
#   bash scripts/release_sign.sh DIR/SHA256SUMS minisign:SECRET_KEY_FILE   -> SHA256SUMS.minisig
#   bash scripts/release_sign.sh DIR/SHA256SUMS signify:SECRET_KEY_FILE    -> SHA256SUMS.sig
#   bash scripts/release_sign.sh DIR/SHA256SUMS gpg:KEY_ID                 -> SHA256SUMS.asc
#
# scripts/release.sh --sign TOOL:KEY calls it.  A user checks the signature
# with the public key the project publishes (README.md, "Install").
set -euo pipefail
sums=${1:?usage: release_sign.sh SHA256SUMS TOOL:KEY}
signer=${2:?usage: release_sign.sh SHA256SUMS TOOL:KEY}
tool=${signer%%:*}
key=${signer#*:}
[ -n "$key" ] && [ "$key" != "$signer" ] || { echo "release_sign.sh: give TOOL:KEY, e.g. minisign:~/lagprims.key" >&2; exit 2; }
case $tool in
  minisign)
    minisign -S -s "$key" -m "$sums" -x "$sums.minisig" ;;
  signify)
    signify-openbsd -S -s "$key" -m "$sums" -x "$sums.sig" ;;
  gpg)
    rm -f "$sums.asc"
    gpg --local-user "$key" --armor --detach-sign --output "$sums.asc" "$sums" ;;
  *)
    echo "release_sign.sh: unknown tool $tool (minisign, signify or gpg)" >&2; exit 2 ;;
esac
echo "release_sign.sh: signed $sums with $tool" >&2
