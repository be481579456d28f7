# Sourced by the dev run tests: ./dev's own start-up functions, run as ./dev runs them (set -euo pipefail, the
# exit trap) on a built tree's client, server and sample content laid out under build-run/, the build step
# left out. Usage: dev_run_setup SOURCE_DIR BUILD_DIR; then dev_run NAME CLIENT_DATA SERVER_DATA CLIENT_ARGS...
# (data folders under the tree's root; AT=TIME sets the server's clock as ./dev run --at does).

# Sets work (a fresh folder, removed at exit), functions (./dev's start-up functions) and explore_at (the
# exploration's server time), or exits 1 when ./dev no longer holds them.
dev_run_setup() {
    local src=$1 build=$2 d
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/root/build-run"
    for d in app tools content; do ln -s "$build/$d" "$work/root/build-run/$d"; done
    functions=$(sed -n '/^DEV_SERVER_PID=$/,/^}$/p; /^run_startup() {$/,/^}$/p' "$src/dev")
    explore_at=$(sed -n 's/^EXPLORE_AT=//p' <<<"$functions")
    if ! grep -q '^run_startup() {$' <<<"$functions" || ! grep -q '^stop_dev_server() {$' <<<"$functions" ||
        [ -z "$explore_at" ]; then
        echo "FAIL: the start-up functions or the exploration's server time are not found in $src/dev"
        exit 1
    fi
    # The exit code under test is the client's own: a sanitizer build's leak report at exit would replace it.
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
}

# One run: its output in $work/<name>.out and .err; returns the script's exit code.
dev_run() {
    local name=$1
    shift
    (
        cd "$work/root" &&
            ROOT=$work/root JOBS=1 FUNCTIONS=$functions bash -c '
            set -euo pipefail
            cmake() { :; }  # the tree is built already
            eval "$FUNCTIONS"
            DEV_SERVER_AT=${AT:-}  # as ./dev run --at sets it
            client=$1 server=$2
            shift 2
            run_startup "$ROOT/$client" "$ROOT/$server" "$@"
        ' run_startup "$@"
    ) >"$work/$name.out" 2>"$work/$name.err"
}
