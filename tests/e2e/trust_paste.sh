#!/usr/bin/env bash
# Code from a document made elsewhere stays behind when its note is pasted into a document made
# here, on a virtual X display: a document that was not made on this machine holds "Runner",
# whose rule and display expression each run a command that leaves a marker file. The program
# asks whether the document may run commands: Escape answers "Don't Allow". A click selects
# "Runner", Ctrl+C copies it; Ctrl+N makes an untitled document, a click on its map and Ctrl+V
# paste the note there, and Ctrl+S saves it under a name typed into the dialog. The saved file
# holds "Runner" without its rule or display expression, and a few seconds of the untitled
# document's rules and layouts later, no marker was ever made.
#
# Usage: tests/e2e/trust_paste.sh PATH/TO/plenthorn   (CTest runs it as e2e.trust_paste)
# Needs Xvfb, xdotool and python3 (scripts/deps). Whatever the run started is stopped when it
# ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
source "$(dirname "$0")/lib.sh"
e2e_begin e2e.trust_paste
e2e_need Xvfb xdotool python3

marker="$work/marker"
# Its root keeps the place that shows map point (0, 0) at (98, 46) of the map beside the text
# pane.
doc="$work/Elsewhere.plx"
cat >"$doc" <<XML
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="1000" >
<attribute name="Name" >Elsewhere</attribute>
<attribute name="MapScrollX" >5.09375</attribute>
<attribute name="MapScrollY" >10.609375</attribute>
<item ID="1001" >
<attribute name="Name" >Runner</attribute>
<attribute name="Rule" >runCommand("touch $marker")</attribute>
<attribute name="DisplayExpression" >runCommand("touch $marker")</attribute>
<attribute name="Xpos" >1</attribute>
<attribute name="Ypos" >1</attribute>
<attribute name="Width" >4</attribute>
<attribute name="Height" >2</attribute>
</item>
</item>
</plenthorn>
XML
pasted="$work/Pasted.plx"

# What the saved file holds among the root's notes: "NAME rule=… shown=…" per note.
saved_notes() {
  python3 - "$pasted" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot().find("item")
for item in root.findall("item"):
    own = {a.get("name"): a.text or "" for a in item.findall("attribute")}
    print(f'{own.get("Name")} rule={own.get("Rule", "")} shown={own.get("DisplayExpression", "")}')
PY
}

e2e_open "$program" "$doc"
first=$window

# The program's windows other than those already known: a dialog or a new document's window.
other_window() {
  local id known
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    for known in "$@"; do [[ "$id" == "$known" ]] && continue 2; done
    echo "$id"
    return 0
  done
  return 1
}
asking() { dialog=$(other_window "$first"); }
not_asking() { ! xdotool getwindowname "$dialog" >/dev/null 2>&1; }

# The question is put from the event loop once the window is laid out; Escape is "Don't Allow".
await 30 "the question whether the document may run commands" asking
timeout 20 xdotool windowfocus --sync "$dialog" || fail "the question did not take the focus"
xdotool key Escape
await 20 "the question to go" not_asking
[[ -e "$marker" ]] && fail "a command ran before or without an Allow"

# "Runner" lies at (130, 79) to (258, 143) on the map's pane: a click on its body selects it.
timeout 20 xdotool windowfocus --sync "$first" || fail "the window did not take the focus back"
xdotool mousemove --window "$first" 190 $((120 + bar)) click 1
sleep 0.3
xdotool key ctrl+c
sleep 0.3
xdotool key ctrl+n
new_window() { second=$(other_window "$first"); }
await 30 "the untitled document's window" new_window
timeout 20 xdotool windowfocus --sync "$second" || fail "the untitled window did not take the focus"
xdotool mousemove --window "$second" 400 $((300 + bar)) click 1
sleep 0.3
xdotool key ctrl+v
sleep 0.5

# Saved under a name typed into the save dialog (its name field has the focus).
xdotool key ctrl+s
save_dialog() { dialog=$(other_window "$first" "$second"); }
await 30 "the save dialog" save_dialog
timeout 20 xdotool windowfocus --sync "$dialog" || fail "the save dialog did not take the focus"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$pasted"
xdotool key Return
await 30 "the pasted document saved" test -s "$pasted"
notes=$(saved_notes)
[[ "$notes" == "Runner rule= shown=" ]] || fail "the saved document holds: $notes"

# The untitled document runs its rules every half second and lays out its notes: still nothing.
sleep 4
[[ -e "$marker" ]] && fail "the pasted note's code ran in the document made here"
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e.trust_paste: the pasted note came without its code, and nothing ran"
