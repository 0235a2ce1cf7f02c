#!/usr/bin/env bash
# Starts Tremvik N times (default 50) under Xvfb and openbox on a 1600×1000 screen and
# prints each start's outer size (frame included), sampled over the first second; a start
# whose samples differ resized itself visibly.
#   scripts/measure-startup.sh [N] [DATA_FOLDER]   (DATA_FOLDER holds nv/)
set -euo pipefail
runs=${1:-50}
data=${2:-$PWD}
app=${TREMVIK_APP:-$(cd "$(dirname "$0")/.." && pwd)/build/src/app/tremvik}
display=${MEASURE_DISPLAY:-:96}
Xvfb $display -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done
# The outer geometry of client window $1: that of its ancestor just below the root, which
# is the window manager's frame when there is one (xwininfo -frame only helps when clicking).
outer() {
    local w=$1 line
    while line=$(xwininfo -children -id "$w" 2>/dev/null | grep 'Parent window id') &&
        [ -n "$line" ] && [[ $line != *"root window"* ]]; do
        w=$(awk '{print $4}' <<<"$line")
    done
    xwininfo -id "$w" 2>/dev/null |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
             /^  Width/{w=$NF} /^  Height/{h=$NF} END{print w "x" h "+" x "+" y}'
}
good=0
for i in $(seq 1 "$runs"); do
    (cd "$data" && exec "$app") >/dev/null 2>&1 &
    pid=$!
    win=$(timeout 10 xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -1 || true)
    if [ -z "$win" ]; then
        echo "start $i: no window within 10 s"
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        continue
    fi
    samples=()
    for k in $(seq 1 30); do # at once, then every 50 ms to a second
        samples+=("$(outer "$win")")
        [ "$k" -gt 10 ] && sleep 0.05
    done
    distinct=$(printf '%s\n' "${samples[@]}" | uniq | tr '\n' ' ')
    first=${samples[0]%%+*}
    if [ "$(printf '%s\n' "${samples[@]}" | sort -u | wc -l)" = 1 ] && [ "$first" = 800x666 ]; then
        good=$((good + 1))
    fi
    echo "start $i: $distinct"
    kill $pid
    wait $pid 2>/dev/null || true
done
echo "== $good of $runs starts at 800x666 outer with no resize"
