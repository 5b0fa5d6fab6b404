#!/usr/bin/env bash
# The program as a person uses it, on a virtual X display: it opens a document of 3,000 notes,
# the wheel scrolls far down and across and back, and then
#   save:    Ctrl+S writes the file, which the program's writer now heads;
#   rename:  a click selects a note, a double click edits its name, typed text and Return rename
#            it, Ctrl+S saves; the file holds the new name. Ctrl+Z and Ctrl+S again: the old name
#            is back after one undo step.
# Or it opens a document of nested containers and
#   breadcrumbs: double clicks open a child of the root and then its child; Ctrl, Alt and Meta
#            are held and let go (the quick zoom-out and back); a click on the breadcrumb bar's
#            first tab shows the root again; Ctrl+S: the file holds the scroll position the
#            grandchild kept when it was left.
# Or it opens a document without notes and
#   hints:   the first-use hints show over the map (the headline's sketch colour in a screenshot
#            of the window); a click on the map, which the hints let through, and Return make a
#            note, and the hints go (PLX_E2E_SHOTS=folder keeps the two screenshots).
#   create:  a click on the empty map and typed letters make a note of that name; Return makes a
#            note whose name is being edited: typed text and Return name it; Ctrl+S saves. Ctrl+Z
#            twice: the name, then the note, are gone after saving again.
#
# Usage: tests/e2e/map_window.sh PATH/TO/plenthorn save|rename|breadcrumbs|hints|create
#   (CTest runs them as e2e.save, e2e.rename, e2e.breadcrumbs, e2e.hints and e2e.create)
# Needs Xvfb and xdotool, and ImageMagick for the screenshots (scripts/deps). Every wait polls with a time-out, all of them together
# shorter than CTest's; whatever the run started (the display, the program) is stopped when it
# ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn save|rename|breadcrumbs|hints|create}
run=${2:?usage: $0 PATH/TO/plenthorn save|rename|breadcrumbs|hints|create}
[[ "$run" == save || "$run" == rename || "$run" == breadcrumbs || "$run" == hints ||
  "$run" == create ]] ||
  { echo "e2e: no run named $run"; exit 1; }
tools=(Xvfb xdotool)
[[ "$run" == hints ]] && tools+=(import convert)
source "$(dirname "$0")/lib.sh"
e2e_begin e2e
e2e_need "${tools[@]}"

# --- The document: 60 notes a row, 4 by 2 map units each, 5 apart across and 3 down. ---
doc="$work/Big.plx"
[[ "$run" == breadcrumbs ]] && doc="$work/Nest.plx"
[[ "$run" == hints || "$run" == create ]] && doc="$work/Empty.plx"
[[ "$run" == breadcrumbs || "$run" == hints || "$run" == create ]] || awk 'BEGIN {
  print "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"
  print "<plenthorn version=\"2\" >"
  print "<item ID=\"1000\" >"
  print "<attribute name=\"Name\" >Big</attribute>"
  for (i = 0; i < 3000; i++) {
    print "<item ID=\"" 1001 + i "\" >"
    print "<attribute name=\"Name\" >Note " i "</attribute>"
    print "<attribute name=\"Xpos\" >" (i % 60) * 5 "</attribute>"
    print "<attribute name=\"Ypos\" >" int(i / 60) * 3 "</attribute>"
    print "<attribute name=\"Width\" >4</attribute>"
    print "<attribute name=\"Height\" >2</attribute>"
    print "</item>"
  }
  print "</item>"
  print "</plenthorn>"
}' >"$doc"

# --- Or: "Child" (a container 10 by 8 map units at the top left) holds "Grandchild", which
# holds "Leaf"; "Other" lies beside "Child". A "Far" note in each container lets its map
# scroll. ---
nested_note() {  # id name x y width height, then the inner items on standard input
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="%s" >%s</attribute>\n' Xpos "$3" Ypos "$4" Width "$5" Height "$6"
  cat
  printf '</item>\n'
}
far_note() { nested_note "$1" Far 40 40 4 2 </dev/null; }
if [[ "$run" == breadcrumbs ]]; then
  {
    printf '<?xml version="1.0" encoding="UTF-8" ?>\n<plenthorn version="2" >\n<item ID="1000" >\n'
    printf '<attribute name="Name" >Nest</attribute>\n'
    nested_note 1001 Child 0 0 10 8 < <(
      nested_note 1002 Grandchild 0 0 10 8 < <(
        nested_note 1003 Leaf 0 0 4 2 </dev/null
        far_note 1004)
      far_note 1005)
    nested_note 1006 Other 14 0 4 2 </dev/null
    far_note 1007
    printf '</item>\n</plenthorn>\n'
  } >"$doc"
fi

# --- Or: a document whose root has no notes. ---
if [[ "$run" == hints || "$run" == create ]]; then
  cat >"$doc" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="1000" >
<attribute name="Name" >Empty</attribute>
</item>
</plenthorn>
XML
fi

e2e_home

e2e_display

e2e_start "$program" "$doc"

if [[ "$run" == hints ]]; then
  # How many pixels of the window's screenshot are near the sketch colour of the headline.
  sketched() {
    import -window "$window" "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -fuzz 12% -fill white +opaque '#c05000' \
      -fill black -opaque '#c05000' -format '%[fx:int((1-mean)*w*h+0.5)]' info:
  }
  shows_hints() { (($(sketched || echo 0) > 40)); }
  no_hints() { (($(sketched || echo 999) < 5)); }
  keep_shot() { [[ -z "${PLX_E2E_SHOTS:-}" ]] || cp "$work/shot.png" "$PLX_E2E_SHOTS/$1.png"; }

  await 40 "the hints over the empty map" shows_hints
  keep_shot hints_shown
  # The click reaches the map through the hints, and the map keeps the keys: Return makes a note.
  xdotool mousemove --window "$window" 600 500 click 1
  xdotool key Return
  await 40 "the hints to go" no_hints
  keep_shot hints_gone
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: an empty document showed its hints, and they went with the first note"
  exit 0
fi

if [[ "$run" == breadcrumbs ]]; then
  # Whether the saved file gives the note of this name its own MapScrollX and MapScrollY.
  keeps_scroll() {
    python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    if own.get("Name") == sys.argv[2]:
        sys.exit(0 if "MapScrollX" in own and "MapScrollY" in own else 1)
sys.exit(1)
PY
  }
  # Saves, then looks: what a step does shows in the file once the step has run.
  saved_with_scroll() { xdotool key ctrl+s; sleep 0.3; keeps_scroll "$1"; }
  keeps_scroll Nest && fail "the generated document already keeps a scroll position"

  # Each map is scrolled a notch down and across first, so that the position a container keeps
  # when it is left is not its top left, which would not be written.
  notch() { xdotool mousemove --window "$window" 400 200 click 5 click 7; }
  # A container opens when its body, left of the notes drawn inside it, is double clicked:
  # "Child" then lies at (53, 17) to (373, 273) in the window, and "Grandchild", in "Child"'s
  # map below the breadcrumb bar, at (332, 256) to (653, 513).
  notch
  xdotool mousemove --window "$window" 100 240 click --repeat 2 --delay 80 1
  # Opening a container keeps the scroll position of the one it leaves.
  await 25 "the child shown" saved_with_scroll Nest
  notch
  xdotool mousemove --window "$window" 360 480 click --repeat 2 --delay 80 1
  await 25 "the grandchild shown" saved_with_scroll Child
  keeps_scroll Grandchild && fail "the grandchild kept a scroll position before it was left"
  notch

  # The map takes the keys once its background is clicked (opening a container leaves the
  # keyboard with none).
  xdotool mousemove --window "$window" 700 100 click 1
  xdotool keydown ctrl alt super
  sleep 0.5
  xdotool keyup super alt ctrl

  # The first tab of the breadcrumb bar is the root's.
  xdotool mousemove --window "$window" 60 12 click 1
  await 25 "the root shown again" saved_with_scroll Grandchild
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: opened a grandchild, zoomed out and back, went home by the breadcrumbs and saved"
  exit 0
fi

if [[ "$run" == create ]]; then
  # Saves, then looks: what a step does shows in the file once the step has run.
  saved_with() { xdotool key ctrl+s; sleep 0.3; grep -q "$1" "$doc"; }
  saved_without() { xdotool key ctrl+s; sleep 0.3; ! grep -q "$1" "$doc"; }
  grep -q '>first<' "$doc" && fail "the generated document already holds a note"

  # The map takes the keys once its background is clicked; in an empty container the letters
  # typed name a new note once typing pauses.
  xdotool mousemove --window "$window" 500 400 click 1
  xdotool type --delay 60 "first"
  await 30 "the typed note in the saved file" saved_with '>first<'

  # Return makes a note and starts editing its name: what is typed next is its name.
  xdotool key Return
  sleep 1
  xdotool type --delay 60 "Fresh"
  xdotool key Return
  await 30 "the new note's name in the saved file" saved_with '>Fresh<'
  grep -q '>first<' "$doc" || fail "the first note lost its name"

  # One undo takes the name back, the next one the note.
  xdotool key ctrl+z
  await 30 "the name undone in the saved file" saved_without '>Fresh<'
  grep -q '>untitled<' "$doc" || fail "undoing the name took the note too"
  xdotool key ctrl+z
  await 30 "the note undone in the saved file" saved_without '>untitled<'
  grep -q '>first<' "$doc" || fail "undoing the new note took the first one too"

  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: typed a note on the empty map, made one with Return, named it, undid both"
  exit 0
fi

# A map unit is 32 points, and the map's layout keeps a margin round the notes: at the top left
# of the window Note 0's body begins at (114, 79), so Note 61 (row 1, column 1) lies at
# (274, 175) to (402, 239); its name begins a few points in, at mid-height, where the clicks go.
xdotool mousemove --window "$window" 400 300
xdotool click --repeat 40 --delay 10 5   # far down
xdotool click --repeat 30 --delay 10 7   # and across
xdotool click --repeat 30 --delay 10 6
xdotool click --repeat 40 --delay 10 4   # and back to the top left

if [[ "$run" == save ]]; then
  grep -q 'savedBy' "$doc" && fail "the generated document already names its writer"
  xdotool key ctrl+s
  await 25 "the saved file" grep -q 'savedBy' "$doc"
  grep -q '>Note 2999<' "$doc" || fail "the saved file lost notes"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: scrolled and saved"
  exit 0
fi

# The program handles the wheel steps in order but, built with the sanitizers on a busy machine,
# well after xdotool sent them: a save, handled after them, says when they are done.
xdotool key ctrl+s
await 60 "the wheel steps to be handled" grep -q 'savedBy' "$doc"

xdotool mousemove --window "$window" 300 207 click 1
xdotool click --repeat 2 --delay 100 1
xdotool type --delay 40 "Zebra"
xdotool key Return
xdotool key ctrl+s

renamed() { grep -q 'Zebra' "$doc" && ! grep -q '>Note 61<' "$doc"; }
await 25 "the new name in the saved file" renamed
grep -q '>Note 60<' "$doc" && grep -q '>Note 62<' "$doc" || fail "a neighbour lost its name"

xdotool key ctrl+z
xdotool key ctrl+s
restored() { grep -q '>Note 61<' "$doc" && ! grep -q 'Zebra' "$doc"; }
await 25 "the old name back in the saved file after one undo" restored

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: renamed, saved, undone and saved again"
