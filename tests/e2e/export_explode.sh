#!/usr/bin/env bash
# Exporting and exploding as a person does, on a virtual X display:
#   rtf:     File ▸ Export ▸ Export as Rich Text… from the keyboard, Return confirms the sheet, a
#            path typed into the save dialog, Return: unrtf reads the file and finds every note's
#            name and text.
#   explode: a click selects "Splitme" (its text "a;b;c"), Note ▸ Explode… opens the popover,
#            Alt+D breaks at the delimiter, ";" typed: the popover counts "1 of 3 notes"; Return
#            explodes; Ctrl+S: the file holds three notes under "exploded notes".
#
# Usage: tests/e2e/export_explode.sh PATH/TO/plenthorn rtf|explode
#        (CTest runs them as e2e.export_rtf and e2e.explode)
set -euo pipefail
program=$1
run=$2
source "$(dirname "$0")/lib.sh"
e2e_need Xvfb xdotool python3 import
[[ "$run" != rtf ]] || e2e_need unrtf
e2e_begin "e2e.export_$run"
e2e_home

# Its root keeps the place that shows map point (0, 0) at (98, 46) of the map.
doc="$work/Export.plx"
{
  e2e_doc_open Export 16.265625 12.953125
  e2e_note_open 1001 Splitme 7 1 4 2
  printf '<text >a;b;c</text>\n</item>\n'
  e2e_note_open 1002 "Second note" 13 1 4 2
  printf '<text >words of the second note</text>\n</item>\n'
  e2e_doc_close 0.4 0
} >"$doc"

shot() { import -window root "$work/$1.png" 2>/dev/null || true; }
# More windows of the program than its document window: a sheet, a dialog, a menu or a popover.
another_window() { (($(e2e_windows_shown) > 1)); }

e2e_open "$program" "$doc"
e2e_settle

case "$run" in
rtf)
  out="$work/exported.rtf"
  # The menu bar from the keyboard: Alt, then File opens with Down; from the bottom up, Quit,
  # Document Settings, Built-in Templates, Share, Export; Right opens Export with its first item,
  # Up wraps to its last.
  xdotool key --window "$window" alt
  sleep 0.5
  xdotool key --window "$window" Down
  sleep 0.5
  xdotool key --window "$window" Up Up Up Up Up
  sleep 0.3
  xdotool key --window "$window" Right
  sleep 0.5
  xdotool key --window "$window" Up
  sleep 0.3
  shot 1-menu
  xdotool key --window "$window" Return
  await 20 "the export sheet" another_window
  sleep 0.5
  shot 2-sheet
  xdotool key Return
  sleep 1.5
  shot 3-panel
  xdotool key ctrl+a
  xdotool type --delay 30 "$out"
  xdotool key Return
  await 20 "the exported file" test -s "$out"
  text=$(unrtf --text "$out" 2>/dev/null)
  for expected in Splitme "a;b;c" "Second note" "words of the second note"; do
    grep -qF -- "$expected" <<<"$text" || fail "unrtf does not find \"$expected\" in the export"
  done
  echo "export_rtf: passed"
  ;;
explode)
  # "Splitme" at map (7, 1), four units wide and two high, where the pane shows it.
  xdotool mousemove --window "$window" 104 $((e2e_map_top + 110)) click 1
  sleep 0.8
  # The Note menu: Alt, Right to Edit, Right to Note, Down opens it; its Explode item, the
  # twenty-fourth line, lies 542 points down the screen.
  xdotool key --window "$window" alt
  sleep 0.4
  xdotool key --window "$window" Right Right Down
  sleep 0.6
  shot 1-note-menu
  xdotool mousemove 173 542 click 1
  await 20 "the explode popover" another_window
  sleep 0.5
  xdotool key alt+d
  sleep 0.3
  xdotool type --delay 80 ";"
  sleep 0.5
  shot 2-popover
  xdotool key Return
  sleep 1
  xdotool key --window "$window" ctrl+s
  exploded() {
    python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    if own.get("Name") == "exploded notes":
        kids = item.findall("item")
        sys.exit(0 if len(kids) == 3 else 1)
sys.exit(1)
PY
  }
  await 20 "three notes under \"exploded notes\" in the saved file" exploded
  echo "explode: passed"
  ;;
esac
