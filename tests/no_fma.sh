#!/bin/sh
# Fails when a module file holds a fused multiply-add or multiply-subtract
# instruction, which rounds once where the sources round twice.
#   no_fma.sh FOLDER PATTERN   checks FOLDER/PATTERN (e.g. "*.mexa64")
# x86: the vfmadd, vfmsub, vfnmadd and vfnmsub families (FMA3 and FMA4,
# scalar and packed, with the addsub forms); arm64: fmadd, fmsub, fnmadd,
# fnmsub, fmla, fmls.  A folder not built (or without such files) is
# skipped: exit status 77.
folder=$1
pattern=$2
objdump=$(command -v llvm-objdump || command -v llvm-objdump-14) || {
  echo "llvm-objdump not found (Debian package llvm)"; exit 1; }
if [ ! -d "$folder" ]; then
  echo "SKIPPED: $folder does not exist: that platform's preset was not built"
  exit 77
fi
set -- "$folder"/$pattern
if [ ! -e "$1" ]; then
  echo "SKIPPED: no $pattern in $folder: that platform's preset was not built"
  exit 77
fi
status=0
for f in "$@"; do
  listing=$("$objdump" -d --no-show-raw-insn "$f" 2>&1) || {
    echo "$f: llvm-objdump failed: $listing"; status=1; continue; }
  if ! printf '%s\n' "$listing" | grep -q '^ *[0-9a-f]*:'; then
    echo "$f: no instructions in the disassembly"; status=1; continue
  fi
  found=$(printf '%s\n' "$listing" |
    grep -Ei '^ *[0-9a-f]+:[[:space:]]+(vfn?m(add|sub)[0-9a-z]*|fn?m(add|sub)|fml[as])[[:space:]]')
  if [ -n "$found" ]; then
    echo "$f: $(printf '%s\n' "$found" | wc -l) fused multiply-add instructions, e.g.:"
    printf '%s\n' "$found" | head -5
    status=1
  else
    echo "$f: none"
  fi
done
exit $status
