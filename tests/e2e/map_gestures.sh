#!/usr/bin/env bash
# Gestures on the notes of a map, as a person makes them, on a virtual X display: the program
# opens a small document ("Mover", the container "Box", "Namer", and "Source" linked to
# "Target"); a click and a double click on "Namer"'s title and typed text with Return rename it;
# "Mover" is dragged by the mouse into "Box". Ctrl+S saves: the file gives "Mover" its new parent
# and "Namer" its new name, and keeps the link. Then Undo steps back one gesture at a time, each
# step saved and read back: first "Mover" is back on the map where it was, then the click that
# selected it is undone, then "Namer" has its old name.
#
# Usage: tests/e2e/map_gestures.sh PATH/TO/plenthorn   (CTest runs it as e2e.gestures)
# Needs Xvfb, xdotool and python3. Every wait polls with a time-out; whatever the run started is
# stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
source "$(dirname "$0")/lib.sh"
e2e_begin e2e
e2e_need Xvfb xdotool python3

# --- The document: map units of 32 points; the map shows "Mover" at (0, 0) at the window's
# (113, 78). ---
doc="$work/Gestures.plx"
note() {  # id name x y width height
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="%s" >%s</attribute>\n' Xpos "$3" Ypos "$4" Width "$5" Height "$6"
  printf '</item>\n'
}
{
  printf '<?xml version="1.0" encoding="UTF-8" ?>\n<plenthorn version="2" >\n<item ID="1000" >\n'
  printf '<attribute name="Name" >Gestures</attribute>\n'
  note 1001 Mover 0 0 4 2
  note 1002 Box 6 0 6 5
  note 1005 Namer 6 7 4 2
  note 1006 Source 14 0 3 2
  note 1007 Target 14 9 3 2
  printf '</item>\n<links>\n'
  printf '<link name="" sourceid="1006" sourcecreator="root" destid="1007" destcreator="root" />\n'
  printf '</links>\n</plenthorn>\n'
} >"$doc"

# What the saved file says: "parent-of NAME", "position-of NAME", "has NAME", "links".
saved() {
  python3 - "$doc" "$@" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
what, args = sys.argv[2], sys.argv[3:]
def notes(element, parent=None):
    for item in element:
        if item.tag in ("item", "adornment"):
            own = {a.get("name"): a.text for a in item.findall("attribute")}
            yield own, parent
            yield from notes(item, own.get("Name"))
found = {own.get("Name"): (own, parent) for own, parent in notes(root)}
if what == "links":
    print(len(list(root.iter("link"))))
elif what == "has":
    print("yes" if args[0] in found else "no")
elif args[0] not in found:
    print("none")
elif what == "parent-of":
    print(found[args[0]][1])
elif what == "position-of":
    own = found[args[0]][0]
    print(own.get("Xpos", "0"), own.get("Ypos", "0"))
PY
}
# Saves, then asks the file: true when the answer is the one expected.
saved_is() {
  local expected=$1
  shift
  xdotool key ctrl+s
  sleep 0.3
  [[ "$(saved "$@")" == "$expected" ]]
}

e2e_home

e2e_display

e2e_start "$program" "$doc"
[[ "$(saved links)" == 1 ]] || fail "the generated document has no link"
# A first save, handled once the window has shown the map, says the program takes input.
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"

# "Namer" lies at (305, 302) to (433, 366); its name a few points in, at mid-height. A click
# selects it, a double click edits its name.
xdotool mousemove --window "$window" 340 334 click 1
sleep 0.3
xdotool click --repeat 2 --delay 100 1
sleep 0.5
# Editing begins with the whole name selected: what is typed replaces it (a Backspace more, in
# the emptied field, would delete the note).
xdotool type --delay 40 "Zebra"
sleep 0.3
xdotool key Return
await 30 "the new name in the saved file" saved_is yes has Zebra

# "Mover" (113, 78) to (241, 142) is selected by a click, then dragged by the mouse, in steps,
# into "Box" (305, 78) to (497, 238).
xdotool mousemove --window "$window" 150 110 click 1
sleep 0.3
xdotool mousedown 1
for x in 170 220 300 380 400; do
  xdotool mousemove --window "$window" "$x" 160
  sleep 0.15
done
xdotool mouseup 1
await 30 "the dragged note inside the container" saved_is Box parent-of Mover
[[ "$(saved has Zebra)" == yes ]] || fail "the drag lost the new name"
[[ "$(saved links)" == 1 ]] || fail "the drag lost the link"

# Undo, one gesture at a time.
xdotool key ctrl+z
await 30 "the dragged note back on the map after one undo" saved_is Gestures parent-of Mover
[[ "$(saved position-of Mover)" == "0 0" ]] || fail "the undone drag left Mover at $(saved position-of Mover)"
[[ "$(saved has Zebra)" == yes ]] || fail "one undo took back more than the drag"
# The click that selected "Mover" was a step of its own: undoing it leaves the notes alone.
xdotool key ctrl+z
await 30 "the save after the second undo" saved_is Gestures parent-of Mover
[[ "$(saved has Zebra)" == yes ]] || fail "undoing the selection took back the new name"
xdotool key ctrl+z
await 30 "the old name back after the third undo" saved_is yes has Namer
[[ "$(saved has Zebra)" == no ]] || fail "the new name stayed after its undo"

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: renamed, dragged into a container, saved, and undone a gesture at a time"
