#!/usr/bin/env bash
# The timeline as a person uses it, on a virtual X display: the program opens a document of four
# dated notes; the Views control's Timeline switches the tab to the timeline; a bar is dragged to
# the right, another down into the next band; a third is selected and its end handle dragged,
# then Ctrl+Z undoes that; the tab's settings widget opens the timeline's settings, where Alt+A
# unchecks "Include aliases" and Escape closes them; Ctrl+S saves. The file holds the first
# note's later dates, the second note's new band, the third note's end date as it was, and the
# container's TimelineAliases false. Before that, a double click on band 0's background at x 380
# makes a note there: it starts about 24 days after 1 March, in band 0.
#
# Geometry: every note is dated and in range, so the dated span starts at x 0; its 1000 points
# run over the container's range, 1 March to 6 May 2024: 66 days, 15.15 points a day. A one-line note's body
# is 21 high; band 0's bodies lie 58 below the pane's top, band 1's 163.
#
# Usage: tests/e2e/timeline_view.sh PATH/TO/plenthorn   (CTest runs it as e2e.timeline)
set -euo pipefail
program=$1
source "$(dirname "$0")/lib.sh"
e2e_need Xvfb xdotool python3
e2e_begin timeline
e2e_home

doc="$work/Timeline.plx"
cat >"$doc" <<'PLX'
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="1000" >
<attribute name="Name" >Top</attribute>
<attribute name="TimelineStart" >2024-03-01T00:00:00+00:00</attribute>
<attribute name="TimelineEnd" >2024-05-06T00:00:00+00:00</attribute>
<item ID="1001" ><attribute name="Name" >Alpha</attribute>
<attribute name="StartDate" >2024-03-01T00:00:00+00:00</attribute>
<attribute name="EndDate" >2024-03-11T00:00:00+00:00</attribute></item>
<item ID="1002" ><attribute name="Name" >Beta</attribute>
<attribute name="StartDate" >2024-03-20T00:00:00+00:00</attribute></item>
<item ID="1003" ><attribute name="Name" >Gamma</attribute>
<attribute name="StartDate" >2024-03-05T00:00:00+00:00</attribute>
<attribute name="EndDate" >2024-03-15T00:00:00+00:00</attribute>
<attribute name="TimelineBand" >1</attribute></item>
<item ID="1004" ><attribute name="Name" >Omega</attribute>
<attribute name="StartDate" >2024-04-30T00:00:00+00:00</attribute>
<attribute name="TimelineBand" >1</attribute></item>
</item>
</plenthorn>
PLX


e2e_open "$program" "$doc"
sleep 2
# The Views control's fifth segment, Timeline, under the menu bar (window coordinates).
xdotool mousemove --window "$window" "${PLX_E2E_TIMELINE_X:-310}" 33 click 1
sleep 2
# Alpha's bar 50 points to the right: about 3.3 days later.
e2e_drag 60 68 110 68
sleep 1
# Beta (x 288) down past band 0's boundary (115) into band 1.
e2e_drag 330 68 330 168
sleep 1
# Gamma selected, then its end handle (right of its body, which ends at x 212) 40 points on.
xdotool mousemove --window "$window" 120 $((bar + 173)) click 1
sleep 1
e2e_drag 219 173 259 173
sleep 1
xdotool key --window "$window" ctrl+z
sleep 1
xdotool mousemove --window "$window" 380 $((bar + 68)) click --repeat 2 --delay 80 1
sleep 1
# The new note's name is being edited: Return keeps it.
xdotool key --window "$window" Return
sleep 0.5
second_window() { (($(e2e_windows_shown) > 1)); }
no_second_window() { ! second_window; }
# The tab's settings widget: 30 points into the tab (whose body starts 27 points in), 2 below
# the tab bar's top (48 points down the window), 10 points square.
xdotool mousemove --window "$window" 62 55 click 1
await 20 "the timeline's settings" second_window
sleep 0.5
# The settings keep the keyboard while they show.
xdotool key alt+a
sleep 0.5
xdotool key Escape
await 20 "the settings closed" no_second_window
sleep 0.5
xdotool windowfocus --sync "$window" || true
xdotool key --window "$window" ctrl+s
await 20 "the saved file" grep -q '<tabs' "$doc"

read -r type alpha_start alpha_end beta_band gamma_end aliases made_start made_band < <(python3 - "$doc" <<'PY'
import sys, datetime, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
tab = next(t for t in root.iter("tab") if t.get("selected") == "1")
notes = {}
for item in root.iter("item"):
    notes[item.get("ID")] = {a.get("name"): (a.text or "").strip() for a in item.findall("attribute")}
march1 = datetime.datetime(2024, 3, 1, tzinfo=datetime.timezone.utc)
def days(text):
    if not text:
        return "none"
    return "%.2f" % ((datetime.datetime.fromisoformat(text) - march1).total_seconds() / 86400)
print(tab.get("viewType"), days(notes["1001"].get("StartDate")), days(notes["1001"].get("EndDate")),
      notes["1002"].get("TimelineBand", "0"), days(notes["1003"].get("EndDate")),
      notes["1000"].get("TimelineAliases", "unset"),
      *next(([days(n.get("StartDate")), n.get("TimelineBand", "0")] for n in notes.values()
             if n.get("Name", "untitled") == "untitled"), ["none", "none"]))
PY
)
[[ "$type" == 4 ]] || fail "the tab is of view type $type, not the timeline"
python3 -c "import sys; s, e = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if 2 < s < 5 and abs(e - s - 10) < 0.01 else 1)" \
  "$alpha_start" "$alpha_end" || fail "Alpha runs from day $alpha_start to $alpha_end, not about 3 days later for 10 days"
[[ "$beta_band" == 1 ]] || fail "Beta is in band $beta_band, not 1"
[[ "$gamma_end" == 14.00 ]] || fail "Gamma ends on day $gamma_end, not as before (14)"
[[ "$aliases" == false ]] || fail "the container's TimelineAliases is $aliases, not false"
python3 -c "import sys; sys.exit(0 if 20 < float(sys.argv[1]) < 29 else 1)" "${made_start/none/nan}" ||
  fail "the note made by the double click starts on day $made_start, not about 24"
[[ "$made_band" == 0 ]] || fail "the note made by the double click is in band $made_band, not 0"
echo "timeline: passed"
