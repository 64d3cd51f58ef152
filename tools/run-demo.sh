#!/usr/bin/env bash
# Builds the client and runs it against the fake register server with the demo data
# (scenarios/*.scn). Log in as user "demo" with password "demo".
#   tools/run-demo.sh [switches of the client, e.g. /debug]
# Everything the demo writes (certificates, INI files, the client's settings, the
# server's request log, and the client's PDFs, documents and workbooks) goes into one
# temporary folder, removed at the end; nothing is written to the user's own folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

# The client is a desktop program: without a display Qt cannot start it. A chosen
# platform (QT_QPA_PLATFORM, e.g. offscreen) is taken as it is.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run-demo: the client needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    echo "run-demo: run it in a desktop session, or under a virtual display: xvfb-run -a $0 $*" >&2
    exit 2
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target korvall korvall-devserver korvall-demotemplate korvall-demoworkbook

demo=$(mktemp -d "${TMPDIR:-/tmp}/korvall-demo.XXXXXX")
# The map browser's web engine refuses to start as root with its sandbox on.
if [ "$(id -u)" = 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Qt wants a private runtime folder; a desktop session has its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$demo/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$demo"
}
trap cleanup EXIT
# Interrupted: end here (the cleanup runs on the way out), not after the client.
trap 'exit 130' INT
trap 'exit 143' TERM

# A throwaway certificate for this run: the link is encrypted as in use.
"$root/tools/make-test-cert.sh" "$demo/certs"

# demo.scn first (login and start-up), then the scenarios of the lists and searches.
scenario_args=(--scenario "$root/scenarios/demo.scn")
for f in "$root"/scenarios/*.scn; do
    [ "$f" = "$root/scenarios/demo.scn" ] || scenario_args+=(--scenario "$f")
done
"$build/korvall-devserver" "${scenario_args[@]}" \
    --cert "$demo/certs/server.pem" --key "$demo/certs/server.key" \
    --log "$demo/requests.log" >"$demo/server.out" 2>"$demo/server.err" &
server_pid=$!
port=
for _ in $(seq 1 100); do
    port=$(awk '/^port /{print $2; exit}' "$demo/server.out" 2>/dev/null || true)
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$demo/server.err" >&2; exit 1; }
    sleep 0.05
done
[ -n "$port" ] || { echo "run-demo: the demo server did not start" >&2; exit 1; }

# The client's INI files in a configuration folder of its own.
config="$demo/config/korvall"
mkdir -p "$config"
cat >"$config/Tvinnir.ini" <<INI
[GRUNNUR]
LIVE=127.0.0.1

[Socket Tvinnir]
Server=127.0.0.1
PortServer=$port
LFkorvall=$port
CAFile=$demo/certs/ca.pem
INI
# "Setja inn viðhengi" runs the attachment program: here the repository's stand-in,
# which prints the arguments it is given and reports the document added.
printf '\n[KORVALL]\nVIDHENGI=%s\n' "$root/tools/attachment-standin/attachment-standin" >>"$config/Tvinnir.ini"
# The building table's registration workbook template ("Skrifa skráningu"), invented.
"$build/korvall-demotemplate" "$demo/skraningartafla.xlsx"
# The garage's filled-in, computed workbook for "Opna Excel" and "Excel gögn", invented.
"$build/korvall-demoworkbook" "$demo/bilskur-skraning.xlsx"
cat >"$config/dovazu.ini" <<INI
[Prt]
Prentari=

[Almennt]
ExcelTemp=$demo/skraningartafla.xlsx
INI

echo "Demo register on 127.0.0.1:$port. Log in as \"demo\" with the password \"demo\"."
echo "The garage's filled-in registration workbook: $demo/bilskur-skraning.xlsx"
status=0
# KORVALL_FILES: every file the client writes (PDFs, viewed documents, workbooks).
mkdir -p "$demo/files"
XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/data" KORVALL_FILES="$demo/files" "$build/korvall" "$@" || status=$?
echo "Requests the client sent: $(cat "$demo/requests.log" 2>/dev/null | wc -l)"
[ "$status" -eq 0 ] || echo "run-demo: the client ended with status $status" >&2
exit "$status"
