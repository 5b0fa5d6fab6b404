#!/usr/bin/env bash
# The user's work and the first run, with the program as a person has it on a virtual X display:
#   firstrun: a fresh home: What's New shows over the window of "Plan.plx"; it is closed, and
#             Ctrl+Q ends the program with status 0, having written nothing to the document.
#   quitasks: "A.plx" and "B.plx" open side by side, each given a new note. Ctrl+W in A asks
#             about A's change; while that question waits, a click into B and Ctrl+Q. Nothing
#             more happens until A's question is answered (Save); then B is asked about (Don't
#             Save), and the program ends with status 0: A's file has its note, B's is as it was.
#   dontsave: a note is made and the program left alone for several autosave intervals (made
#             short through PLENTHORN_AUTOSAVE_SECONDS): the change waits in a recovery copy in
#             the support folder while the file keeps its bytes; Ctrl+W and Don't Save end the
#             program with the file's bytes as they were and no recovery copy left.
#   killed:   a note is made, autosaved into a recovery copy, and the program killed (SIGKILL);
#             the file is as it was. Started again without arguments, the program reopens the
#             document from its copy, with the note and marked edited ("*" in the title); Ctrl+S
#             writes the file (removing a temporary file a killed save had left beside it) and
#             the copy goes; Ctrl+Q ends with status 0.
#
# Usage: tests/e2e/app_recovery.sh PATH/TO/plenthorn firstrun|quitasks|dontsave|killed
#   (CTest runs each as e2e.<run>)
# Needs Xvfb, xdotool and python3 (scripts/deps). Every wait polls with a time-out; whatever the
# run started is stopped when it ends, however it ends.
set -euo pipefail
[[ -n "${PLX_E2E_TRACE:-}" ]] && set -x

runs='firstrun|quitasks|dontsave|killed'
program=${1:?usage: $0 PATH/TO/plenthorn $runs}
run=${2:?usage: $0 PATH/TO/plenthorn $runs}
[[ "$run" =~ ^($runs)$ ]] || { echo "e2e: no run named $run"; exit 1; }
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.$run"
e2e_need Xvfb xdotool python3 cmp

# A document of one note, in a window of its own at the frame given.
document() {  # path name frame
  {
    e2e_doc_open "$2"
    e2e_note 1001 kept 1 1 4 2
    printf '</item>\n'
    e2e_windows "$3" 0 0
    printf '</plenthorn>\n'
  } >"$1"
}

# The names of the root's children in the saved file, one a line.
names() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
top = tree.parse(sys.argv[1]).getroot().find("item")
for item in top.findall("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    print(own.get("Name") or "")
PY
}

recovery="$work/support/Autosave Information"
# Whether the saved file's root has a child of the name given. grep reads the whole list: with
# pipefail, a grep that stopped at its first match could break the writer's pipe and fail the test.
has_child() { names "$1" | grep -x "$2" >/dev/null; }

# The recovery copies waiting (their records left out), one a line.
copies() { find "$recovery" -maxdepth 1 -type f ! -name '*.origin' ! -name '.*' 2>/dev/null || true; }
no_copies() { [[ -z "$(copies)" ]]; }
copy_holds() {
  local copy
  while IFS= read -r copy; do
    [[ -n "$copy" ]] && grep -q "$1" "$copy" && return 0
  done < <(copies)
  return 1
}

# The window and tab bars (18 + 28 points) lie above the map.
bar=$e2e_map_top
# Starts the program with the arguments; $app is its process.
start() { e2e_launch "$program" "$@"; }
ended() { ! kill -0 "$app" 2>/dev/null; }
# Waits for the program to end (within the seconds given); it must end with status 0.
ends_well() {
  await "$1" "the program to end" ended
  local status=0
  wait "$app" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
}
# The visible window of the program whose title starts with the text.
window_named() {
  e2e_find_window 30 "^$1" --all --pid "$app"
}
focus() { xdotool windowraise "$1" 2>/dev/null || fail "the window $1 is gone"; timeout 20 xdotool windowfocus --sync "$1" || fail "no focus for $1"; }
# The focused window, when it is none of those named: a question of the program.
question=""
asking() {
  local focused known
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  for known in "$@"; do [[ "$focused" == "$known" ]] && return 1; done
  question=$focused
}
# A visible window of the program that is none of those named: $other.
other=""
other_window() {
  local each known mine
  for each in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    mine=0
    for known in "$@"; do [[ "$each" == "$known" ]] && mine=1; done
    ((mine)) || { other=$each; return 0; }
  done
  return 1
}
gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }
# A new note on the window's map, named by typing.
new_note() {  # window name
  focus "$1"
  xdotool mousemove --window "$1" 200 $((300 + bar)) click 1
  sleep 0.3
  xdotool key Return
  sleep 0.8
  xdotool type --delay 50 "$2"
  xdotool key Return
  sleep 0.3
}
title_of() { xdotool getwindowname "$1" 2>/dev/null; }
edited_title() { [[ "$(title_of "$1")" == *"*"* ]]; }

# "Plan.plx" opened with autosaves every few seconds, a note made and kept in a recovery copy;
# $doc is the file, before.plx its first bytes, $main the window.
plan_with_a_note() {  # seconds name
  e2e_seen_whats_new "$program"
  doc="$work/Plan.plx"
  document "$doc" Plan "40 40 740 560"
  cp "$doc" "$work/before.plx"
  export PLENTHORN_AUTOSAVE_SECONDS=$1
  start "$doc"
  main=$(window_named Plan) || true
  [[ -n "$main" ]] || fail "the window did not show"
  new_note "$main" "$2"
  await 20 "the recovery copy" copy_holds "$2"
}

e2e_home
e2e_display
# The status says how the program ended: leaks of the system's D-Bus library, which the
# sanitized build reports at the end, are not the program's.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

case "$run" in
firstrun)
  doc="$work/Plan.plx"
  document "$doc" Plan "40 40 740 560"
  cp "$doc" "$work/before.plx"
  # No preferences yet: this version was never started here.
  start "$doc"
  whats_new=$(e2e_find_window 40 "What's New" --all --pid "$app") || true
  [[ -n "$whats_new" ]] || fail "What's New did not show"
  main=$(window_named Plan) || true
  [[ -n "$main" ]] || fail "the document's window did not show"
  focus "$whats_new"
  xdotool key Escape
  await 20 "What's New to close" gone "$whats_new"
  sleep 0.5
  focus "$main"
  xdotool key ctrl+q
  ends_well 30
  cmp -s "$doc" "$work/before.plx" || fail "the document was written"
  no_copies || fail "recovery copies were left: $(copies)"
  echo "e2e.firstrun: What's New shown and closed, Ctrl+Q ended with 0, nothing written"
  ;;

quitasks)
  e2e_seen_whats_new "$program"
  document "$work/A.plx" A "0 0 500 700"
  document "$work/B.plx" B "512 0 1012 700"
  cp "$work/B.plx" "$work/B.before"
  start "$work/A.plx" "$work/B.plx"
  a=$(window_named A.plx) || true
  b=$(window_named B.plx) || true
  [[ -n "$a" && -n "$b" ]] || fail "the two windows did not show"
  new_note "$a" fromA
  new_note "$b" fromB
  await 20 "A to show its change" edited_title "$a"
  await 20 "B to show its change" edited_title "$b"
  focus "$a"
  xdotool key ctrl+w
  await 20 "A's question" asking "$a" "$b"
  question_a=$question
  # Into B, and quit while A's question waits.
  focus "$b"
  xdotool key ctrl+q
  sleep 2
  ended && fail "the program ended with A's question unanswered"
  other_window "$a" "$b" "$question_a" && fail "B was asked before A had its answer"
  has_child "$work/A.plx" fromA && fail "A was saved unasked"
  # A's answer: Save (the default button).
  focus "$question_a"
  xdotool key Return
  await 20 "A's question to go" gone "$question_a"
  await 20 "A's window to close" gone "$a"
  await 20 "B's question" other_window "$a" "$b" "$question_a"
  focus "$other"
  xdotool key alt+d
  ends_well 30
  has_child "$work/A.plx" fromA || fail "A's change was lost: $(names "$work/A.plx" | tr '\n' ' ')"
  cmp -s "$work/B.plx" "$work/B.before" || fail "B's file changed though its answer was Don't Save"
  no_copies || fail "recovery copies were left: $(copies)"
  echo "e2e.quitasks: the quit waited for A's answer, then asked about B; A saved, B as it was"
  ;;

dontsave)
  plan_with_a_note 2 dropped
  # Several intervals more: the file keeps its bytes all along.
  sleep 7
  cmp -s "$doc" "$work/before.plx" || fail "an autosave wrote the document's file"
  edited_title "$main" || fail "the window lost its edited mark: $(title_of "$main")"
  focus "$main"
  xdotool key ctrl+w
  await 20 "the question" asking "$main"
  xdotool key alt+d
  ends_well 30
  cmp -s "$doc" "$work/before.plx" || fail "Don't Save left the file changed"
  no_copies || fail "the recovery copy outlived Don't Save: $(copies)"
  echo "e2e.dontsave: the change waited in a recovery copy; Don't Save left the file's bytes"
  ;;

killed)
  plan_with_a_note 1 recovered
  kill -9 "$app"
  wait "$app" 2>/dev/null || true
  cmp -s "$doc" "$work/before.plx" || fail "the document's file was written before the kill"
  # A save killed in the middle left its temporary file beside the document.
  printf 'half a document' >"$work/.Plan.plx.k1LLed.partial"
  touch -d '1 hour ago' "$work/.Plan.plx.k1LLed.partial"
  start
  main=$(window_named Plan.plx) || true
  [[ -n "$main" ]] || fail "the document did not come back from its copy"
  await 20 "the edited mark" edited_title "$main"
  focus "$main"
  xdotool key ctrl+s
  await 20 "the saved note" bash -c "grep -q '>recovered<' '$doc'"
  has_child "$doc" kept || fail "the note the file had is gone"
  await 20 "the copy to go" no_copies
  [[ ! -e "$work/.Plan.plx.k1LLed.partial" ]] || fail "the killed save's temporary file is left"
  await 20 "the mark to go" bash -c "! xdotool getwindowname $main | grep -q '[*]'"
  xdotool key ctrl+q
  ends_well 30
  echo "e2e.killed: the killed program's copy came back edited with its note, and saved"
  ;;
esac
