#!/usr/bin/env bash
# The browser test's tools: Node.js with npm (when the machine has none), and playwright-core in
# tests/browser, pinned by its lock file. It drives Debian's chromium and never downloads a browser.
set -euo pipefail
dir="$(cd "$(dirname "$0")/../../tests/browser" && pwd)"

if ! command -v npm >/dev/null 2>&1; then
    echo "bootstrap: installing nodejs and npm"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi

wanted="$(sed -n 's/.*"playwright-core": "\([^"]*\)".*/\1/p' "$dir/package.json")"
installed="$(sed -n 's/^  "version": "\([^"]*\)".*/\1/p' "$dir/node_modules/playwright-core/package.json" 2>/dev/null || true)"
if [ "$wanted" != "$installed" ]; then
    echo "bootstrap: installing playwright-core $wanted for the browser test"
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
