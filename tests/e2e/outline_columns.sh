#!/usr/bin/env bash
# The outline's attribute columns, as a person works them, on a virtual X display: the program
# opens a small document ("Alpha" holding "Inner", then "Beta" and "Gamma") on its map, and the
# toolbar's Outline button shows the container as rows. Then, by the run asked for:
#   header:  View > Columns shows the column header above the rows; the header's add box appends a
#            column, a click on its title opens the column editor, and "Checked" typed there with
#            Return names the column; the column's divider dragged to the right widens it; the
#            header's close box hides the columns again.
#   session: a click on Alpha's triangle opens it; Beta dragged onto the lower half of Gamma's row
#            moves below it; the columns are shown, added and named "Checked" as above; Gamma
#            selected, a click in its Checked cell checks it, and the column is widened; Ctrl+Z
#            takes back the check alone, a second click checks it again; Beta selected, View >
#            Edit Next Column checks its cell.
# Ctrl+S after each step saves, and the file read back holds what the step left: the tab's view
# type, whether columns show, its column string and open notes, the order of the notes, and
# their Checked.
#
# Usage: tests/e2e/outline_columns.sh PATH/TO/plenthorn [header|session]
#   (CTest runs them as e2e.outline_columns and e2e.outline_session)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
# Needs Xvfb, xdotool, python3 and ImageMagick. Every wait polls with a time-out; whatever the
# run started is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn [header|session]}
run=${2:-header}
[[ "$run" == header || "$run" == session ]] || { echo "outline_columns: no run $run"; exit 1; }
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin "outline_$run"
e2e_need Xvfb xdotool python3 import

doc="$work/Outline.plx"
open_note() {  # id name x
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="Xpos" >%s</attribute>\n<attribute name="Ypos" >0</attribute>\n' "$3"
}
{
  e2e_doc_open Outline
  open_note 1001 Alpha 0
  open_note 1011 Inner 0
  printf '</item>\n</item>\n'
  open_note 1002 Beta 5
  printf '</item>\n'
  open_note 1003 Gamma 10
  printf '</item>\n'
  # The window fills the display with the view alone in it (no text pane beside it).
  e2e_doc_close 0 0
} >"$doc"

# What the saved file says, read into $state (name, then value): the selected tab's settings
# ("tab NAME", white space folded), the order of the container's notes ("order") and each note's
# Checked ("checked NAME").
declare -A state=()
read_state() {
  local key value
  state=()
  while IFS=$'\t' read -r key value; do
    state[$key]=$value
  done < <(python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
tab = next((t for t in root.iter("tab") if t.get("selected") == "1"), None)
for key, value in (tab.attrib.items() if tab is not None else []):
    print(f"tab {key}\t{' '.join(value.split())}")
def name(item):
    return next((a.text for a in item.findall("attribute") if a.get("name") == "Name"), "")
top = next(i for i in root.iter("item") if i.get("ID") == "1000")
print("order\t" + " ".join(name(i) for i in top.findall("item")))
for item in top.iter("item"):
    print(f"checked {name(item)}\t" + next((a.text or "" for a in item.findall("attribute")
                                            if a.get("name") == "Checked"), "false"))
PY
  )
}
is() { [[ "${state[$1]-none}" == "$2" ]]; }
saved_and() {
  xdotool key ctrl+s
  sleep 0.3
  read_state
  "$@"
}
shot() { [[ -z "$shots" ]] || import -window root "$shots/outline-$run-$1.png"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Rows are 23 points apart, the first centred 22 points below the pane's top, or below the column
# header ($top high) when it shows.
top=0
row() { echo $((e2e_map_top + top + 22 + 23 * $1)); }

# View (the menu bar's fifth title) > Columns, the first item of its fourth group. The header then
# lies directly above the rows, at the pane's top (76 points down the window), 24 high: its add box
# at (24, 6) to (36, 18) of it. The new column's title stands over it, 12 points right of the name
# column's 200: a click opens the editor below it, with the attribute's name selected, so what is
# typed replaces it.
header_picture() { e2e_picture "1024x24+0+$e2e_map_top"; }
show_and_add_checked() {
  local before
  before=$(header_picture) || before=""
  e2e_menu_item 202 237 299
  await 30 "the columns shown in the saved file" saved_and is "tab showColumns" 1
  # The setting is saved before the pane lays out its header: the header's add box is clicked
  # once the header shows and the pane holds still.
  header_shown() { local now; now=$(header_picture) && [[ "$now" != "$before" ]]; }
  await 20 "the column header on the screen" header_shown
  e2e_settle
  top=24
  shot columns
  click 30 88
  await 30 "the added column in the saved file" saved_and is "tab columnString" "_(200);Attribute(100;);"
  shot added
  click 262 90
  sleep 1
  shot editor
  xdotool type --delay 40 Checked
  xdotool key Return
  await 30 "the named column in the saved file" saved_and is "tab columnString" "_(200);Checked(100;2);"
  shot named
}

# The column's divider, at its right edge (312), dragged 60 points to the right.
widen_checked() {
  xdotool mousemove --window "$window" 312 88 mousedown 1
  sleep 0.2
  for x in 320 335 350 365 372; do
    xdotool mousemove --window "$window" "$x" 88
    sleep 0.08
  done
  sleep 0.2
  xdotool mouseup 1
  await 30 "the widened column in the saved file" saved_and is "tab columnString" "_(200);Checked(160;2);"
  shot widened
}

e2e_open "$program" "$doc"
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
shot map

# The toolbar's view buttons, under the menu bar: Map, then Outline.
click 75 33
await 30 "the outline in the saved file" saved_and is "tab viewType" 1
is "tab showColumns" 0 || fail "the outline came with its columns shown"
shot outline

if [[ "$run" == header ]]; then
  show_and_add_checked
  widen_checked
  # The close box, at the header's left end, hides the columns; the column string stays.
  click 12 88
  await 30 "the columns hidden in the saved file" saved_and is "tab showColumns" 0
  is "tab columnString" "_(200);Checked(160;2);" ||
    fail "hiding the columns changed ${state[tab columnString]-none}"
  shot hidden
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: outline shown, columns shown, added, named, widened, hidden and saved"
  exit 0
fi

# Alpha's triangle, 18 points in.
click 18 "$(row 0)"
await 30 "Alpha open in the saved file" saved_and is "tab expanded" 1001
shot open

# Alpha, Inner, Beta, Gamma: Beta's title pressed and dragged to the lower half of Gamma's row,
# left of where a drop would put it inside Gamma, once the rows have moved to make room for Inner.
e2e_settle
bar=0
e2e_drag 120 "$(row 2)" 40 $(($(row 3) + 5)) 10
await 30 "Beta below Gamma in the saved file" saved_and is order "Alpha Gamma Beta"
shot moved

show_and_add_checked
# Rows: Alpha, Inner, Gamma, Beta. Gamma selected by its title, then its Checked cell clicked.
click 120 "$(row 2)"
sleep 0.5
click 260 "$(row 2)"
await 30 "Gamma checked in the saved file" saved_and is "checked Gamma" true
shot checked
widen_checked

# Ctrl+Z takes back the check, one step; the width and the move stay.
xdotool key ctrl+z
await 30 "the check taken back in the saved file" saved_and is "checked Gamma" false
is "tab columnString" "_(200);Checked(160;2);" ||
  fail "undo changed the columns: ${state[tab columnString]-none}"
is order "Alpha Gamma Beta" || fail "undo changed the order: ${state[order]-none}"

# Checked again, inside the wider column.
click 290 "$(row 2)"
await 30 "Gamma checked again in the saved file" saved_and is "checked Gamma" true
shot saved

# View > Edit Next Column, the item below Columns, clicks the selected row's first cell: Beta,
# selected by its title, is checked.
click 120 "$(row 3)"
sleep 0.5
e2e_menu_item 202 237 322
await 30 "Beta checked from the menu in the saved file" saved_and is "checked Beta" true
is "checked Gamma" true || fail "the menu's click reached Gamma"
is order "Alpha Gamma Beta" || fail "the saved order is ${state[order]-none}"
is "tab expanded" 1001 || fail "the saved tab keeps ${state[tab expanded]-none} open"
is "tab viewType" 1 || fail "the saved tab is of view type ${state[tab viewType]-none}"
is "tab showColumns" 1 || fail "the saved tab hides its columns"
is "tab columnString" "_(200);Checked(160;2);" ||
  fail "the saved columns are ${state[tab columnString]-none}"

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: outline opened, a row moved, a column added, checked, widened, undone, checked, saved"
