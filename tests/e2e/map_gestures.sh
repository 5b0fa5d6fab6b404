#!/usr/bin/env bash
# Gestures on the notes of a map, as a person makes them, on a virtual X display: the program
# opens a small document ("Mover", the container "Box", "Namer", "Sizer", the adornment "Pad",
# and "Source" linked to "Target"), and then, in this order:
#   - a click and a double click on "Namer"'s title and typed text with Return rename it;
#   - "Mover" is selected by a click and dragged by the mouse into "Box";
#   - "Sizer" is selected by a click and resized by its bottom-right handle;
#   - "Pad" is selected by a click and its lock widget pressed;
#   - "Source" is selected by a click and the delete widget on its link clicked.
# Ctrl+S after each gesture saves, and the file read back shows what the gesture did: the new
# name, "Mover" inside "Box" at a new place, "Sizer" 5 by 2.5 map units where it was 3 by 2,
# "Pad"'s Lock true, no link, each gesture keeping what the ones before it did. Then Undo steps
# back one gesture at a time, each step saved and read back: the link returns; the click that
# selected "Source" is undone and changes nothing in the file; "Pad" is unlocked; its selection
# undone; "Sizer" has its old size; its selection undone; "Mover" is back on the map where it
# was; its selection undone; "Namer" has its old name, and the link is still there.
#
# Usage: tests/e2e/map_gestures.sh PATH/TO/plenthorn   (CTest runs it as e2e.gestures)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each gesture there.
# Needs Xvfb, xdotool and python3, and ImageMagick for the screenshots. Every wait polls with a
# time-out; whatever the run started is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin e2e
tools=(Xvfb xdotool python3)
[[ -n "$shots" ]] && tools+=(import)
e2e_need "${tools[@]}"

# --- The document: map units of 32 points; a note at map (x, y) has its body's top left at the
# window's (113 + 32x, 78 + 32y) below the bars. "Pad" and "Sizer" lie where no other note's edge
# is within the guides' reach of theirs. ---
doc="$work/Gestures.plx"
element() {  # kind id name x y width height
  printf '<%s ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2" "$3"
  printf '<attribute name="%s" >%s</attribute>\n' Xpos "$4" Ypos "$5" Width "$6" Height "$7"
  printf '</%s>\n' "$1"
}
note() { element item "$@"; }
{
  # The place that shows map point (0, 0) at (113, 78) of the map.
  e2e_doc_open Gestures 12.546875 8.953125
  element adornment 1008 Pad 0 6 4 4
  note 1001 Mover 0 0 4 2
  note 1002 Box 6 0 6 5
  note 1005 Namer 6 7 4 2
  note 1006 Source 14 0 3 2
  note 1007 Target 14 9 3 2
  note 1009 Sizer 20 12 3 2
  printf '</item>\n<links>\n'
  printf '<link name="" sourceid="1006" sourcecreator="root" destid="1007" destcreator="root" />\n'
  printf '</links>\n'
  # The window fills the display with the map alone in it (no text pane beside it).
  e2e_windows "$e2e_screen" 0 0
  printf '</plenthorn>\n'
} >"$doc"

# What the saved file says, read once after each save into $saved (e2e_read_saved).
declare -A saved=()
read_saved() { e2e_read_saved "$doc"; }
# Checks on what was read: the value under the key is the one given ("none" when there is none);
# the number under the key is within 2 points (a sixteenth of a map unit) of the one given, as
# the pointer's place on the map may differ from the window's by a point; the note of that name
# is in the file; the note lies at that position; "Pad" is unlocked (its own Lock false, or none
# of its own).
is() { [[ "${saved[$1]-none}" == "$2" ]]; }
near() {
  awk -v value="${saved[$1]-none}" -v wanted="$2" \
    'BEGIN { exit !(value != "none" && (value - wanted) ^ 2 <= 0.0625 ^ 2) }'
}
has() { [[ -n "${saved[$1 parent]+yes}" ]]; }
at() { [[ "${saved[$1 Xpos]-0} ${saved[$1 Ypos]-0}" == "$2 $3" ]]; }
unlocked() { [[ "${saved[Pad Lock]-false}" == false ]]; }
# Saves, reads the file, then checks it: true once the step has reached the file.
saved_and() {
  xdotool key ctrl+s
  sleep 0.3
  read_saved
  "$@"
}
# What the display shows, kept when PLX_E2E_SHOTS names a folder.
shot() { [[ -z "$shots" ]] || import -window root "$shots/gestures-$1.png"; }
drag() { e2e_drag "$@"; }
click() { xdotool mousemove --window "$window" "$1" $(($2 + bar)) click 1; }

e2e_open "$program" "$doc"
read_saved
is links 1 || fail "the generated document has no link"
unlocked || fail "the generated adornment is locked"
# A first save, handled once the window has shown the map, says the program takes input.
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
shot 0-start

# "Namer" lies at (305, 302) to (433, 366); its name a few points in, at mid-height. A click
# selects it, a double click edits its name.
click 340 334
sleep 0.3
xdotool click --repeat 2 --delay 100 1
sleep 0.5
# Editing begins with the whole name selected: what is typed replaces it (a Backspace more, in
# the emptied field, would delete the note).
xdotool type --delay 40 "Zebra"
sleep 0.3
shot 0-editing
xdotool key Return
await 30 "the new name in the saved file" saved_and has Zebra
shot 1-renamed

# "Mover" (113, 78) to (241, 142) is selected by a click, then dragged by the mouse, in steps,
# into "Box" (305, 78) to (497, 238).
click 150 110
sleep 0.3
xdotool mousedown 1
for x in 170 220 300 380 400; do
  xdotool mousemove --window "$window" "$x" $((160 + bar))
  sleep 0.15
done
xdotool mouseup 1
await 30 "the dragged note inside the container" saved_and is "Mover parent" Box
has Zebra || fail "the drag lost the new name"
is links 1 || fail "the drag lost the link"
# Inside "Box" a note's place is measured from the middle of the container's interior.
! at Mover 0 0 || fail "the drop left Mover's position as it was"
shot 2-dragged

# "Sizer" (753, 462) to (849, 526) is selected by a click low in its body; its bottom-right
# handle, just outside that corner, is dragged to (913, 542): the corner follows the pointer, and
# 3 by 2 map units become 5 by 2.5, a shape that no guide makes square or golden.
click 800 515
sleep 0.5
drag 852 529 913 542
await 30 "the resized note's width in the saved file" saved_and near "Sizer Width" 5
near "Sizer Height" 2.5 || fail "the resize left Sizer ${saved[Sizer Height]} high"
at Sizer 20 12 || fail "the resize moved Sizer"
shot 3-resized

# "Pad" (113, 270) to (241, 398) is selected by a click on its empty lower part; selected, it
# shows its lock widget 32 points square, 2 points in from its right edge and 36 below its top:
# (207, 306) to (239, 338).
click 150 380
sleep 0.5
shot 4-pad-selected
click 223 322
await 30 "the adornment locked in the saved file" saved_and is "Pad Lock" true
near "Sizer Width" 5 || fail "pressing the lock undid the resize"
shot 5-locked

# "Source" (561, 78) to (657, 142) is selected by a click; its link to "Target" (561, 366) to
# (657, 430) then shows its widgets, the delete widget at the middle of the line (609, 254).
click 600 125
sleep 0.5
shot 6-source-selected
click 609 254
await 30 "the link gone from the saved file" saved_and is links 0
is "Pad Lock" true || fail "deleting the link unlocked the adornment"
shot 7-unlinked

# Undo, one gesture at a time.
xdotool key ctrl+z
await 30 "the link back after one undo" saved_and is links 1
is "Pad Lock" true || fail "one undo took back more than the deleted link"
# The click that selected "Source" was a step of its own: undoing it leaves the notes alone.
xdotool key ctrl+z
await 30 "the save after the second undo" saved_and is links 1
is "Pad Lock" true || fail "undoing the selection of Source unlocked Pad"
xdotool key ctrl+z
await 30 "the adornment unlocked after the third undo" saved_and unlocked
near "Sizer Width" 5 || fail "undoing the lock took back the resize"
xdotool key ctrl+z
await 30 "the save after the fourth undo" saved_and unlocked
near "Sizer Width" 5 || fail "undoing the selection of Pad took back the resize"
xdotool key ctrl+z
await 30 "the old width after the fifth undo" saved_and near "Sizer Width" 3
near "Sizer Height" 2 || fail "the undone resize left Sizer ${saved[Sizer Height]} high"
is "Mover parent" Box || fail "undoing the resize took back the drag"
xdotool key ctrl+z
await 30 "the save after the sixth undo" saved_and near "Sizer Width" 3
is "Mover parent" Box || fail "undoing the selection of Sizer took back the drag"
xdotool key ctrl+z
await 30 "the dragged note back on the map after the seventh undo" saved_and is "Mover parent" Gestures
at Mover 0 0 || fail "the undone drag left Mover at ${saved[Mover Xpos]-0} ${saved[Mover Ypos]-0}"
has Zebra || fail "one undo took back more than the drag"
# The click that selected "Mover" was a step of its own too.
xdotool key ctrl+z
await 30 "the save after the eighth undo" saved_and is "Mover parent" Gestures
has Zebra || fail "undoing the selection took back the new name"
xdotool key ctrl+z
await 30 "the old name back after the ninth undo" saved_and has Namer
! has Zebra || fail "the new name stayed after its undo"
is links 1 || fail "the undone rename lost the link"

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: renamed, dragged, resized, locked, unlinked, saved, and undone a gesture at a time"
