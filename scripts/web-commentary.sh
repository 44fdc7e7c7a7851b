#!/usr/bin/env bash
# The page's commentary: each language's spoken WAVs, compressed to Ogg Vorbis, in a package of its own
# (commentary-<language>.data with its loader commentary-<language>.js), which the page fetches only when that
# language is first spoken. Called by the browser build (cmake/web.cmake):
#   web-commentary.sh <folder of spoken WAVs> <the site's folder> <a scratch folder>
set -euo pipefail

wavs=$1
site=$2
scratch=$3
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$packager" ] || packager=/usr/share/emscripten/tools/file_packager.py

for dir in "$wavs"/*/; do
  [ -d "$dir" ] || continue
  language=$(basename "$dir")
  [[ $language =~ ^[a-z]+$ ]] || continue
  mkdir -p "$scratch/$language"
  for wav in "$dir"*.wav; do
    [ -f "$wav" ] || continue
    ogg="$scratch/$language/$(basename "${wav%.wav}").ogg"
    # Speech at the lowest quality still reads clearly, and is a tenth of the WAV.
    [ "$ogg" -nt "$wav" ] || oggenc -Q -q 0 -o "$ogg" "$wav"
  done
  (cd "$site" && python3 "$packager" "commentary-$language.data" --preload "$scratch/$language@/velmora/commentary/$language" \
    --js-output="commentary-$language.js" >/dev/null)
done
touch "$site/commentary.stamp"
