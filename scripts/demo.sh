#!/usr/bin/env bash
# The demo: the speaker simulator on a free loopback port and the console
# connected to it over WIFI, with a settings file of its own (the user's
# settings are never touched, nothing leaves the loopback interface).
#
#   scripts/demo.sh BUILD_DIR          (./run demo calls it)
#
# With a display the console opens; closing it stops the simulator. Without
# one the console runs under Xvfb, once per page, and the screenshots' paths
# are printed.
set -euo pipefail
BUILD=${1:?usage: demo.sh BUILD_DIR [console options]}
shift
CONSOLE=$BUILD/tools/console/tavimora
SPEAKER=$BUILD/tools/speaker/tavimora-speaker
SPEAKER_ADDRESS=127.0.0.2
PAGES=8
SETTLE_MS=${TAVIMORA_DEMO_SETTLE_MS:-3000}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavimora-demo.XXXXXX")
SPEAKER_PID=""
stop_speaker() {
    if [ -n "$SPEAKER_PID" ] && kill -0 "$SPEAKER_PID" 2>/dev/null; then
        kill "$SPEAKER_PID" 2>/dev/null || true
        wait "$SPEAKER_PID" 2>/dev/null || true
    fi
    SPEAKER_PID=""
}
trap stop_speaker EXIT INT TERM

# The simulator picks a free port and says which; no discovery socket.
"$SPEAKER" --address "$SPEAKER_ADDRESS" --port 0 --discovery-port 0 --mode 2 \
    >"$WORK/speaker.out" 2>"$WORK/speaker.err" &
SPEAKER_PID=$!
PORT=""
for _ in $(seq 1 100); do
    PORT=$(sed -n 's/^listening on [0-9.]*:\([0-9]*\).*/\1/p' "$WORK/speaker.out")
    [ -n "$PORT" ] && break
    kill -0 "$SPEAKER_PID" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$PORT" ]; then
    echo "demo: the speaker simulator did not start:" >&2
    cat "$WORK/speaker.err" >&2
    exit 1
fi

# WIFI to the simulator; discovery, should it ever run, stays on loopback.
SETTINGS=$WORK/settings.ini
cat >"$SETTINGS" <<INI
[Comm%20Set]
Type=1

[IP%20Set]
Addr=$SPEAKER_ADDRESS
Port=$PORT
Broadcast=127.0.0.1
INI
echo "demo: speaker simulator on $SPEAKER_ADDRESS:$PORT, settings in $SETTINGS"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${TAVIMORA_DEMO_HEADLESS:-}" ]; then
    "$CONSOLE" --settings "$SETTINGS" "$@" || true
    exit 0
fi

# No display: one run per page under Xvfb, each ending with a screenshot.
OUT=${TAVIMORA_DEMO_OUT:-$WORK}
mkdir -p "$OUT"
XVFB=(xvfb-run -a -s "-screen 0 1600x1000x24")
if ! command -v xvfb-run >/dev/null; then
    echo "demo: no display and no xvfb-run; using the offscreen platform" >&2
    XVFB=(env QT_QPA_PLATFORM=offscreen)
fi
for page in $(seq 1 $PAGES); do
    shot=$OUT/page-$page.png
    "${XVFB[@]}" "$CONSOLE" --settings "$SETTINGS" --page "$page" \
        --screenshot "$shot" --quit-after "$SETTLE_MS" >"$WORK/console-$page.log" 2>&1 || {
        echo "demo: the console failed on page $page:" >&2
        cat "$WORK/console-$page.log" >&2
        exit 1
    }
    echo "$shot"
done
