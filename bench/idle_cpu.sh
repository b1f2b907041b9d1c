#!/usr/bin/env bash
# Idle CPU of the real console, offscreen, in three states:
#   online   WIFI to tavimora-speaker on 127.0.0.2 (the demo's set-up)
#   wifi-off WIFI to a loopback address where no speaker listens (searching)
#   usb-off  USB with no device attached (searching)
# Each run has its own settings file with a loopback discovery target, so
# nothing leaves the loopback interface and the user's settings are untouched.
# CPU is utime + stime from /proc/<pid>/stat over the measuring window, after
# the console has settled; the goal is under 1 % of a core.
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [STATE...]
set -euo pipefail
BUILD=${1:-$(dirname "$0")/../build}
SECONDS_IDLE=${2:-20}
shift 2 2>/dev/null || shift $# || true
STATES=("$@")
[ ${#STATES[@]} -eq 0 ] && STATES=(online wifi-off usb-off)
CONSOLE=$BUILD/tools/console/tavimora
SPEAKER=$BUILD/tools/speaker/tavimora-speaker
SETTLE_S=3
TICK=$(getconf CLK_TCK)
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavimora-idle.XXXXXX")
PIDS=()
cleanup() {
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

cpu_ticks() { # utime + stime of a process
    local s
    s=$(cat "/proc/$1/stat") || return 1
    s=${s##*) }
    set -- $s
    echo $((${12} + ${13}))
}

settings_file() { # FILE TYPE ADDRESS PORT
    cat >"$1" <<INI
[Comm%20Set]
Type=$2

[IP%20Set]
Addr=$3
Port=$4
Broadcast=127.0.0.1
INI
}

start_speaker() {
    "$SPEAKER" --address 127.0.0.2 --port 0 --discovery-port 0 >"$WORK/speaker.out" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 1 100); do
        PORT=$(sed -n 's/^listening on [0-9.]*:\([0-9]*\).*/\1/p' "$WORK/speaker.out")
        [ -n "$PORT" ] && return 0
        sleep 0.1
    done
    echo "idle_cpu: the speaker simulator did not start" >&2
    exit 1
}

measure() { # STATE SETTINGS
    local quit_ms=$(((SETTLE_S + SECONDS_IDLE + 2) * 1000))
    "$CONSOLE" --settings "$2" --quit-after "$quit_ms" >"$WORK/$1.log" 2>&1 &
    local pid=$!
    PIDS+=($pid)
    sleep "$SETTLE_S"
    local t0 t1 wall0 wall1
    t0=$(cpu_ticks "$pid")
    wall0=$(date +%s.%N)
    sleep "$SECONDS_IDLE"
    t1=$(cpu_ticks "$pid")
    wall1=$(date +%s.%N)
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    wait "$pid" || echo "idle_cpu: $1: the console exited with $?" >&2
    awk -v s="$1" -v d="$((t1 - t0))" -v hz="$TICK" -v w0="$wall0" -v w1="$wall1" -v rss="$rss" \
        'BEGIN { printf "%-9s idle CPU %5.2f %% of a core over %.1f s, resident %.1f MB\n",
                 s, 100 * d / hz / (w1 - w0), w1 - w0, rss / 1024 }'
}

PORT=""
for state in "${STATES[@]}"; do
    case "$state" in
        online)
            [ -z "$PORT" ] && start_speaker
            settings_file "$WORK/online.ini" 1 127.0.0.2 "$PORT"
            measure online "$WORK/online.ini" ;;
        wifi-off)
            # A loopback address with nothing listening: connects are refused.
            settings_file "$WORK/wifi-off.ini" 1 127.0.0.3 9
            measure wifi-off "$WORK/wifi-off.ini" ;;
        usb-off)
            settings_file "$WORK/usb-off.ini" 0 127.0.0.3 9
            measure usb-off "$WORK/usb-off.ini" ;;
        *)
            echo "idle_cpu: unknown state $state (online, wifi-off, usb-off)" >&2
            exit 2 ;;
    esac
done
