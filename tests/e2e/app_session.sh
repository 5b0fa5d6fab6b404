#!/usr/bin/env bash
# A session with the program as a person has it, on a virtual X display, with a document of no
# notes ("Plan.plx"):
#   a click on the map and Return make a note whose name is edited: "alpha" and Return name it;
#   a double click on its title edits the name again: "beta" over it and Return; Ctrl+Z brings
#   "alpha" back; Ctrl+S saves, Ctrl+Q quits. The file holds "alpha" and no "beta".
#   Started again, the window opens with the tabs it saved. A second process given
#   "plenthorn://Plan/alpha?view=map" hands it to the running one and ends: a map tab on "alpha"
#   is added (the window's first tabs hold the root's map and outline, whose URLs would only
#   select them).
#   Ctrl+W asks about the unsaved change: Escape keeps the window; Ctrl+W and Return save and
#   close it, and the program ends. The file has the new tab.
#
# Usage: tests/e2e/app_session.sh PATH/TO/plenthorn   (CTest runs it as e2e.app_session)
# Needs Xvfb, xdotool and python3 (scripts/deps). Every wait polls with a time-out; whatever the
# run started is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
source "$(dirname "$0")/lib.sh"
e2e_begin e2e
e2e_need Xvfb xdotool python3

# Its root keeps the place that shows map point (0, 0) at (147, 42) of the map beside the text
# pane.
doc="$work/Plan.plx"
cat >"$doc" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="1000" >
<attribute name="Name" >Plan</attribute>
<attribute name="MapScrollX" >5.5625</attribute>
<attribute name="MapScrollY" >12.234375</attribute>
</item>
</plenthorn>
XML

# What the saved file says: "names" (the root's children's names, one a line), "title-point"
# (where a note's name lies in the window, given the map's origin), "tabs" (the tab elements).
saved() {
  python3 - "$doc" "$@" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
what = sys.argv[2]
top = root.find("item")
children = [i for i in top if i.tag == "item"] if top is not None else []
own = lambda item: {a.get("name"): a.text for a in item.findall("attribute")}
if what == "names":
    print("\n".join(own(c).get("Name") or "" for c in children))
elif what == "tabs":
    for window in root.iter("window"):
        for tab in window.iter("tab"):
            # What a tab shows; where it was scrolled follows the layout of the moment.
            print(" ".join(f"{k}={tab.get(k)}" for k in ("ID", "viewType", "selected")))
PY
}
saved_names_are() { xdotool key ctrl+s; sleep 0.3; [[ "$(saved names)" == "$1" ]]; }

e2e_home
e2e_display

bar=$e2e_map_top
start() { e2e_start "$program" "$doc"; }
ended() { ! kill -0 "$app" 2>/dev/null; }
# The question is a dialog of its own, which takes the keyboard from the window while it shows.
# Once answered it is gone.
dialog=""
asking() {
  dialog=$(xdotool getwindowfocus 2>/dev/null) || return 1
  [[ -n "$dialog" && "$dialog" != "$window" ]]
}
not_asking() { ! xdotool getwindowname "$dialog" >/dev/null 2>&1; }

# --- First run: make, rename, undo, save, quit. ---
start
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
# The map takes the keys once its background is clicked; Return makes a note whose name is
# edited, and the typed text replaces its name.
# (The map takes the left of the window; the text pane beside it the right.)
xdotool mousemove --window "$window" 300 $((400 + bar)) click 1
sleep 0.3
xdotool key Return
sleep 1
xdotool type --delay 60 "alpha"
xdotool key Return
await 30 "alpha in the saved file" saved_names_are alpha

# The note lies at (147, 43) to (243, 103) on the map, below the bar; its name a few points in,
# at mid-height, where a click selects it and a double click edits it.
xdotool mousemove --window "$window" 175 $((72 + bar)) click 1
sleep 0.3
xdotool click --repeat 2 --delay 100 1
sleep 0.5
xdotool type --delay 60 "beta"
xdotool key Return
await 30 "beta in the saved file" saved_names_are beta
xdotool key ctrl+z
await 30 "alpha again after the undo" saved_names_are alpha
xdotool key ctrl+q
await 30 "the program to end on Ctrl+Q" ended
[[ "$(saved names)" == alpha ]] || fail "the file holds $(saved names | tr '\n' ' ') after quitting"
grep -q beta "$doc" && fail "the file still holds beta"
tabs_before=$(saved tabs)
[[ -n "$tabs_before" ]] || fail "the file keeps no tabs of its window"

# --- Second run: the saved window and tabs, a URL from a second process, closing. ---
start
xdotool key ctrl+s
sleep 0.5
await 30 "the window saved as it was" test "$(saved tabs)" == "$tabs_before"
"$program" "plenthorn://Plan/alpha?view=map" >>"$work/program.log" 2>&1 ||
  fail "the second process did not hand the URL over"
# The running program opens what was handed over once the second process has gone; nothing
# shows it from outside yet (the title's edited mark is not kept up to date), so give it a moment.
sleep 1.5
kill -0 "$app" 2>/dev/null || fail "the program ended when the URL came"
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus again"
xdotool key ctrl+w
await 20 "the question about the unsaved change" asking
xdotool key Escape
await 20 "the question to go" not_asking
kill -0 "$app" 2>/dev/null || fail "Escape closed the window"
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus back"
xdotool key ctrl+w
await 20 "the question again" asking
xdotool key Return
await 30 "the program to end once its last window closed" ended
tabs_after=$(saved tabs)
[[ $(wc -l <<<"$tabs_after") -gt $(wc -l <<<"$tabs_before") ]] ||
  fail "the saved window has no new tab: $tabs_after"
[[ "$(saved names)" == alpha ]] || fail "closing changed the notes"
echo "e2e: made, renamed, undone, saved and quit; reopened, a URL added a tab, closing asked and saved"
