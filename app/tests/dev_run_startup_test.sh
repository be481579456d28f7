#!/usr/bin/env bash
# ./dev run --startup's exit code and its development server, on a built tree: the script's own start-up
# functions run as ./dev runs them (set -euo pipefail, the exit trap), on the tree's client, server and sample
# content, with the build step left out. A run that reaches the city exits 0; a run whose first step fails
# exits 1; neither leaves the server running or prints an "unbound variable" line. The server logs the close
# the client starts at its end (1000 "Bye!"). The played session runs to "session complete" with exit 0. The
# server's clock of ./dev run --at: a run at a set time reaches the city; a malformed time is the server's
# error, exit 2.
# Usage: dev_run_startup_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1
build=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

source "$src/app/tests/dev_run_common.sh"
dev_run_setup "$src" "$build"
# Built-in resources without the preloaded texts: the first step fails.
cp -rL "$build/content/sample/builtin" "$work/broken-builtin"
rm -f "$work/broken-builtin/PreloadRes/system_"*

# One run from the tree's data folders, as ./dev run --startup starts it.
run() {
    local name=$1
    shift
    dev_run "$name" data server-data "$@"
}

# The server's port, from the script's line naming it; the server must have gone.
expect_server_stopped() {
    local name=$1 address port
    address=$(sed -n 's/^dev: development server on //p' "$work/$name.out")
    port=${address##*:}
    if [ -z "$port" ]; then
        fail "$name: the server's address is not printed"
        return
    fi
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then fail "$name: the server on $address still answers"; fi
}

run success --startup --guest --agree
code=$?
[ "$code" -eq 0 ] || fail "success: exit code $code, expected 0"
grep -qx 'ended in scene City, screen Hud' "$work/success.out" || fail "success: the run did not end in the city"
grep -qE '^dev: server: connection [0-9]+ closed by the client: 1000 "Bye!"$' "$work/success.out" ||
    fail "success: the server did not log the client's close with 1000 \"Bye!\""
expect_server_stopped success

run failure --startup --guest --agree --builtin "$work/broken-builtin"
code=$?
[ "$code" -eq 1 ] || fail "failure: exit code $code, expected 1"
grep -q '^step PreloadLanguage failed: ' "$work/failure.out" || fail "failure: the failing step is not named"
expect_server_stopped failure

# The server's clock set as ./dev run --at sets it: a new player on the sample tournament's first fight day, and a
# malformed time.
rm -rf "$work/root/data" "$work/root/server-data"
AT=2036-01-01T00:00:00 run at --startup --guest --agree
code=$?
[ "$code" -eq 0 ] || fail "at: exit code $code, expected 0"
grep -qx 'ended in scene City, screen Hud' "$work/at.out" || fail "at: the run did not end in the city"
expect_server_stopped at

AT=2036-01-01 run bad-at --startup --guest --agree
code=$?
[ "$code" -eq 2 ] || fail "bad-at: exit code $code, expected 2"
grep -q '^pawnline_devserver: --at 2036-01-01 is not a UTC time' "$work/bad-at.err" ||
    fail "bad-at: the server did not name the malformed time"
if grep -q '^dev: development server on ' "$work/bad-at.out"; then fail "bad-at: a server started"; fi

# The played session, as ./dev run starts it: from the start-up through the first stage's battle back to the
# city. Its server plays the session's answers from the tables and keeps the player in its data folder.
rm -rf "$work/root/data" "$work/root/server-data"
run session --session
code=$?
[ "$code" -eq 0 ] || fail "session: exit code $code, expected 0"
grep -qx 'session complete' "$work/session.out" || fail "session: the run did not print session complete"
ls "$work/root/server-data/players/"player-*.json >/dev/null 2>&1 || fail "session: the server kept no player file"
expect_server_stopped session

for name in success failure at bad-at session; do
    if grep -q 'unbound variable' "$work/$name.out" "$work/$name.err"; then fail "$name: an unbound variable"; fi
done

if [ "$failures" -ne 0 ]; then
    for name in success failure at bad-at session; do
        echo "--- $name output"
        cat "$work/$name.out" "$work/$name.err"
    done
    exit 1
fi
echo "dev run: the start-up's exit codes 0 and 1, --at's 0 and 2, and the session's 0, the server stopped after each"
