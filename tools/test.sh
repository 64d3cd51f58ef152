#!/usr/bin/env bash
# Builds the client and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The run's own temporary folder, removed when the script ends however it ends: the
# tests' files and the window system's runtime folder never stay behind.
RUN_TMP=$(mktemp -d "${TMPDIR:-/tmp}/korvall-test-run-XXXXXX")
trap 'rm -rf "$RUN_TMP"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$RUN_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
# The map browser's web engine will not start as root with its sandbox on (CI runs
# as root); the tests load only pages of their own from loopback.
export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-1}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
mkdir "$RUN_TMP/tmp"
TMPDIR="$RUN_TMP/tmp" ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 300
