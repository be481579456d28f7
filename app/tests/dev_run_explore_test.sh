#!/usr/bin/env bash
# ./dev run --explore on a built tree (the sanitizer build in CI): the script's own start-up functions run as
# ./dev runs them, on the tree's client, server and sample content, from a fresh start at the exploration's
# fixed server time, with a budget of taps.
# - explore: the exploration ends with its report and exit 0; a crash, a sanitizer report, a tap that throws or
#   a stuck state fails the test, and so does a tap that reached the store's purchase. The report's counts are
#   printed.
# - fault: a planted fault (every button of one screen throws when clicked) ends the exploration with exit 1
#   and a stuck line naming that screen.
# Usage: dev_run_explore_test.sh SOURCE_DIR BUILD_DIR explore|fault [TAPS]
set -uo pipefail
src=$1
build=$2
mode=$3
# The budget: the exploration's own default unless given.
budget=()
[ -n "${4:-}" ] && budget=(--taps "$4")
# The screen of the planted fault: the first screen with buttons a fresh player's city shows, the forced
# tutorial's name choice.
fault_screen=PlayerNameChoose
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/root/build-run"
for d in app tools content; do ln -s "$build/$d" "$work/root/build-run/$d"; done
functions=$(sed -n '/^DEV_SERVER_PID=$/,/^}$/p; /^run_startup() {$/,/^}$/p' "$src/dev")
if ! grep -q '^run_startup() {$' <<<"$functions" || ! grep -q '^EXPLORE_AT=' <<<"$functions"; then
    echo "FAIL: the start-up functions or the exploration's server time are not found in $src/dev"
    exit 1
fi
# The exit code under test is the client's own: a sanitizer build's leak report at exit would replace it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# One exploration; its output in $work/<name>.out and .err; returns the script's exit code.
explore() {
    local name=$1
    shift
    (
        cd "$work/root" &&
            ROOT=$work/root JOBS=1 FUNCTIONS=$functions bash -c '
            set -euo pipefail
            cmake() { :; }  # the tree is built already
            eval "$FUNCTIONS"
            DEV_SERVER_AT=$EXPLORE_AT
            run_startup "$ROOT/explore/client" "$ROOT/explore/server" --explore "$@"
        ' explore "$@"
    ) >"$work/$name.out" 2>"$work/$name.err"
}

show() {
    echo "--- $1 output (last 80 lines)"
    tail -n 80 "$work/$1.out"
    echo "--- $1 errors (last 40 lines)"
    tail -n 40 "$work/$1.err"
}

# A sanitizer's report, in the client's or the server's output.
sanitizer_report() {
    grep -hE 'ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' \
        "$work/$1.out" "$work/$1.err" | head -n 5
}

case "$mode" in
    explore)
        explore run ${budget[@]+"${budget[@]}"}
        code=$?
        failed=0
        report=$(sanitizer_report run)
        if [ -n "$report" ]; then
            echo "FAIL: a sanitizer report:"
            echo "$report"
            failed=1
        fi
        if [ "$code" -ne 0 ]; then
            if [ "$code" -gt 1 ]; then echo "FAIL: the client crashed (exit code $code)"; else echo "FAIL: exit code 1"; fi
            grep -E '^stuck: |^pawnline: ' "$work/run.out" "$work/run.err"
            failed=1
        fi
        grep -qx 'explore complete' "$work/run.out" || { echo "FAIL: no complete report"; failed=1; }
        # A tap that reached the store spent real money: the skip list misses it.
        if ! grep -qx 'store purchases: 0' "$work/run.out"; then
            echo "FAIL: a tap reached the store's purchase:"
            sed -n '/^store purchases: /,/^stuck: /p' "$work/run.out" | grep -v '^stuck: '
            failed=1
        fi
        [ "$failed" -eq 0 ] || { show run; exit 1; }
        # The report's counts.
        sed -n '/^explore report$/,$p' "$work/run.out" |
            grep -E '^(taps|scenes entered|screens reached|not reached|unanswered requests|error lines|store purchases|stuck):'
        ;;
    fault)
        explore fault --taps 10 --plant-throw "$fault_screen"
        code=$?
        if [ "$code" -ne 1 ]; then
            echo "FAIL: the planted fault: exit code $code, expected 1"
            show fault
            exit 1
        fi
        if ! grep -E "^stuck: .* on screen $fault_screen threw: Exception in an input handler on .*planted fault" \
            "$work/fault.out"; then
            echo "FAIL: the planted fault is not reported as a throw on $fault_screen"
            show fault
            exit 1
        fi
        grep -qx 'explore stuck' "$work/fault.out" || { echo "FAIL: no report ending stuck"; show fault; exit 1; }
        ;;
    *)
        echo "usage: dev_run_explore_test.sh SOURCE_DIR BUILD_DIR explore|fault [TAPS]" >&2
        exit 2
        ;;
esac
