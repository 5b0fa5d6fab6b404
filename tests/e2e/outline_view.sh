#!/usr/bin/env bash
# The outline as a person uses it, on a virtual X display: the program opens a document of a
# container with two children and two other notes; the Views control's Outline switches the tab
# to the outline, a click on the container's triangle opens it, a click selects a child, Ctrl+S
# saves. The file's tab is an outline that keeps the container open and the child selected.
#
# Usage: tests/e2e/outline_view.sh PATH/TO/plenthorn   (CTest runs it as e2e.outline)
set -euo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
e2e_need Xvfb xdotool python3
e2e_begin outline
e2e_home

doc="$work/Outline.plx"
cat >"$doc" <<'PLX'
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="1000" >
<attribute name="Name" >Top</attribute>
<item ID="1001" ><attribute name="Name" >Alpha plans</attribute>
<item ID="1002" ><attribute name="Name" >One small step</attribute></item>
<item ID="1003" ><attribute name="Name" >Two more things</attribute></item>
</item>
<item ID="1004" ><attribute name="Name" >Beta</attribute></item>
<item ID="1005" ><attribute name="Name" >Gamma</attribute></item>
</item>
</plenthorn>
PLX

e2e_open "$program" "$doc"
sleep 2
# The Views control's second segment, Outline, under the menu bar (window coordinates).
xdotool mousemove --window "$window" 75 33 click 1
sleep 1.5
# Rows start 12 points below the pane's top (76 in the window) and are 18 high: the first row's
# triangle lies at its left, 18 points in.
xdotool mousemove --window "$window" 18 $((e2e_map_top + 22)) click 1
sleep 1
# The third row, "Two more things", now that the container is open.
xdotool mousemove --window "$window" 150 $((e2e_map_top + 68)) click 1
sleep 1
xdotool key --window "$window" ctrl+s
await 20 "the saved file" grep -q '<tabs' "$doc"

read -r type expanded selection < <(python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
tab = next(t for t in tree.parse(sys.argv[1]).getroot().iter("tab") if t.get("selected") == "1")
print(tab.get("viewType"), tab.get("expanded").strip() or "-", tab.get("selection").strip() or "-")
PY
)
[[ "$type" == 1 ]] || fail "the tab is of view type $type, not the outline"
[[ "$expanded" == 1001 ]] || fail "the tab keeps $expanded open, not the container"
[[ "$selection" == 1003 ]] || fail "the tab selects $selection, not the third row"
echo "outline: passed"
