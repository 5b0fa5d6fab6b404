#!/usr/bin/env bash
# The attribute widgets in the program's window, on a generated document with a prototype "Task"
# and a note "first":
#   badge: a right click on "first" opens its menu, whose Prototype submenu gives it "Task"; a
#          click on its badge corner opens the badge picker, the arrow keys pick a badge and
#          Return closes it; Ctrl+S: the file gives "first" the prototype and the badge; Ctrl+Z
#          and Ctrl+S: the badge is gone, the prototype stays.
#   colour: a right click on the empty map opens the background's menu, whose last item, Edit
#          Background, opens the background editor; its colour pop-up gives the map a named colour;
#          Ctrl+S: the file gives the map's note that MapBackgroundColor; Escape, Ctrl+Z and
#          Ctrl+S: it is gone.
#
# Usage: tests/e2e/attribute_widgets.sh PATH/TO/plenthorn badge|colour
#   (CTest runs it as e2e.widgets_badge.) Needs Xvfb, xdotool and python3. Whatever the run
# started is stopped when it ends.
set -euo pipefail

runs='badge|colour'
program=${1:?usage: $0 PATH/TO/plenthorn $runs}
run=${2:?usage: $0 PATH/TO/plenthorn $runs}
[[ "$run" =~ ^($runs)$ ]] || { echo "e2e.widgets: no run named $run"; exit 1; }
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.widgets_$run"
e2e_need Xvfb xdotool python3

# "first" at (2, 2), 4 by 2 map units; the prototype "Task" at (8, 2).
doc="$work/Badges.plx"
{
  # The place that shows map point (0, 0) at (98, 28) of the map beside the text pane.
  e2e_doc_open Badges 3.6953125 11.171875
  e2e_note 1001 first 2 2 4 2
  e2e_note 1002 Task 8 2 4 2 IsPrototype true
  e2e_doc_close
} >"$doc"

e2e_open "$program" "$doc"
# At the top left of the map (x, y) map units lie at (98 + 32x, 28 + 32y): "first" covers (162,
# 92) to (290, 156); its badge corner is the 16 by 16 square at its top right.

attribute_of() { e2e_attribute "$doc" "$1" "$2" -; }
saved_with() {  # note attribute expected
  xdotool key ctrl+s
  sleep 0.3
  [[ "$(attribute_of "$1" "$2")" == "$3" ]]
}
# The prototype "first" names in the saved file (its item's "proto"); "-" for none.
prototype_of_first() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    if any(a.get("name") == "Name" and a.text == "first" for a in item.findall("attribute")):
        print(item.get("proto", "-"))
PY
}
saved_with_prototype() {
  xdotool key ctrl+s
  sleep 0.3
  [[ "$(prototype_of_first)" == "$1" ]]
}
second_window() { (($(e2e_windows_shown) > 1)); }
no_second_window() { ! second_window; }
# With PLX_E2E_SHOTS=FOLDER the run leaves screenshots there.
shot() { [[ -n "${PLX_E2E_SHOTS:-}" ]] && import -window root "$PLX_E2E_SHOTS/$1.png" || true; }
passed() {
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: $*"
  exit 0
}

if [[ "$run" == badge ]]; then
  # The note's menu, its Prototype submenu ("none", a separator, "Task"), and Task.
  xdotool mousemove --window "$window" 220 $((140 + bar)) click 3
  await 20 "first's menu" second_window
  xdotool key p
  sleep 0.5
  xdotool key Down
  sleep 0.3
  xdotool key Return
  await 25 "the prototype in the saved file" saved_with_prototype Task

  # The badge corner of the selected note opens the picker on the built-in badges; the first
  # arrow key marks "(none)", the second the first badge.
  xdotool mousemove --window "$window" 240 $((120 + bar)) click 1
  sleep 0.3
  xdotool mousemove --window "$window" 281 $((101 + bar)) click 1
  await 20 "the badge picker" second_window
  sleep 0.5
  xdotool key Right
  sleep 0.3
  xdotool key Right
  sleep 0.3
  xdotool key Return
  await 10 "the picker to close" no_second_window
  badge_saved() {
    xdotool key ctrl+s
    sleep 0.3
    local badge
    badge=$(attribute_of first Badge)
    [[ "$badge" != "-" && -n "$badge" ]]
  }
  await 25 "the badge in the saved file" badge_saved
  badge=$(attribute_of first Badge)
  [[ -f "$(dirname "$0")/../../resources/badges/$badge.png" ]] ||
    fail "the badge $badge is none of the built-in ones"
  [[ "$(prototype_of_first)" == Task ]] || fail "the prototype went"

  xdotool key ctrl+z
  sleep 0.3
  await 25 "the badge gone from the saved file" saved_with first Badge -
  [[ "$(prototype_of_first)" == Task ]] || fail "Undo took the prototype too"
  passed "gave a note a prototype from its menu and a badge from the picker; Undo took the badge"
fi

if [[ "$run" == colour ]]; then
  # The background's menu, headed by the point clicked, well away from the notes.
  xdotool mousemove --window "$window" 300 $((300 + bar)) click 3
  await 20 "the map's menu" second_window
  sleep 0.5
  # Its last item, Edit Background.
  xdotool key Up
  sleep 0.3
  xdotool key Return
  await 20 "the background editor" second_window
  sleep 0.5
  shot 1-editor
  # The colour pop-up has the keyboard when the editor opens; its list runs "normal", "custom",
  # a separator, then the document's colours by name. The map's default colour is no named one
  # and shows as "custom": one step down passes the separator to the first named colour.
  xdotool key Down
  sleep 0.3
  shot 2-chosen
  colour_saved() {
    xdotool key ctrl+s
    sleep 0.3
    local colour
    colour=$(attribute_of Badges MapBackgroundColor)
    [[ "$colour" != "-" && -n "$colour" && "$colour" != custom ]]
  }
  # The editor keeps the keyboard: Ctrl+S reaches the window once it has closed.
  xdotool key Escape
  await 10 "the editor to close" no_second_window
  await 25 "the colour in the saved file" colour_saved
  colour=$(attribute_of Badges MapBackgroundColor)

  xdotool key ctrl+z
  sleep 0.3
  await 25 "the colour gone from the saved file" saved_with Badges MapBackgroundColor -
  passed "gave the map the background colour $colour from the editor's pop-up; Undo took it back"
fi
