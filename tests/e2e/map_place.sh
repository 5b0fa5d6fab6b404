#!/usr/bin/env bash
# Where the map is, as a person leaves and finds it, on a virtual X display; each run reads the
# saved file:
#   reopen: a document whose root keeps the place (40, 30) opens there: Ctrl+S writes 40 and 30
#           back. A notch of the wheel and Ctrl+S keep the new place; Ctrl+Q, and started again
#           the window shows it to the point (the tab's scroll position) and Ctrl+S writes the
#           same MapScrollX and MapScrollY.
#   crumbs: the root scrolled a notch and saved; a double click opens "Child", whose breadcrumb
#           bar shows; a click on the bar's first tab shows the root again, where it was left to
#           the point, with the same place kept.
#   drop:   "Mover" is dragged by the mouse onto "Target", a note without children, and let go
#           low in it: Mover is inside Target, its corner where the pointer left it, within
#           Target's interior (below the title bar Target has now that it holds a note).
#
# Usage: tests/e2e/map_place.sh PATH/TO/plenthorn reopen|crumbs|drop
#   (CTest runs each as e2e.place_<run>)
# Needs Xvfb, xdotool and python3 (scripts/deps). Every wait polls with a time-out; whatever the
# run started is stopped when it ends, however it ends.
set -euo pipefail

runs='reopen|crumbs|drop'
program=${1:?usage: $0 PATH/TO/plenthorn $runs}
run=${2:?usage: $0 PATH/TO/plenthorn $runs}
[[ "$run" =~ ^($runs)$ ]] || { echo "e2e: no run named $run"; exit 1; }
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.place_$run"
e2e_need Xvfb xdotool python3

# --- The document: map units of 32 points; the window fills the display with the map alone. ---
doc="$work/Place.plx"
note() {  # id name x y width height, then the inner items on standard input
  e2e_note_open "$@"
  cat
  printf '</item>\n'
}
{
  e2e_doc_open Place
  [[ "$run" == reopen ]] && e2e_place 40 30
  note 1001 Mover 0 0 3 2 </dev/null
  note 1002 Target 6 0 8 6 </dev/null
  note 1003 Child -12 0 8 6 < <(note 1004 Leaf 4 2 2 1 </dev/null)
  note 1005 Far 60 50 3 2 </dev/null
  e2e_doc_close 0 0
} >"$doc"

# What the saved file says (e2e_read_saved): "NAME parent", its container's name, "NAME
# ATTRIBUTE" each value it holds of its own, "tab shows" the name of the note the selected tab
# shows and "tab scroll" its scroll position.
declare -A saved=()
read_saved() { e2e_read_saved "$doc"; }
saved_and() {
  xdotool key ctrl+s
  sleep 0.3
  read_saved
  "$@"
}
is() { [[ "${saved[$1]-none}" == "$2" ]]; }
place() { echo "${saved[Place MapScrollX]-none} ${saved[Place MapScrollY]-none}"; }
place_isnt() { [[ "$(place)" != "$1" ]]; }
between() {  # key low high
  awk -v v="${saved[$1]-none}" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "none" && v >= lo && v <= hi) }'
}

e2e_home
e2e_display
start() { e2e_start "$program" "$doc"; }
ended() { ! kill -0 "$app" 2>/dev/null; }
# The bars above the map: points on the map are this much lower in the window.
bar=$e2e_map_top
# Where map point (0, 0) lies on the map, read from a save: a root without a place of its own
# is shown with its origin half the view's offset in, which is where its tab's scroll position
# puts the visible part's corner, to a point.
origin() {
  read -r ox oy < <(awk -v s="${saved[tab scroll]}" 'BEGIN { split(s, p, " ")
    printf "%d %d\n", int(p[1] + 0.5), int(p[2] + 0.5) }')
}
notch() { xdotool mousemove --window "$window" "$1" $(($2 + bar)) click 5 click 7; }

start
await 60 "the first save" saved_and is "tab shows" Place

if [[ "$run" == reopen ]]; then
  [[ "$(place)" == "40 30" ]] || fail "opening and saving wrote the place $(place), not 40 30"
  notch 500 300
  await 30 "a new place in the saved file" saved_and place_isnt "40 30"
  kept=$(place)
  scrolled=${saved[tab scroll]}
  xdotool key ctrl+q
  await 30 "the program to end on Ctrl+Q" ended
  start
  await 60 "the save after reopening" saved_and is "tab shows" Place
  [[ "$(place)" == "$kept" ]] || fail "reopened and saved, the place is $(place), not $kept"
  [[ "${saved[tab scroll]}" == "$scrolled" ]] ||
    fail "reopened, the map is scrolled to ${saved[tab scroll]}, not $scrolled"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: the place was kept through a save, a quit and a reopening"
  exit 0
fi

# The origin is read from a save: under load the window may still be taking its size when the
# first save is made, and before the map has laid out its view a save keeps the tab's scroll as
# the file gave it (0 0), so it is read once two saves in a row give the same scroll, not that one.
steady() {
  local before=${saved[tab scroll]-none}
  saved_and is "tab scroll" "$before" && [[ "$before" != "0 0" ]]
}
await 20 "the map's scroll to hold still" steady
origin
if [[ "$run" == crumbs ]]; then
  # A notch on the background below Mover, then the root's place and scroll are saved; the map
  # moved with the notch.
  read -r sx sy <<<"${saved[tab scroll]}"
  notch $((ox + 50)) $((oy + 250))
  await 30 "the root's place in the saved file" saved_and place_isnt "none none"
  left=${saved[tab scroll]}
  kept=$(place)
  read -r tx ty < <(awk -v a="$sx $sy" -v b="$left" 'BEGIN { split(a, p, " "); split(b, q, " ")
    printf "%d %d\n", q[1] - p[1], q[2] - p[2] }')
  ox=$((ox - tx))
  oy=$((oy - ty))
  # "Child" lies 12 units left of the origin; its body, below its title bar and left of Leaf,
  # opens its map.
  xdotool mousemove --window "$window" $((ox - 384 + 40)) $((oy + 150 + bar)) \
    click --repeat 2 --delay 80 1
  await 30 "Child shown" saved_and is "tab shows" Child
  # The first tab of the breadcrumb bar is the root's.
  xdotool mousemove --window "$window" 60 $((12 + bar)) click 1
  await 30 "the root shown again" saved_and is "tab shows" Place
  # The bar goes in a short animation; then the map is where it was left.
  back() { saved_and is "tab scroll" "$left"; }
  await 10 "the root scrolled to $left, where it was left" back
  [[ "$(place)" == "$kept" ]] || fail "back at the root, its place is $(place), not $kept"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  echo "e2e: into Child and back by the breadcrumbs, the root was where it was left"
  exit 0
fi

# drop: Mover's body lies at (ox, oy) to (ox + 96, oy + 64), Target's at (ox + 192, oy) to
# (ox + 448, oy + 192). Mover is pressed 20 right of its corner and 30 below, and let go with
# its corner at (ox + 280, oy + 120), low in Target.
e2e_drag $((ox + 20)) $((oy + 30)) $((ox + 300)) $((oy + 150)) 10
await 30 "Mover inside Target in the saved file" saved_and is "Mover parent" Target
# Inside Target's interior, in its own units: the document's interior scale draws 1.5 of them
# in a map unit, from an origin half Target's size (4 by 3 map units) from its frame's corner, 2
# map units out from its body. Mover's corner, where the pointer left it less the grab shrunk
# by the interior scale, is 172 - 20 / 1.5 points right of that corner, less 128: 1.4375 across.
# Down, it lies below Target's title bar and above its bottom: -1.5 to 7.5.
between "Mover Xpos" 1.43 1.44 || fail "Mover lies at x ${saved[Mover Xpos]-none} in Target, not 1.4375"
between "Mover Ypos" -1.5 7.5 || fail "Mover lies at y ${saved[Mover Ypos]-none}, outside Target's interior"
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: a note dropped into a note without children landed inside it, where it was let go"
