#!/usr/bin/env bash
# The inspector as a person uses it, on a virtual X display: a document holds "Alpha" and "Beta";
# a marquee round both selects them, Window > Inspector (Ctrl+Alt+I) shows the inspector beside
# the document window, its Properties segment's "more" tab ticks Lock, its Appearance segment
# chooses the interior colour "red"; back in the document window Ctrl+Z takes the colour back,
# and Ctrl+S saves. The saved file then holds Lock on both notes, their colours as they were, and
# the inspector's position (InspectorX, InspectorY).
#
# Usage: tests/e2e/inspector.sh PATH/TO/plenthorn   (CTest runs it as e2e.inspector)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
# Needs Xvfb, xdotool and python3 (and ImageMagick for the screenshots). Whatever the run started
# is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.inspector"
tools=(Xvfb xdotool python3)
[[ -n "$shots" ]] && tools+=(import)
e2e_need "${tools[@]}"

doc="$work/Inspect.plx"
{ e2e_doc_alpha_beta Inspect "Color green"; e2e_doc_close 0 0; } >"$doc"

e2e_open "$program" "$doc"
shot() { [[ -z "$shots" ]] || import -window root "$shots/inspector-$1.png"; }
declare -A saved=()
# Ctrl+S in the document window (the inspector may have the focus), then a look at the file.
saved_and() {
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+s
  sleep 0.3
  e2e_read_saved "$doc"
  "$@"
}
is() { [[ "${saved[$1]-none}" == "$2" ]]; }
# A preference of the saved document ("" when it has none).
pref() {
  python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
element = tree.parse(sys.argv[1]).getroot().find(".//" + sys.argv[2])
print("" if element is None else (element.text or "").strip())
PY
}
e2e_settle

# An Alt-drag from the background above-left of "Alpha" to below-right of "Beta" selects both.
xdotool mousemove --window "$window" 700 $((120 + bar)) click 1
e2e_marquee 110 60 470 168 6

# Window > Inspector: the inspector shows its appearance pane for the two notes, without taking
# the focus from the document window.
xdotool key --window "$window" ctrl+alt+i
inspector=$(e2e_find_window 20 "^Appearance: ") || true
[[ -n "$inspector" ]] || fail "the inspector did not show"
# It stands where the document keeps no place for it; moved, it is saved with the document.
xdotool windowmove --sync "$inspector" 16 8
sleep 0.5
shot shown
# Points in the inspector, which stands over the document window: its bar's segments, a pane's
# tabs, the controls of a tab.
click() { xdotool mousemove --window "$inspector" "$1" "$2" click 1; sleep 0.4; }

# Properties (the bar's third segment), its "more" tab (the fourth), Lock (its second box).
click 215 40
click 267 70
shot more
click 58 126
shot locked
await 30 "Lock in the saved file" saved_and is "Alpha Lock" true
is "Beta Lock" true || fail "Beta was not locked"

# Appearance (the fourth segment), its interior tab, the colour pop-up: "red" typed chooses it.
click 305 40
click "${PLX_E2E_COLOUR_X:-150}" "${PLX_E2E_COLOUR_Y:-101}"
xdotool type --delay 60 red
xdotool key Return
sleep 0.4
shot red
await 30 "the red colour in the saved file" saved_and is "Beta Color" red

# Ctrl+Z in the document window takes the colour back on both notes, and only the colour.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+z
sleep 0.4
shot undone
await 30 "the colours as they were" saved_and is "Alpha Color" green
is "Beta Color" none || fail "Beta kept a colour: ${saved[Beta Color]}"
is "Alpha Lock" true || fail "the undo took Lock too"
x=$(pref InspectorX)
y=$(pref InspectorY)
[[ "$x" =~ ^[0-9]+$ && "$x" -gt 0 && "$y" =~ ^[0-9]+$ ]] || fail "the inspector's place was not saved: ($x, $y)"
echo "e2e.inspector: passed"
