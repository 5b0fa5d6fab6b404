#!/usr/bin/env bash
# Finding notes from the find bar, as a person does it on a virtual X display. A document holds
# "alpha one" and "Beta" (whose text holds "alpha") on its map and a container "Box" holding
# "alpha inner", which the map cannot show. Ctrl+F shows the find bar with the keys in its field;
# "alpha" and Return open the find popover: "alpha one" and "Beta" under the first heading,
# "alpha inner" under the second. A click on "alpha one" selects it on the map; Escape closes the
# popover; Ctrl+S: the saved tab's selection is the ID of "alpha one" and the file's "searches"
# element holds "alpha".
#
# Usage: tests/e2e/find.sh PATH/TO/plenthorn   (CTest runs it as e2e.find.)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot after each step there. Needs Xvfb,
# xdotool and python3, and ImageMagick for the screenshots. Whatever the run started is stopped
# when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.find"
tools=(Xvfb xdotool python3)
[[ -n "$shots" ]] && tools+=(import)
e2e_need "${tools[@]}"

doc="$work/Find.plx"
note() { e2e_note_open "$1" "$2" "$3" "$4" 4 2; }  # id name x y
{
  e2e_doc_open Find
  note 1001 "alpha one" 2 2
  printf '</item>\n'
  note 1002 Beta 8 2
  printf '<text >the alpha of it</text>\n</item>\n'
  note 1003 Box 2 7
  note 1004 "alpha inner" 0 0
  printf '</item>\n</item>\n'
  # The window fills the display with the view alone in it (no text pane beside it).
  e2e_doc_close 0 0
} >"$doc"

shot() { [[ -z "$shots" ]] || import -window root "$shots/find-$1.png"; }

# What the saved file says: the selected tab's selection, and the saved searches.
saved_selection() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
tab = next((t for t in root.iter("tab") if t.get("selected") == "1"), None)
print(" ".join((tab.get("selection") or "").split()) if tab is not None else "")
PY
}
saved_searches() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
print("|".join(s.text or "" for s in root.iter("search")))
PY
}
selection_is() { xdotool key ctrl+s; sleep 0.3; [[ "$(saved_selection)" == "$1" ]]; }

# The popover: the program's one visible window other than the document window.
popover=""
find_popover() {
  local each
  popover=""
  for each in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [[ "$each" != "$window" ]] && popover=$each
  done
  [[ -n "$popover" ]]
}
popover_gone() { ! find_popover; }

e2e_open "$program" "$doc"
e2e_settle
shot start

xdotool key ctrl+f
sleep 0.5
xdotool type --delay 40 alpha
xdotool key Return
await 20 "the find popover" find_popover
sleep 0.5
shot popover

# The popover's rows: its search field and check boxes above the table, which starts 68 points
# down the popover; its rows are 22 high: the first heading, "alpha one", "Beta", the second
# heading, "alpha inner".
rows_top=68
xdotool mousemove --window "$popover" 60 $((rows_top + 22 + 11)) click 1
sleep 0.5
shot chosen

# The keys are still the popover's table's: Escape closes it.
xdotool key Escape
await 20 "the popover closed" popover_gone
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus back"
await 30 "alpha one selected in the saved file" selection_is 1001
[[ "$(saved_searches)" == alpha ]] || fail "the saved searches are '$(saved_searches)', not alpha"
shot saved
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: found from the find bar, chosen on the map, closed and the search saved"
