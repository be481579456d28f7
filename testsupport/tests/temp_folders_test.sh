#!/usr/bin/env bash
# Test processes that end normally leave nothing behind in the temporary folder: a screen suite on the engine
# harness, a feature suite against the loopback server and a suite on the compiled sample content, each run in
# a fresh TMPDIR of its own. Usage: temp_folders_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PAWNLINE_SOURCE_DIR=$src
cd "$src"
status=0
check() {
    local name=$1 tmp="$work/$1"
    shift
    mkdir "$tmp"
    if ! TMPDIR="$tmp" "$@" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log"
        echo "FAIL: $* failed"
        status=1
        return
    fi
    local left
    left=$(ls -A "$tmp")
    if [ -n "$left" ]; then
        echo "FAIL: $* left in its TMPDIR: $left"
        status=1
    fi
}
check ui "$build/ui/pl_ui_tests" --gtest_filter='CommonMask*:MaskTest.*'
check features "$build/features/pl_features_tests" --gtest_filter='LoginRewardScreensTest.*'
check app "$build/app/pl_app_tests" --gtest_filter='WireNamesTest.*'
exit "$status"
