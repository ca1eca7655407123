#!/usr/bin/env bash
# make_corpus.sh DIR [LONG_REPEATS]: a small speech corpus made by espeak-ng
# in DIR: sentences at several pitches and voices, one WAV file each
# (16-bit mono at espeak-ng's 22050 Hz), and long.wav, every sentence one
# after another LONG_REPEATS times (default 1), as one long recording.
set -euo pipefail
dir=$1
repeats=${2:-1}
mkdir -p "$dir"
i=0
while IFS='|' read -r voice pitch text; do
  i=$((i + 1))
  espeak-ng -v "$voice" -p "$pitch" -s 160 -w "$dir/s$i.wav" "$text"
done <<'SENTENCES'
en|30|The quick brown fox jumps over the lazy dog near the river bank.
en+f3|70|She sells sea shells by the sea shore on a bright summer morning.
de|50|Zwei Boxkaempfer jagen Eva quer durch Sylt, bis der Abend kommt.
en-us+m3|10|A long recording is cut into stretches that overlap by one frame.
fr|60|Le vif renard brun saute par dessus le chien paresseux ce matin.
SENTENCES
parts=()
for r in $(seq 1 "$repeats"); do parts+=("$dir"/s[0-9]*.wav); done
sox -R "${parts[@]}" "$dir/long.wav"
