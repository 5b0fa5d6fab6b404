#!/usr/bin/env bash
# The map's guides as a person meets them, on a virtual X display. A document of three notes,
# each relation tried the only one in reach:
#   snap:   "Mover" is dragged so that its left edge ends 5 points right of "Anchor"'s and let
#           go: its Xpos becomes Anchor's, and the saved file says so; Ctrl+Z then takes the whole
#           snapped gesture back; "Resizer", selected by a click, is resized by its corner handle
#           to nearly square and made square.
#   off:    the same document with the UsingGuides preference off: the same drag leaves Mover
#           where it was dropped.
#
# Usage: tests/e2e/map_guides.sh PATH/TO/plenthorn snap|off   (CTest: e2e.guides, e2e.guides_off)
# Needs Xvfb and xdotool (scripts/deps). Every wait polls with a time-out; whatever the run
# started is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn snap|off}
run=${2:?usage: $0 PATH/TO/plenthorn snap|off}
[[ "$run" == snap || "$run" == off ]] || { echo "e2e: no run named $run"; exit 1; }
source "$(dirname "$0")/lib.sh"
e2e_begin e2e
e2e_need Xvfb xdotool python3

# --- The document: Anchor at the top left, Mover below and to the right of it, Resizer below
# Anchor, its edges out of the guides' reach of the others' (and unmoved by Mover's drag); map
# units of 32 points. ---
doc="$work/Guides.plx"
guides=1
[[ "$run" == off ]] && guides=0
{
  # The place that shows map point (0, 0) at (113, 78) of the map beside the text pane.
  e2e_doc_open Guides 3.2265625 7.484375
  e2e_note 1001 Anchor 0 0 4 2
  e2e_note 1002 Mover 8 5 3 2
  e2e_note 1003 Resizer 1.5 8 3 2.5
  printf '</item>\n<preferences >\n<UsingGuides >%s</UsingGuides>\n</preferences>\n' "$guides"
  printf '</plenthorn>\n'
} >"$doc"

# The attribute of the note of that name in the saved file, "none" when it holds none.
value_of() { e2e_attribute "$doc" "$1" "$2" none; }
# Whether the note's attribute is within a hundred-thousandth of the number.
near() {
  python3 -c 'import sys; v=sys.argv[1]; sys.exit(0 if v != "none" and abs(float(v) - float(sys.argv[2])) < 1e-5 else 1)' \
    "$(value_of "$1" "$2")" "$3"
}
# Saves, then asks: what a step does shows in the file once the step has run.
saved_and() { xdotool key ctrl+s; sleep 0.3; "$@"; }

e2e_open "$program" "$doc"

# A note at map (x, y) has its body's top left at (114 + 32x, 79 + 32y) in the window.
# Mover's body lies at (370, 239) to (466, 303): it is taken low in its body, away from its name,
# and moved left by 251 points in steps, so that its left edge ends at 119, 5 points right of
# Anchor's (10 points is the reach of the guides at this scale).
drag() { e2e_drag "$1" "$2" "$3" "$4" 10; }
e2e_settle
drag 418 290 167 290

if [[ "$run" == off ]]; then
  await 30 "the dropped note in the saved file" saved_and near Mover Xpos 0.15625
  near Mover Ypos 5 || fail "the drag moved Mover up or down: Ypos $(value_of Mover Ypos)"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: with the guides off the note stayed where it was dropped"
  exit 0
fi

await 30 "Mover's left edge on Anchor's in the saved file" saved_and near Mover Xpos 0
near Mover Ypos 5 || fail "the drag moved Mover up or down: Ypos $(value_of Mover Ypos)"
near Resizer Height 2.5 || fail "a drag changed another note"

# One undo takes the whole snapped gesture back.
xdotool key ctrl+z
await 30 "Mover back where it was in the saved file" saved_and near Mover Xpos 8

# Resizer's body lies at (162, 335) to (258, 415): a click low in it selects it, and its
# bottom-right handle, just outside that corner, is dragged 14 points down: nearly square, it is
# made square on release.
square() { [[ "$(value_of Resizer Height)" == "$(value_of Resizer Width)" ]] && ! near Resizer Height 2.5; }
xdotool mousemove --window "$window" 200 $((400 + bar)) click 1
sleep 0.5
drag 261 418 261 432
await 30 "Resizer made square in the saved file" saved_and square

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: a drag released near a neighbour's edge snapped onto it and was saved"
