#!/usr/bin/env bash
# The treemap as a person uses it, on a virtual X display: the program opens a document whose
# container holds "Alpha" (with two notes inside), "Beta" and "Gamma", each with a "Width";
#   - the toolbar's Treemap button shows the container as a treemap;
#   - the tab's settings widget opens the treemap's settings, where "$Width" typed as the size
#     expression with Return resizes the rectangles (Beta then takes the middle band, where
#     Alpha lay before);
#   - Escape closes the settings; a click in the middle band selects Beta;
#   - Ctrl+S saves.
# The tab read back from the file is a treemap with the size expression and Beta selected.
#
# Usage: tests/e2e/treemap_view.sh PATH/TO/plenthorn   (CTest runs it as e2e.treemap)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin treemap
tools=(Xvfb xdotool python3)
[[ -n "$shots" ]] && tools+=(import)
e2e_need "${tools[@]}"

doc="$work/Treemap.plx"
note() {  # id name width
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="Width" >%s</attribute>\n' "$3"
}
{
  e2e_doc_open Things
  note 1001 Alpha 1
  note 1011 Inner 1
  printf '</item>\n'
  note 1012 Other 1
  printf '</item>\n</item>\n'
  note 1002 Beta 6
  printf '</item>\n'
  note 1003 Gamma 1
  printf '</item>\n'
  # The window fills the display with the view alone in it (no text pane beside it).
  e2e_doc_close 0 0
} >"$doc"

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
    print(f"{key}\t{value.strip()}")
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
shot() { [[ -z "$shots" ]] || import -window root "$shots/treemap-$1.png"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
second_window() { (($(e2e_windows_shown) > 1)); }
no_second_window() { ! second_window; }

e2e_open "$program" "$doc"
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
shot 0-map

# The toolbar's view buttons, under the menu bar: the sixth, Treemap.
click 377 33
await 30 "the treemap in the saved file" saved_and is viewType 5
shot 1-treemap

# The tab's settings widget: 30 points into the tab (whose body starts 27 points in), 2 below
# the tab bar's top (48 points down the window), 10 points square.
click 62 55
await 20 "the treemap's settings" second_window
sleep 0.5
shot 2-settings
# The size field has the keyboard; Return takes the expression, Escape closes the settings (which
# keep the keyboard while they show).
xdotool type --delay 40 '$Width'
xdotool key Return
sleep 0.5
shot 3-sized
xdotool key Escape
await 20 "the settings closed" no_second_window
sleep 0.5
await 30 "the size expression in the saved file" saved_and is treemapExpression '$Width'

# Weighed by Width (Alpha 3 with its notes, Beta 6, Gamma 1 of 10), the container's rectangle
# is cut into three bands: Beta's runs from 30% to 90% of the height below the title strip. A
# point 320 down the pane lies in it (where Alpha's band lay when every note weighed 1).
click 512 $((e2e_map_top + 320))
await 30 "Beta selected in the saved file" saved_and is selection 1002
shot 4-selected
is viewType 5 || fail "the tab is of view type ${tab[viewType]-none}, not the treemap"
is treemapExpression '$Width' || fail "the tab's size expression is ${tab[treemapExpression]-none}"

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: treemap shown, sized by an expression from its settings, a rectangle selected, saved"
