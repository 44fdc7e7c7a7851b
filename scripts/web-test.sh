#!/usr/bin/env bash
# Plays the browser build in Debian's Chromium, headless, as a phone would (web/test/web_test.mjs). Installs
# what is missing first: Chromium from Debian, and the automation library at the version web/test's lock file
# pins. Needs build/web from `make web`.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/build/web/velmora.wasm" ]; then
  echo "no browser build in build/web: run make web first" >&2
  exit 1
fi
if [ -z "${VELMORA_CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
if [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
  npm ci --prefix "$root/web/test" --no-audit --no-fund
fi
exec node "$root/web/test/web_test.mjs"
