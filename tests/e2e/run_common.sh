# What an end-to-end run shares, sourced by it: a work folder removed at the end, the program's
# folders inside it, a virtual display of its own, and the stopping of whatever the run started
# (the PIDs in $app and $xvfb), however it ends. fail reports and ends the run; await polls a
# command with a time-out.
#
# Usage (after `set -euo pipefail`): source "$(dirname "$0")/run_common.sh"; then start_display.

work=$(mktemp -d "${TMPDIR:-/tmp}/plx-e2e.XXXXXX")
xvfb=""
app=""
finish() {
  local status=$?
  for pid in $app $xvfb; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app $xvfb; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT
trap 'exit 1' INT TERM

fail() {
  echo "e2e: $*"
  [[ -f "$work/program.log" ]] && { echo "--- the program said:"; tail -n 40 "$work/program.log"; }
  exit 1
}

# Polls until the command succeeds, for up to the given seconds.
await() {
  local seconds=$1 what=$2
  shift 2
  local until=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < until)) || fail "gave up waiting for $what"
    sleep 0.2
  done
}

# The program's folders stay inside the run; Xvfb picks a free display number and tells it.
start_display() {
  mkdir -p "$work/home" "$work/support" "$work/config" "$work/tmp" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME="$work/home" PLENTHORN_SUPPORT_DIR="$work/support" PLENTHORN_CONFIG_DIR="$work/config"
  export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  await 20 "the virtual display" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
}
