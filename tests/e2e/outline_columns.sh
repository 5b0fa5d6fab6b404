#!/usr/bin/env bash
# The outline's attribute columns, as a person works them, on a virtual X display: the program
# opens a small document ("Alpha" holding "Inner", then "Beta" and "Gamma") on its map, and then:
#   - the toolbar's Outline button shows the container as rows;
#   - View > Columns shows the column header above them;
#   - the header's add box appends a column, a click on its title opens the column editor, and
#     "Checked" typed there with Return names the column;
#   - the column's divider dragged to the right widens it;
#   - the header's close box hides the columns again.
# Ctrl+S after each step saves, and the tab read back from the file holds the view type, whether
# columns show, and the column string the step left.
#
# Usage: tests/e2e/outline_columns.sh PATH/TO/plenthorn   (CTest runs it as e2e.outline_columns)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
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

doc="$work/Outline.plx"
open_note() {  # id name x
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="Xpos" >%s</attribute>\n<attribute name="Ypos" >0</attribute>\n' "$3"
}
{
  printf '<?xml version="1.0" encoding="UTF-8" ?>\n<plenthorn version="2" >\n<item ID="1000" >\n'
  printf '<attribute name="Name" >Outline</attribute>\n'
  open_note 1001 Alpha 0
  open_note 1011 Inner 0
  printf '</item>\n</item>\n'
  open_note 1002 Beta 5
  printf '</item>\n'
  open_note 1003 Gamma 10
  printf '</item>\n</item>\n'
  # The window fills the display with the view alone in it (no text pane beside it).
  printf '<windows >\n<window bounds="Rect[ 0 0 1024 768]" ruler="0" >\n<tabs >\n'
  printf '<tab ID="1000" scale="32" scrollX="0" scrollY="0" selected="1" splitRatio="0" viewType="0" />\n'
  printf '</tabs>\n</window>\n</windows>\n</plenthorn>\n'
} >"$doc"

# The selected tab's settings in the saved file, read into $tab (name, then value).
declare -A tab=()
read_tab() {
  local key value
  tab=()
  while IFS=$'\t' read -r key value; do
    tab[$key]=$value
  done < <(python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
selected = next((t for t in root.iter("tab") if t.get("selected") == "1"), None)
for key, value in (selected.attrib.items() if selected is not None else []):
    print(f"{key}\t{value}")
PY
  )
}
is() { [[ "${tab[$1]-none}" == "$2" ]]; }
saved_and() {
  xdotool key ctrl+s
  sleep 0.3
  read_tab
  "$@"
}
shot() { [[ -z "$shots" ]] || import -window root "$shots/outline-$1.png"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

e2e_home
e2e_display
e2e_start "$program" "$doc"
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
shot 0-map

# The toolbar's view buttons, under the menu bar: Map, then Outline.
click 75 33
await 30 "the outline in the saved file" saved_and is viewType 1
is showColumns 0 || fail "the outline came with its columns shown"
shot 1-outline

# View (the menu bar's fifth title) > Columns, the first item of its fourth group.
click 202 8
sleep 0.5
click 237 299
await 30 "the columns shown in the saved file" saved_and is showColumns 1
shot 2-columns

# The header lies directly above the rows, at the pane's top (76 points down the window), 24 high:
# its add box at (24, 6) to (36, 18) of it.
click 30 88
await 30 "the added column in the saved file" saved_and is columnString "_(200);Attribute(100;);"
shot 3-added

# The new column's title stands over it, 12 points right of the name column's 200: a click opens
# the editor below it, with the attribute's name selected, so what is typed replaces it.
click 262 90
sleep 1
shot 4-editor
xdotool type --delay 40 Checked
xdotool key Return
await 30 "the named column in the saved file" saved_and is columnString "_(200);Checked(100;2);"
shot 5-named

# The column's divider, at its right edge (312), dragged 60 points to the right.
xdotool mousemove --window "$window" 312 88 mousedown 1
sleep 0.2
for x in 320 335 350 365 372; do
  xdotool mousemove --window "$window" "$x" 88
  sleep 0.08
done
sleep 0.2
xdotool mouseup 1
await 30 "the widened column in the saved file" saved_and is columnString "_(200);Checked(160;2);"
shot 6-widened

# The close box, at the header's left end, hides the columns; the column string stays.
click 12 88
await 30 "the columns hidden in the saved file" saved_and is showColumns 0
is columnString "_(200);Checked(160;2);" || fail "hiding the columns changed ${tab[columnString]-none}"
shot 7-hidden

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: outline shown, columns shown, added, named, widened, hidden and saved"
