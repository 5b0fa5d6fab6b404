#!/usr/bin/env bash
# The attribute browser as a person works it, on a virtual X display: the program opens a small
# document (a "Box" holding alpha, beta, delta and gamma, whose Subtitle is "a" or "b") on its
# map, and the toolbar's Attribute Browser button shows the browser in its place. Then the
# container pop-up picks the Box and the grouping pop-ups General > Subtitle, so the table shows
# the groups "a" (alpha, beta) and "b" (delta, gamma); a double click on alpha's Subtitle cell
# and "c" typed give it a group of its own; Return on beta makes a new note in beta's group and
# "epsilon" names it; beta's row dragged onto gamma takes gamma's group; Delete removes delta,
# and Ctrl+Z brings it back. Ctrl+S after each step saves, and the file read back holds what the
# step left: the tab's browser settings and the notes' names and Subtitles.
#
# Usage: tests/e2e/attribute_browser.sh PATH/TO/plenthorn   (CTest runs it as e2e.attribute_browser)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
# Needs Xvfb, xdotool and python3, and ImageMagick for the screenshots. Every wait polls with a
# time-out; whatever the run started is stopped when it ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin attribute_browser
tools=(Xvfb xdotool python3)
[[ -n "$shots" ]] && tools+=(import)
e2e_need "${tools[@]}"

doc="$work/Browser.plx"
note() {  # id name subtitle
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="Subtitle" >%s</attribute>\n</item>\n' "$3"
}
{
  e2e_doc_open Browser
  printf '<item ID="1001" >\n<attribute name="Name" >Box</attribute>\n'
  note 1011 alpha a
  note 1012 beta a
  note 1013 gamma b
  note 1014 delta b
  printf '</item>\n</item>\n'
  # The window fills the display with the view alone in it; the tab lists the Subtitle beside
  # the names when it shows the browser.
  printf '<windows >\n<window bounds="Rect[ 0 0 1024 768]" ruler="0" >\n<tabs >\n'
  printf '<tab ID="1000" scale="32" scrollX="0" scrollY="0" selected="1" splitRatio="0" viewType="0" '
  printf 'columnString="Name(150;2);Subtitle(100;2);" />\n'
  printf '</tabs>\n</window>\n</windows>\n</plenthorn>\n'
} >"$doc"

# What the saved file says (lib.sh's e2e_read_saved): the tab's settings as "tab NAME", each
# note's values as "NAME ATTRIBUTE" and its container as "NAME parent".
declare -A saved=()
is() { [[ "${saved[$1]-none}" == "$2" ]]; }
saved_and() {
  xdotool key ctrl+s
  sleep 0.3
  e2e_read_saved "$doc"
  "$@"
}
shot() { [[ -z "$shots" ]] || import -window root "$shots/browser-$1.png"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# The browser fills the view pane: its control panel (54 high) at the pane's top, its first row
# holding the grouping pop-ups (category, attribute) and the container pop-up; then the column
# header; then the rows, a group's header row 36 high and each note's row 20. Name is the first
# column (150 wide), Subtitle the second.
panel=$((e2e_map_top + 15))
first_row=$((e2e_map_top + 72))
# The middle of the row given as the kinds of the rows above it: "g" a group's, "n" a note's.
row() {  # kinds-above own-kind
  local y=$first_row kind
  for kind in $1; do
    [[ "$kind" == g ]] && y=$((y + 36)) || y=$((y + 20))
  done
  [[ "$2" == g ]] && echo $((y + 18)) || echo $((y + 10))
}
name_x=60
subtitle_x=200
# A pop-up opened by a click, its list searched by the text typed, the item found chosen.
choose() {  # x y keys...
  click "$1" "$2"
  sleep 0.6
  shift 2
  xdotool key --delay 120 "$@"
  sleep 0.5
}
drag() {  # from-x from-y to-x to-y
  local i
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.3
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    sleep 0.08
  done
  sleep 0.3
  xdotool mouseup 1
}

e2e_open "$program" "$doc"
xdotool key ctrl+s
await 60 "the first save" grep -q 'savedBy' "$doc"
shot map

# The toolbar's Attribute Browser button, the fourth of the Views control.
click 215 33
await 30 "the browser in the saved file" saved_and is "tab viewType" 3
shot browser

# The grouping attribute's category stays General; its attribute pop-up finds Subtitle.
choose 307 "$panel" S u b t i t l e Return
shot picked
await 30 "Subtitle as grouping attribute in the saved file" saved_and is "tab attribute" Subtitle
shot grouped

# Rows: "a" alpha beta, "b" delta gamma. A double click on alpha's Subtitle opens it for typing.
xdotool mousemove --window "$window" "$subtitle_x" "$(row g n)" click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 60 c
xdotool key Return
await 30 "alpha's typed Subtitle in the saved file" saved_and is "alpha Subtitle" c
shot typed

# Rows: "a" beta, "b" delta gamma, "c" alpha. Return on beta makes a note in its group (in the
# browsed container, the whole document), named by
# what is typed next.
click "$name_x" "$(row g n)"
sleep 0.5
xdotool key Return
sleep 0.8
xdotool type --delay 60 epsilon
xdotool key Return
shot named
await 30 "the new note in beta's group in the saved file" saved_and is "epsilon Subtitle" a
is "epsilon parent" Browser || fail "the new note is in ${saved[epsilon parent]-nothing}"
shot created

# Rows: "a" beta epsilon, "b" delta gamma, "c" alpha. beta dragged onto gamma takes its group.
drag "$name_x" "$(row g n)" "$name_x" "$(row "g n n g n" n)"
await 30 "beta moved into gamma's group in the saved file" saved_and is "beta Subtitle" b
shot moved

# Rows: "a" epsilon, "b" beta delta gamma, "c" alpha. delta selected, Delete removes it, and
# Ctrl+Z brings it back.
click "$name_x" "$(row "g n g n" n)"
sleep 0.5
xdotool key Delete
await 30 "delta deleted in the saved file" saved_and is "delta parent" none
shot deleted
xdotool key ctrl+z
await 30 "delta back in the saved file" saved_and is "delta parent" Box
shot undone

# The container pop-up ("entire document", then "/Box/"): the Box.
choose 495 "$panel" Down Return
shot container
await 30 "the Box as container in the saved file" saved_and is "tab container" "/Box/"
# Everything the steps left is in the file together.
for want in "tab viewType=3" "tab attribute=Subtitle" "tab container=/Box/" \
            "alpha Subtitle=c" "epsilon Subtitle=a" "beta Subtitle=b" "delta Subtitle=b" \
            "gamma Subtitle=b"; do
  is "${want%%=*}" "${want#*=}" || fail "the file says ${want%%=*} is ${saved[${want%%=*}]-nothing}"
done
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: attribute browser grouped, edited, a note made and named, a row moved, a note deleted and undone, saved"
