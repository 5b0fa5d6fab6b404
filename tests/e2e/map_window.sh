#!/usr/bin/env bash
# The program as a person uses it, on a virtual X display: it opens a document of 3,000 notes,
# the wheel scrolls far down and across and back, and then
#   save:    Ctrl+S writes the file, which the program's writer now heads;
#   rename:  a click selects a note, a double click edits its name, typed text and Return rename
#            it, Ctrl+S saves; the file holds the new name. Ctrl+Z and Ctrl+S again: the old name
#            is back after one undo step.
# Or it opens that document and
#   handscroll: a drag on the background between two notes moves the map with the mouse; the
#            note now under the place a double click edits is the one the drag brought there.
# Or it opens a document of nested containers and
#   breadcrumbs: the pointer resting on the child shows its hover text in a dark panel, which
#            goes when the pointer leaves; a right click on the empty map opens its menu, whose
#            New Note makes a note there, named by typing: the file has it at the point clicked,
#            selected in the window's tab. Then double clicks open a child of the root and then its
#            child; Ctrl, Alt and Meta are held and let go (the quick zoom-out and back); a click on
#            the breadcrumb bar's first tab shows the root again; Ctrl+S: the file holds the
#            scroll position the grandchild kept when it was left.
# Or it opens a document without notes and
#   hints:   the first-use hints show over the map (the headline's sketch colour in a screenshot
#            of the window); a click on the map, which the hints let through, and Return make a
#            note, and the hints go (PLX_E2E_SHOTS=folder keeps the two screenshots).
#   create:  a click on the empty map and typed letters make a note of that name; Return makes a
#            note whose name is being edited: typed text and Return name it; Ctrl+S saves. Ctrl+Z
#            twice: the name, then the note, are gone after saving again.
# Or it opens an empty document and
#   select:  a click on the empty map and typing "first" make a note of that name; a double click
#            elsewhere makes a note where it was, named "second" by typing; Return makes a third;
#            "first" is dragged; an Alt-drag marquee selects the other two (the file's tab names
#            them); one undo step takes the marquee's selection back to "first", the next the drag.
# Or it opens a document of three notes and
#   marquee: a click on the background; "first" is dragged; an Alt-drag draws a marquee round
#            "first" and "second"; Ctrl+S: "first" has moved, and the file's tab selects both;
#            Ctrl+Z takes back the marquee's selection ("first" alone selected, still moved), a
#            second Ctrl+Z the drag; Ctrl+S: "first" is where it was.
#
# Usage: tests/e2e/map_window.sh PATH/TO/plenthorn
#          save|rename|breadcrumbs|hints|create|select|marquee|handscroll
#   (CTest runs each as e2e.<run>)
# With PLX_E2E_SHOTS=FOLDER the hints, breadcrumbs, select and marquee runs leave screenshots
# there.
# Needs Xvfb and xdotool, and ImageMagick for the screenshots (scripts/deps). Every wait polls
# with a time-out, all of them together
# shorter than CTest's; whatever the run started (the display, the program) is stopped when it
# ends, however it ends.
set -euo pipefail

runs='save|rename|breadcrumbs|hints|create|select|marquee|handscroll'
program=${1:?usage: $0 PATH/TO/plenthorn $runs}
run=${2:?usage: $0 PATH/TO/plenthorn $runs}
[[ "$run" =~ ^($runs)$ ]] ||
  { echo "e2e: no run named $run"; exit 1; }
tools=(Xvfb xdotool)
[[ "$run" == hints || "$run" == breadcrumbs ]] && tools+=(import convert)
[[ "$run" =~ ^(select|marquee)$ ]] && [[ -n "${PLX_E2E_SHOTS:-}" ]] && tools+=(import)
source "$(dirname "$0")/lib.sh"
e2e_begin e2e
e2e_need "${tools[@]}"

# --- The document: 60 notes a row, 4 by 2 map units each, 5 apart across and 3 down. ---
doc="$work/Big.plx"
[[ "$run" == breadcrumbs ]] && doc="$work/Nest.plx"
[[ "$run" =~ ^(hints|create|select)$ ]] && doc="$work/Empty.plx"
[[ "$run" == marquee ]] && doc="$work/Few.plx"
[[ "$run" =~ ^(breadcrumbs|hints|create|select|marquee)$ ]] || awk 'BEGIN {
  print "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"
  print "<plenthorn version=\"2\" >"
  print "<item ID=\"1000\" >"
  print "<attribute name=\"Name\" >Big</attribute>"
  # The place that shows map point (0, 0) at (113, 78) of the map beside the text pane.
  print "<attribute name=\"MapScrollX\" >3.2265625</attribute>"
  print "<attribute name=\"MapScrollY\" >6.59375</attribute>"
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

# --- Or: "Child" (a container 10 by 8 map units at the top left, with a hover text) holds
# "Grandchild", which holds "Leaf"; "Other" lies beside "Child". A "Far" note in each container
# lets its map scroll. ---
nested_note() {  # id name x y width height [hover text], then the inner items on standard input
  e2e_note_open "$1" "$2" "$3" "$4" "$5" "$6"
  [[ -z "${7:-}" ]] || printf '<attribute name="HoverExpression" >&quot;%s&quot;</attribute>\n' "$7"
  cat
  printf '</item>\n'
}
far_note() { nested_note "$1" Far 40 40 4 2 </dev/null; }
if [[ "$run" == breadcrumbs ]]; then
  {
    # The place that shows map point (0, 0) at (113, 78) of the map beside the text pane.
    e2e_doc_open Nest 3.2265625 6.59375
    nested_note 1001 Child 0 0 10 8 "Opens the grandchild" < <(
      nested_note 1002 Grandchild 0 0 10 8 < <(
        nested_note 1003 Leaf 0 0 4 2 </dev/null
        far_note 1004)
      far_note 1005)
    nested_note 1006 Other 14 0 4 2 </dev/null
    far_note 1007
    e2e_doc_close
  } >"$doc"
fi

# --- Or: a document whose root has no notes. ---
if [[ "$run" =~ ^(hints|create|select)$ ]]; then
  { e2e_doc_open Empty; e2e_doc_close; } >"$doc"
fi
# The selection run's gestures span the screen: its window fills it, with the map alone in it
# (no text pane beside it).
# Its root keeps the place that shows map point (0, 0) at (147, 42) of the map.
if [[ "$run" == select ]]; then
  { e2e_doc_open Empty 18.234375 14.578125; e2e_doc_close 0 0 1; } >"$doc"
fi

# --- Or: three notes (e2e_doc_three_notes). ---
[[ "$run" != marquee ]] || e2e_doc_three_notes Few >"$doc"

e2e_open "$program" "$doc"

# "x y" of the note of that name in the saved file; nothing when there is none.
place_of() {
  python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    if own.get("Name") == sys.argv[2]:
        print(own.get("Xpos", "0"), own.get("Ypos", "0"))
PY
}
# The names of the notes the saved file's selected tab selects, sorted, one space between.
selected_names() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
names = {}
for item in root.iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    names[item.get("ID")] = own.get("Name", "")
tab = next((t for t in root.iter("tab") if t.get("selected") == "1"), None)
ids = (tab.get("selection") or "").split() if tab is not None else []
print(" ".join(sorted(names.get(i, "?" + i) for i in ids)))
PY
}
# Saves, then looks: the selected tab selects the notes named (sorted, one space between).
saved_selecting() { xdotool key ctrl+s; sleep 0.3; [[ "$(selected_names)" == "$1" ]]; }
# A screenshot of the display kept in $PLX_E2E_SHOTS, when it is set.
shot() { [[ -z "${PLX_E2E_SHOTS:-}" ]] || import -window root "$PLX_E2E_SHOTS/$run-$1.png"; }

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
  xdotool mousemove --window "$window" 600 $((500 + bar)) click 1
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
  # Whether the saved file's selected tab shows the note of this name.
  shows() {
    python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
ids = {i.get("ID"): {a.get("name"): a.text for a in i.findall("attribute")}.get("Name")
       for i in root.iter("item")}
tab = next((t for t in root.iter("tab") if t.get("selected") == "1"), None)
sys.exit(0 if tab is not None and ids.get(tab.get("ID")) == sys.argv[2] else 1)
PY
  }
  # Saves, then looks: what a step does shows in the file once the step has run.
  saved_showing() { xdotool key ctrl+s; sleep 0.3; shows "$1"; }
  keeps_scroll Child && fail "the generated document already keeps a scroll position in Child"

  # How many pixels of the window's screenshot have the hover panel's colour: black at half
  # opacity over the map's background.
  panel_pixels() {
    import -window "$window" "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -fuzz 3% -fill white +opaque '#797977' -fill black -opaque '#797977' \
      -format '%[fx:int((1-mean)*w*h+0.5)]' info:
  }
  shows_panel() { (($(panel_pixels || echo 0) > 3000)); }
  no_panel() { (($(panel_pixels || echo 99999) < 2000)); }
  # "Child" lies at (113, 78) to (433, 334) on the map, which the bars above it push down.
  # The pointer comes to rest on it, from the background: a second later its hover text shows
  # in a panel 200 points wide below it, at (223, 345); leaving "Child" takes it away.
  no_panel || fail "a panel shows before the pointer came to any note"
  xdotool mousemove --window "$window" 300 $((560 + bar))
  xdotool mousemove --window "$window" 200 $((240 + bar))
  await 20 "the hover text below Child" shows_panel
  shot 1-hover
  xdotool mousemove --window "$window" 300 $((560 + bar))
  await 20 "the hover text to go" no_panel

  # A right click on the empty map two units right of Child's left edge and twelve below its
  # top opens the background's menu, headed by that point; its New Note (N) makes a note there
  # whose name is edited: typed text and Return name it. The file has it at that point, the
  # one note the window's tab selects.
  xdotool mousemove --window "$window" 177 $((462 + bar)) click 3
  # The menu is a window of the program's own.
  menu_shown() { (($(e2e_windows_shown) > 1)); }
  await 20 "the background's menu" menu_shown
  shot 2-menu
  xdotool key n
  sleep 1
  xdotool type --delay 60 Menu
  xdotool key Return
  await 25 "the note made from the menu" saved_selecting Menu
  # Within a point: the map's origin may lie half a point off the screen's pixels.
  awk -v at="$(place_of Menu)" 'BEGIN { split(at, p, " "); d = 1 / 32
      exit !((p[1] - 2) ^ 2 <= d * d && (p[2] - 12) ^ 2 <= d * d) }' ||
    fail "the menu's note lies at $(place_of Menu), not 2 12"
  shot 3-menu-note

  # Each map is scrolled a notch down and across first, so that the position a container keeps
  # when it is left is not the place it was shown at, which would not be written.
  notch() { xdotool mousemove --window "$window" 400 $((200 + bar)) click 5 click 7; }
  # The root's MapScrollX and MapScrollY in the saved file.
  root_place() {
    python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
top = tree.parse(sys.argv[1]).getroot().find("item")
own = {a.get("name"): a.text for a in top.findall("attribute")}
print(own.get("MapScrollX"), own.get("MapScrollY"))
PY
  }
  generated_place=$(root_place)
  # A container opens when its body, left of the notes drawn inside it, is double clicked:
  # "Child" then lies at (53, 17) to (373, 273) in the window, and "Grandchild", in "Child"'s
  # map below the breadcrumb bar, at (332, 256) to (653, 513).
  notch
  xdotool mousemove --window "$window" 100 $((240 + bar)) click --repeat 2 --delay 80 1
  # Opening a container keeps the scroll position of the one it leaves.
  await 25 "the child shown" saved_showing Child
  [[ "$(root_place)" != "$generated_place" ]] || fail "the root kept the place it was shown at"
  notch
  xdotool mousemove --window "$window" 360 $((480 + bar)) click --repeat 2 --delay 80 1
  await 25 "the grandchild shown" saved_showing Grandchild
  keeps_scroll Child || fail "the child kept no scroll position when it was left"
  keeps_scroll Grandchild && fail "the grandchild kept a scroll position before it was scrolled"
  notch

  # The map takes the keys once its background is clicked (opening a container leaves the
  # keyboard with none).
  xdotool mousemove --window "$window" 700 $((100 + bar)) click 1
  xdotool keydown ctrl alt super
  sleep 0.5
  xdotool keyup super alt ctrl

  # The first tab of the breadcrumb bar is the root's.
  xdotool mousemove --window "$window" 60 $((12 + bar)) click 1
  await 25 "the root shown again" saved_showing Nest
  keeps_scroll Grandchild || fail "the grandchild kept no scroll position when it was left"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: opened a grandchild, zoomed out and back, went home by the breadcrumbs and saved"
  exit 0
fi

# Presses at (x, y), moves by (dx, dy) in five steps and lets go.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 step
  xdotool mousemove --window "$window" "$x" $((y + bar)) mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove --window "$window" $((x + dx * step / 5)) $((y + bar + dy * step / 5))
    sleep 0.05
  done
  xdotool mouseup 1
}
# Selects the note whose name lies at (x, y), renames it "Zebra" and saves.
rename_at() {
  xdotool mousemove --window "$window" "$1" $(($2 + bar)) click 1
  xdotool click --repeat 2 --delay 100 1
  xdotool type --delay 40 "Zebra"
  xdotool key Return
  xdotool key ctrl+s
}
renamed() { grep -q 'Zebra' "$doc" && ! grep -q '>Note 61<' "$doc"; }
# The run ends well, the program still there.
passed() {
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: $*"
  exit 0
}

if [[ "$run" == select || "$run" == marquee ]]; then
  # Saves, then looks: what a step does shows in the file once the step has run.
  saved_at() { xdotool key ctrl+s; sleep 0.3; [[ "$(place_of "$1")" == "$2" ]]; }
  saved_somewhere() { xdotool key ctrl+s; sleep 0.3; [[ -n "$(place_of "$1")" ]]; }
  saved_elsewhere() { xdotool key ctrl+s; sleep 0.3; [[ -n "$(place_of "$1")" && "$(place_of "$1")" != "$2" ]]; }
fi

if [[ "$run" == select ]]; then
  # A busy machine may still be laying out what it opened: the click below needs the map still.
  e2e_settle
  # The map takes the keys once its empty background is clicked; typing in an empty container
  # names a new note after a short pause. It lies at the top left: its body at (145, 42) to
  # (245, 100).
  xdotool mousemove --window "$window" 600 $((450 + bar)) click 1
  xdotool type --delay 80 first
  await 25 "a note named first" saved_somewhere first
  first_at=$(place_of first)
  shot 1-first
  # A double click on the background makes a note where it was, its name being edited: it
  # becomes "second" with Return. It lies at (300, 450) to (400, 512).
  xdotool mousemove --window "$window" 300 $((450 + bar)) click --repeat 2 --delay 80 1
  sleep 1
  xdotool type --delay 80 second
  xdotool key Return
  await 25 "the note named second" saved_somewhere second
  second_at=$(place_of second)
  # Return again makes a third note to its right, at (412, 450) to (512, 512).
  xdotool key Return
  await 25 "a third note" saved_somewhere untitled
  third_at=$(place_of untitled)
  shot 2-third
  # "first" is dragged a hundred points right and down, pressed low in its body.
  drag 230 90 100 100
  await 25 "first moved" saved_elsewhere first "$first_at"
  shot 3-dragged
  # An Alt-drag round "second" and the third note, clear of the moved "first".
  xdotool keydown alt
  drag 560 560 -300 -150
  xdotool keyup alt
  sleep 1
  shot 4-marquee
  # The window's tab saves the marquee's selection: "second" and the third note.
  await 25 "the marquee's selection in the saved file" saved_selecting "second untitled"
  # One undo step takes back the marquee's selection ("first" was selected by its drag), the
  # next the drag.
  xdotool key ctrl+z
  await 25 "the selection before the marquee" saved_selecting first
  [[ "$(place_of first)" != "$first_at" ]] || fail "the first undo took back the drag"
  xdotool key ctrl+z
  await 25 "first back where it was made" saved_at first "$first_at"
  [[ "$(place_of second)" == "$second_at" ]] || fail "second moved"
  [[ "$(place_of untitled)" == "$third_at" ]] || fail "the third note moved"
  shot 5-undone
  passed "typed a note, made two more, dragged one, drew a marquee, undid both and saved"
fi

if [[ "$run" == marquee ]]; then
  # At the top left of the window the map puts (x, y) map units at (98 + 32x, 28 + 32y): "first"
  # lies at (162, 92) to (290, 156), "second" at (354, 92) to (482, 156), "third" at (162, 252)
  # to (290, 316).
  xdotool mousemove --window "$window" 560 $((230 + bar)) click 1
  shot 1-start
  # "first" is dragged three units right and two down, pressed low in its body, clear of its
  # name.
  drag 230 145 96 66
  await 25 "first moved" saved_elsewhere first "2 2"
  shot 2-dragged
  # An Alt-drag from above "second" down and left, round "second" and the moved "first" but not
  # "third". It starts left of the map's scroll bar: the map is about 430 points wide beside
  # the text pane.
  xdotool keydown alt
  drag 425 60 -150 180
  xdotool keyup alt
  sleep 1
  shot 3-marquee
  # The window's tab saves the marquee's selection.
  await 25 "the marquee's selection in the saved file" saved_selecting "first second"
  # One undo step takes back the marquee's selection ("first" was selected by its drag), the
  # next the drag.
  xdotool key ctrl+z
  await 25 "the selection before the marquee" saved_selecting first
  [[ "$(place_of first)" != "2 2" ]] || fail "the first undo took back the drag"
  xdotool key ctrl+z
  await 25 "first back where it was" saved_at first "2 2"
  [[ "$(place_of second)" == "8 2" ]] || fail "second moved"
  shot 4-undone
  passed "dragged a note, drew a marquee, undid both and saved"
fi

if [[ "$run" == handscroll ]]; then
  # Note 0's body begins at (114, 79) and Note 1's at (274, 79) (see below): the background
  # between them is pressed and dragged 100 points left and 60 up. Note 61's name, at (300, 207)
  # before, is then at (200, 147).
  # The map still while the press lands, and again before the clicks meant for where it went.
  e2e_settle
  drag 258 100 -100 -60
  e2e_settle
  rename_at 200 147
  await 25 "the note the drag brought under the clicks renamed" renamed
  passed "scrolled by hand and renamed the note brought under the pointer"
fi

if [[ "$run" == create ]]; then
  # Saves, then looks: what a step does shows in the file once the step has run.
  saved_with() { xdotool key ctrl+s; sleep 0.3; grep -q "$1" "$doc"; }
  saved_without() { xdotool key ctrl+s; sleep 0.3; ! grep -q "$1" "$doc"; }
  grep -q '>first<' "$doc" && fail "the generated document already holds a note"

  # The map takes the keys once its background is clicked; in an empty container the letters
  # typed name a new note once typing pauses.
  xdotool mousemove --window "$window" 500 $((400 + bar)) click 1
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
xdotool mousemove --window "$window" 400 $((300 + bar))
xdotool click --repeat 40 --delay 10 5   # far down
xdotool click --repeat 30 --delay 10 7   # and across
xdotool click --repeat 30 --delay 10 6
xdotool click --repeat 40 --delay 10 4   # and back to the top left

# The program handles the wheel steps in order but, built with the sanitizers on a busy machine,
# well after xdotool sent them: a save, handled after them, says when they are done.
grep -q 'savedBy' "$doc" && fail "the generated document already names its writer"
xdotool key ctrl+s
await 60 "the wheel steps to be handled and the file saved" grep -q 'savedBy' "$doc"

if [[ "$run" == save ]]; then
  grep -q '>Note 2999<' "$doc" || fail "the saved file lost notes"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: scrolled and saved"
  exit 0
fi

rename_at 300 207
await 25 "the new name in the saved file" renamed
grep -q '>Note 60<' "$doc" && grep -q '>Note 62<' "$doc" || fail "a neighbour lost its name"

xdotool key ctrl+z
xdotool key ctrl+s
restored() { grep -q '>Note 61<' "$doc" && ! grep -q 'Zebra' "$doc"; }
await 25 "the old name back in the saved file after one undo" restored

kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: renamed, saved, undone and saved again"
