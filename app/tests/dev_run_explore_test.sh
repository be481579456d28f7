#!/usr/bin/env bash
# ./dev run --explore on a built tree (the sanitizer build in CI): the script's own start-up functions run as
# ./dev runs them, on the tree's client, server and sample content, from a fresh start at the exploration's
# fixed server time, with a budget of taps.
# - explore: the exploration ends with its report and exit 0; a crash, a sanitizer report, a tap that throws or
#   a stuck state fails the test, and so does a tap that reached the store's purchase, and (on the default
#   budget) more unreached player screens, error lines or unanswered requests than the ceilings below. The
#   report's counts are printed.
# - fault: a planted fault (every button of one screen throws when clicked) ends the exploration with exit 1
#   and a stuck line naming that screen.
# - twice: two explorations side by side (each loading the machine for the other) print the same lines, tap
#   by tap, and the same report; a difference fails the test with the diff.
# Usage: dev_run_explore_test.sh SOURCE_DIR BUILD_DIR explore|fault|twice [TAPS]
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
# The ceilings of the default exploration's report: the player screens it leaves unreached (those not on the
# list of screens no exploration reaches), its error lines and its unanswered requests: none of each.
max_unreached=0
max_error_lines=0
max_unanswered=0
source "$src/app/tests/dev_run_common.sh"
dev_run_setup "$src" "$build"

# One exploration from a fresh start at the exploration's server time, in folders of its own.
explore() {
    local name=$1
    shift
    AT=$explore_at dev_run "$name" "explore-$name/client" "explore-$name/server" --explore "$@"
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
        # The ceilings hold for the default budget only: a smaller one leaves more unreached.
        if [ ${#budget[@]} -eq 0 ]; then
            not_reached=$(sed -n 's/^not reached: \([0-9]*\), of them \([0-9]*\) on the list.*/\1 \2/p' "$work/run.out")
            unreached=missing
            [ -n "$not_reached" ] && unreached=$((${not_reached% *} - ${not_reached#* }))
            error_lines=$(sed -n 's/^error lines: \([0-9]*\) .*/\1/p' "$work/run.out")
            unanswered=$(sed -n 's/^unanswered requests: \([0-9]*\)$/\1/p' "$work/run.out")
            for count in "unreached player screens:$unreached:$max_unreached" \
                "error lines:${error_lines:-missing}:$max_error_lines" \
                "unanswered requests:${unanswered:-missing}:$max_unanswered"; do
                IFS=: read -r what value ceiling <<<"$count"
                if [ "$value" = missing ] || [ "$value" -gt "$ceiling" ]; then
                    echo "FAIL: $what: $value (the ceiling is $ceiling)"
                    failed=1
                fi
            done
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
    twice)
        explore first ${budget[@]+"${budget[@]}"} &
        first=$!
        explore second ${budget[@]+"${budget[@]}"}
        second_code=$?
        wait "$first"
        first_code=$?
        for name in first second; do
            grep -qx 'explore complete' "$work/$name.out" || { echo "FAIL: the $name run has no complete report"; show "$name"; exit 1; }
        done
        if [ "$first_code" -ne "$second_code" ]; then
            echo "FAIL: exit codes $first_code and $second_code"
            exit 1
        fi
        # Everything but the script's own lines (the server's port, its closes).
        if ! diff <(grep -v '^dev: ' "$work/first.out") <(grep -v '^dev: ' "$work/second.out") >"$work/diff"; then
            echo "FAIL: two explorations of one tree differ:"
            head -n 60 "$work/diff"
            exit 1
        fi
        echo "two explorations alike: $(grep -E '^taps: ' "$work/first.out"), $(grep -E '^screens reached: ' "$work/first.out")"
        ;;
    *)
        echo "usage: dev_run_explore_test.sh SOURCE_DIR BUILD_DIR explore|fault|twice [TAPS]" >&2
        exit 2
        ;;
esac
