#!/usr/bin/env bash
# What the window offers around the map, used as a person uses it on a virtual X display. A
# document holds "first", "second" and "third", and
#   print:    Ctrl+P opens the print dialog, which prints to a PDF file in the home folder with
#             Return; the file's text (pdftotext) holds the three names.
#   font:     a click selects "first"; Shift+Ctrl+T opens the font dialog, where typing picks
#             "Liberation Serif" and Return chooses it; Ctrl+S: the file gives "first" that font,
#             the others none.
#   toolbar:  the toolbar's Views control shows the map's segment checked, the outline's and the
#             treemap's enabled and the other views' dimmed (a screenshot's pixels); a click on a
#             dimmed one changes nothing; View > Outline checks the outline's segment, and the
#             saved tab is an outline.
#   notemenu: a right click on "first" opens its menu, whose Delete (D) takes it away; a right
#             click on "second", Rename (R), typed text and Return rename it; Ctrl+S: the file
#             holds "third" and the new name only.
#
# Usage: tests/e2e/window_wiring.sh PATH/TO/plenthorn print|font|toolbar|notemenu
#   (CTest runs each as e2e.window_<run>.) Needs Xvfb and xdotool, pdftotext for print and
# ImageMagick for toolbar (scripts/deps). Whatever the run started is stopped when it ends.
# With PLX_E2E_SHOTS=FOLDER the toolbar run leaves its screenshot there.
set -euo pipefail

runs='print|font|toolbar|notemenu'
program=${1:?usage: $0 PATH/TO/plenthorn $runs}
run=${2:?usage: $0 PATH/TO/plenthorn $runs}
[[ "$run" =~ ^($runs)$ ]] || { echo "e2e.window: no run named $run"; exit 1; }
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.window_$run"
tools=(Xvfb xdotool python3)
[[ "$run" == print ]] && tools+=(pdftotext)
[[ "$run" == toolbar ]] && tools+=(import convert)
e2e_need "${tools[@]}"

doc="$work/Few.plx"
e2e_doc_three_notes Few >"$doc"

e2e_open "$program" "$doc"
# At the top left of the map (x, y) map units lie at (98 + 32x, 28 + 32y): "first" at (162, 92)
# to (290, 156), "second" at (354, 92) to (482, 156), "third" at (162, 252) to (290, 316).

# The attribute of the note of that name in the saved file; "-" when it holds none.
attribute_of() { e2e_attribute "$doc" "$1" "$2" -; }
# The names of the root's notes in the saved file, in order, one space between.
names() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot().find("item")
print(" ".join(i.findtext("attribute[@name='Name']") or "" for i in root.findall("item")))
PY
}
# Saves, then looks at the file.
saved_with_names() { xdotool key ctrl+s; sleep 0.3; [[ "$(names)" == "$1" ]]; }
# A window of the program's own besides the document's (a dialog or a menu) is up.
second_window() { (($(e2e_windows_shown) > 1)); }
no_second_window() { ! second_window; }
passed() {
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: $*"
  exit 0
}

if [[ "$run" == print ]]; then
  # With no printer installed, the dialog offers a PDF file named after the document in the home
  # folder; Return prints.
  pdf="$HOME/Few.pdf"
  xdotool key ctrl+p
  await 20 "the print dialog" second_window
  sleep 0.5
  xdotool key Return
  await 30 "the printed file" test -s "$pdf"
  await 10 "the dialog to close" no_second_window
  printed() {
    local text
    text=$(pdftotext "$pdf" - 2>/dev/null) || return 1
    [[ "$text" == *first* && "$text" == *second* && "$text" == *third* ]]
  }
  await 10 "the notes' names in the printed text" printed
  passed "printed the map to a PDF file whose text holds the notes' names"
fi

if [[ "$run" == font ]]; then
  [[ "$(attribute_of first NameFont)" == "-" ]] || fail "the generated document already sets a font"
  xdotool mousemove --window "$window" 240 $((140 + bar)) click 1
  xdotool key shift+ctrl+t
  await 20 "the font dialog" second_window
  sleep 0.5
  # The family list has the keys: typed letters pick the family that begins with them.
  xdotool type --delay 30 "Liberation Serif"
  sleep 0.5
  xdotool key Return
  await 10 "the font dialog to close" no_second_window
  # Without a window manager nothing gives the focus back when a dialog closes.
  timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus back"
  font_saved() { xdotool key ctrl+s; sleep 0.3; [[ "$(attribute_of first NameFont)" == "Liberation Serif" ]]; }
  await 25 "the font in the saved file" font_saved
  [[ "$(attribute_of second NameFont)" == "-" ]] || fail "second got a font too"
  passed "chose a font in the dialog; the saved file gives the selected note that font"
fi

if [[ "$run" == toolbar ]]; then
  # The segments of the Views control below the menu bar, in the window: map, outline, chart,
  # attribute browser, timeline, treemap (left and right edges; all from 25 to 42 down).
  segments=("7 43" "49 102" "108 152" "158 274" "280 340" "346 409")
  # The strip of the toolbar the segments lie in, as grey bytes, 420 wide and 18 high.
  look() {
    import -window "$window" "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -crop 420x18+0+25 +repage -colorspace gray -depth 8 \
      "gray:$work/strip.raw"
  }
  # Whether one segment alone is checked, the one given, and the enabled ones are those given.
  # A segment's background near its top left corner is darker when it is checked than when it
  # is raised or dimmed; an enabled one's text is dark, a dimmed one's grey.
  shows() {  # checked-index enabled-flags
    look || return 1
    python3 - "$1" "$2" "$work/strip.raw" "${segments[@]}" <<'PY'
import sys
want_checked, want_enabled, raw = sys.argv[1], sys.argv[2], open(sys.argv[3], "rb").read()
width, height = 420, 18
checked, enabled = [], ""
for i, segment in enumerate(sys.argv[4:]):
    left, right = map(int, segment.split())
    if raw[2 * width + left + 4] < 235:
        checked.append(str(i))
    dark = sum(1 for y in range(height) for x in range(left, right) if raw[y * width + x] < 89)
    enabled += "1" if dark > 15 else "0"
sys.exit(0 if (checked, enabled) == ([want_checked], want_enabled) else 1)
PY
  }
  await 20 "the map checked, every view enabled" shows 0 111111
  [[ -z "${PLX_E2E_SHOTS:-}" ]] || cp "$work/shot.png" "$PLX_E2E_SHOTS/toolbar.png"
  view_type() {
    python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
tab = next((t for t in tree.parse(sys.argv[1]).getroot().iter("tab") if t.get("selected") == "1"), None)
print(tab.get("viewType") if tab is not None else "?")
PY
  }
  saved_as() { xdotool key ctrl+s; sleep 0.3; [[ "$(view_type)" == "$1" ]]; }
  await 20 "the map saved" saved_as 0
  # The attribute browser's segment shows the browser.
  xdotool mousemove --window "$window" 215 33 click 1
  await 20 "the attribute browser checked" shows 3 111111
  await 20 "the attribute browser saved" saved_as 3
  # View > Outline (the menu's second item): the outline's segment is checked.
  xdotool mousemove --window "$window" 202 8 click 1
  await 20 "the View menu" second_window
  xdotool key Down Down Return
  await 20 "the outline checked" shows 1 111111
  await 20 "the outline saved" saved_as 1
  passed "the Views control showed the view shown, the attribute browser among them"
fi

if [[ "$run" == notemenu ]]; then
  # The menu is a window of the program's own.
  xdotool mousemove --window "$window" 220 $((140 + bar)) click 3
  await 20 "first's menu" second_window
  xdotool key d
  await 25 "first deleted" saved_with_names "second third"
  xdotool mousemove --window "$window" 420 $((140 + bar)) click 3
  await 20 "second's menu" second_window
  xdotool key r
  sleep 1
  xdotool type --delay 60 Renamed
  xdotool key Return
  await 25 "second renamed" saved_with_names "Renamed third"
  passed "deleted one note and renamed another from their contextual menus"
fi
