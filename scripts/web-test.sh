#!/usr/bin/env bash
# Plays the web build in Debian's Chromium (headless, a phone's viewport, touch) through puppeteer-core
# from npm, which drives the installed browser and never downloads one.
# scripts/web-test.sh SITE [SHOTS_DIR]   (SHOTS_DIR: also write the Home, board and store pictures there)
# scripts/web-test.sh --measure SITE     (prints the sizes, times and memory against their targets)
set -euo pipefail
program=tests/web/web-test.mjs
if [ "${1:-}" = "--measure" ]; then
  program=scripts/web-measure.mjs
  shift
fi
site="${1:-build-web/site}"
shots="${2:-}"
here="$(cd "$(dirname "$0")/.." && pwd)"
node_dir="${XDG_CACHE_HOME:-$HOME/.cache}/lumorisle-web/node"
# One version, so every run drives the browser the same way.
puppeteer_version="25.16.0"

missing=()
command -v chromium >/dev/null || missing+=(chromium)
# Node.js and npm may come from Debian (two packages) or from elsewhere (npm inside nodejs).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ] ||
  ! grep -q "\"version\": \"$puppeteer_version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --silent "puppeteer-core@$puppeteer_version"
fi

log="$(mktemp)"
node "$here/scripts/web-serve.mjs" "$site" 127.0.0.1 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 1 100); do
  url="$(grep -o 'http://[0-9.:]*/' "$log" || true)"
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "web-test: the server did not start"; cat "$log"; exit 1; }
LUMORISLE_NODE_MODULES="$node_dir/node_modules" node "$here/$program" "$url" "$shots"
