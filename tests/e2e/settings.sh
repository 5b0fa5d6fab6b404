#!/usr/bin/env bash
# The document's settings window, as a person works it, on a virtual X display: the program opens
# a small document with a colour scheme "Dusk" (a map background of #203040) in the user's own
# "color schemes" folder. File > Document Settings (Ctrl+,) opens the settings window; its last
# toolbar item shows the colour schemes, where Dusk is listed after the built-in schemes; Dusk
# selected and Apply pressed, Ctrl+S in the settings window saves the document, whose file then
# holds "MapBackgroundColorString" #203040.
#
# Usage: tests/e2e/settings.sh PATH/TO/plenthorn   (CTest runs it as e2e.settings)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
# Needs Xvfb, xdotool and python3, and ImageMagick for the screenshots. Every wait polls with a
# time-out; whatever the run started is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin settings
tools=(Xvfb xdotool python3)
[[ -n "$shots" ]] && tools+=(import)
e2e_need "${tools[@]}"

doc="$work/Evening.plx"
{
  printf '<?xml version="1.0" encoding="UTF-8" ?>\n<plenthorn version="2" >\n<item ID="1000" >\n'
  printf '<attribute name="Name" >Evening</attribute>\n'
  printf '<item ID="1001" >\n<attribute name="Name" >Alpha</attribute>\n</item>\n</item>\n'
  printf '</plenthorn>\n'
} >"$doc"

shot() { [[ -z "$shots" ]] || import -window root "$shots/settings-$1.png"; }
background() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
found = tree.parse(sys.argv[1]).getroot().find(".//MapBackgroundColorString")
print("" if found is None or found.text is None else found.text.strip())
PY
}
background_is() { [[ "$(background)" == "$1" ]]; }
saved_with_dusk() {
  xdotool key ctrl+s
  sleep 0.5
  background_is "#203040"
}

e2e_home
mkdir -p "$work/support/color schemes/Dusk"
cat >"$work/support/color schemes/Dusk/Dusk.plc" <<'PLC'
<?xml version="1.0" encoding="UTF-8" ?>
<colorScheme>
<description>A dark evening blue.</description>
<color name="dusk" color="#203040" />
<mapbackgroundcolor>#203040</mapbackgroundcolor>
</colorScheme>
PLC
e2e_open "$program" "$doc"
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
background_is "#203040" && fail "the document had the scheme's background before it was applied"

xdotool key ctrl+comma
sleep 2
settings=$(e2e_find_window 30 "^Evening\.plx Settings$") || true
[[ -n "$settings" ]] || fail "the settings window did not show"
timeout 20 xdotool windowfocus --sync "$settings" || fail "the settings window did not take the focus"
sleep 0.5
shot opened
# The toolbar's items are 110 points wide each, the colour schemes the sixth. Below the toolbar
# the list of schemes lies at the pane's left, 14 points to a row from 45 down: Standard, then
# Dusk; Apply at the pane's bottom right.
xdotool mousemove --window "$settings" $((110 * 5 + 55)) 14 click 1
sleep 0.5
xdotool mousemove --window "$settings" 40 59 click 1
sleep 0.5
shot chosen
xdotool mousemove --window "$settings" 424 304 click 1
sleep 0.5
shot applied
await 30 "the scheme's background in the saved file" saved_with_dusk
echo "settings: passed"
