#!/usr/bin/env bash
# The chart as a person uses it, on a virtual X display: the program opens a document of two
# top-level containers, the first holding three notes. The Views control's Chart switches the tab
# to the chart of the document's top level; a click on each container's widget opens it (saved:
# both open), a second click closes the second; a box is dragged below its next sibling; Ctrl+S
# saves. The file holds the moved note in its new place and the tab's expanded notes without the
# closed box.
#
# Usage: tests/e2e/chart_view.sh PATH/TO/plenthorn   (CTest runs it as e2e.chart)
set -euo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
e2e_need Xvfb xdotool python3
e2e_begin chart
e2e_home

doc="$work/Chart.plx"
cat >"$doc" <<'PLX'
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="1000" >
<attribute name="Name" >Root</attribute>
<item ID="1001" ><attribute name="Name" >Plans</attribute>
<item ID="1002" ><attribute name="Name" >Alpha</attribute>
<item ID="1003" ><attribute name="Name" >One small step</attribute></item>
</item>
<item ID="1004" ><attribute name="Name" >Beta</attribute></item>
<item ID="1005" ><attribute name="Name" >Gamma</attribute></item>
</item>
<item ID="1006" ><attribute name="Name" >Other</attribute>
<item ID="1007" ><attribute name="Name" >Inside other</attribute></item>
</item>
</item>
</plenthorn>
PLX

shot() { [[ -z "${PLX_E2E_SHOTS:-}" ]] || import -window "$window" "$PLX_E2E_SHOTS/$1.png" 2>/dev/null || true; }

e2e_open "$program" "$doc"
# A busy machine may still be laying out what it opened: the clicks below need the pane still.
e2e_settle
# The Views control's third segment, Chart, under the menu bar (window coordinates).
xdotool mousemove --window "$window" 130 33 click 1
sleep 1.5
e2e_settle
shot chart
# Boxes are 220 wide from x 10, one column (230) further right per level, the first 10 below the
# pane's top and 21 high (one line of the test display's fonts); each box's widget is the
# 16-point square at its right edge.
row=21
widget() {  # level index: the centre of the widget of the index-th box from the top
  echo $((10 + 230 * $1 + 220 - 8)) $((bar + 10 + row * $2 + row / 2))
}
expanded() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
tab = next(t for t in tree.parse(sys.argv[1]).getroot().iter("tab") if t.get("selected") == "1")
print(",".join(sorted(tab.get("expanded").split())) or "-")
PY
}
saved_open() { xdotool key --window "$window" ctrl+s; sleep 0.3; [[ "$(expanded 2>/dev/null)" == "$1" ]]; }
# Plans, then Other: below Plans's three notes, the fifth box of the first column.
# Other's box stands there once Plans is open: each click waits for the one before it to reach
# the file.
read -r x y < <(widget 0 0)
xdotool mousemove --window "$window" "$x" "$y" click 1
await 20 "the first container open in the saved file" saved_open 1001
read -r x y < <(widget 0 4)
xdotool mousemove --window "$window" "$x" "$y" click 1
await 20 "both containers open in the saved file" saved_open 1001,1006
shot both-open
xdotool mousemove --window "$window" "$x" "$y" click 1
await 20 "the second container closed in the saved file" saved_open 1001
sleep 0.5
shot other-closed
# Beta (the third box) dragged onto the lower half of Gamma (the fourth), near its left edge.
e2e_drag 300 $((10 + row * 2 + row / 2)) 270 $((10 + row * 3 + row * 3 / 4)) 10
sleep 1
shot dragged
order() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
plans = next(i for i in tree.parse(sys.argv[1]).getroot().iter("item") if i.get("ID") == "1001")
print(",".join(i.get("ID") for i in plans.findall("item")))
PY
}
saved_moved() { xdotool key --window "$window" ctrl+s; sleep 0.3; [[ "$(order 2>/dev/null)" == 1002,1005,1004 ]]; }
await 20 "Beta after Gamma in the saved file" saved_moved
view_type=$(python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
print(next(t for t in tree.parse(sys.argv[1]).getroot().iter("tab") if t.get("selected") == "1").get("viewType"))
PY
)
[[ "$view_type" == 2 ]] || fail "the tab is of view type $view_type, not the chart"
[[ "$(expanded)" == 1001 ]] || fail "the tab keeps $(expanded) open, not the first container alone"
echo "chart: passed"
