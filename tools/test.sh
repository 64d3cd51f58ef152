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

# Every test program once more as one process, its cases shuffled, with three seeds: a
# case that passes only after the neighbours its shard happens to give it, or that
# leaves something behind for the next, fails here. The seeds are fixed so that a
# failure here is the same failure on the next run and at the developer's desk
# (KORVALL_TEST_SEEDS="4 5 6" tries other orders). The runs go side by side.
SEEDS=${KORVALL_TEST_SEEDS:-1 2 3}
# CTest's shards recorded what the presses write and the check has read it; these runs
# record nothing (the programs run here as they run at the developer's desk).
unset KORVALL_RECORD_WRITES
# The programs, those with the most CTest shards (the longest) first, so that the last
# to finish is a short one.
mapfile -t PROGRAMS < <(ctest --test-dir "$BUILD" --show-only=json-v1 | python3 -c '
import collections, json, os, sys
shards = collections.Counter()
for test in json.load(sys.stdin)["tests"]:
    program = (test.get("command") or [""])[0]
    if os.path.basename(program).startswith("tests_"):
        shards[program] += 1
print("\n".join(program for program, _ in shards.most_common()))')
mkdir "$RUN_TMP/whole"
whole_run() {
    local program=$1 seed=$2 name log dir start
    name=$(basename "$program")
    log="$RUN_TMP/whole/$name.$seed.log"
    dir=$(mktemp -d "$RUN_TMP/tmp/$name-$seed-XXXXXX")
    start=$SECONDS
    if TMPDIR="$dir" timeout 300 "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
        echo "$name, shuffled with seed $seed: passed ($((SECONDS - start)) s)"
        rm -rf "$dir"
        return 0
    fi
    echo "$name, shuffled with seed $seed: FAILED; again with: $program --gtest_shuffle --gtest_random_seed=$seed"
    # Each failed case's own output, then the program's last words.
    grep -v '^This plugin does not support' "$log" | awk '
        /^\[ RUN      \]/ { out = $0 "\n"; next }
        /^\[       OK \]/ { out = ""; next }
        /^\[  FAILED  \].*\([0-9]+ ms\)$/ { printf "%s%s\n", out, $0; out = ""; next }
        out != "" { out = out $0 "\n" }'
    tail -n 15 "$log"
    return 1
}
export -f whole_run
export RUN_TMP
for program in "${PROGRAMS[@]}"; do
    for seed in $SEEDS; do
        printf '%s\n%s\n' "$program" "$seed"
    done
done | xargs -d '\n' -n 2 -P "$(nproc)" bash -c 'whole_run "$@"' whole_run || {
    echo "A test program failed run whole and shuffled (above)."
    exit 1
}
