# What every end-to-end run shares, sourced by the runs in this folder: the tools it needs, a
# scratch folder that goes when the run ends, a virtual display of its own, the program's folders
# kept inside the run, and the program started on the display with its window found.
#
# After `e2e_begin NAME`: $work is the scratch folder; `e2e_stop_at_end PID` adds a process to
# stop when the run ends, however it ends; `fail` and `await` report as NAME.

# The runs read their saved documents with Debian's own Python (scripts/deps installs it), dozens
# of times a run: where `python3` on the PATH is a version manager's shim, each call through it
# starts a dozen shell scripts, more than half of a run's CPU time.
if [[ -x /usr/bin/python3 ]]; then
  python3() { /usr/bin/python3 "$@"; }
fi

# Each tool named must be on the PATH.
e2e_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$e2e_name: $tool is missing (scripts/deps installs it)"; exit 1; }
  done
}

e2e_begin() {
  e2e_name=$1
  work=$(mktemp -d "${TMPDIR:-/tmp}/plx-$e2e_name.XXXXXX")
  e2e_pids=()
  trap e2e_finish EXIT
  trap 'exit 1' INT TERM
}

e2e_stop_at_end() { e2e_pids+=("$1"); }

e2e_finish() {
  local status=$? pid
  # Only what this run started and is still running: a process that ended long ago may have
  # left its number to another run's display or program.
  for pid in "${e2e_pids[@]}"; do
    [[ $(awk '/^PPid:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) == "$$" ]] || continue
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${e2e_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
  exit "$status"
}

fail() {
  echo "$e2e_name: $*"
  [[ -f "$work/program.log" ]] && { echo "--- the program said:"; tail -n 40 "$work/program.log"; }
  exit 1
}

# Polls until the command succeeds, for up to the given seconds.
await() {
  local seconds=$1 what=$2
  shift 2
  local until=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < until)) || fail "gave up waiting for $what"
    sleep 0.2
  done
}

# The program's folders stay inside the run.
e2e_home() {
  mkdir -p "$work/home" "$work/support" "$work/config" "$work/tmp" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME="$work/home" PLENTHORN_SUPPORT_DIR="$work/support" PLENTHORN_CONFIG_DIR="$work/config"
  export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime"
}

# A display of its own (of the size given, 1024x768 without one): Xvfb picks a free number and
# tells it.
e2e_display() {
  local size=${1:-1024x768}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  e2e_stop_at_end $!
  await 20 "the virtual display" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
  # The number is written as the server starts listening; a program started before it answers
  # finds no display.
  await 20 "the virtual display to answer" xdotool getdisplaygeometry
}

# The attribute lines of a kept place, (MapScrollX, MapScrollY) in map units, for a document's
# container: the map shows it there. A run's document keeps the place that shows map point (0, 0)
# where the run's coordinates expect it, in the pane the run's window gives the map: the place
# is the map point half the view's offset from the pane's top left, and the offset grows with
# the pane and with the notes.
e2e_place() {
  printf '<attribute name="MapScrollX" >%s</attribute>\n<attribute name="MapScrollY" >%s</attribute>\n' "$1" "$2"
}

# A run's document, written piece by piece to standard output:
#   e2e_doc_open NAME [PLACE-X PLACE-Y]: the document's opening and its root (ID 1000) named
#     NAME, keeping that place when one is given;
#   e2e_note_open ID NAME X Y WIDTH HEIGHT [ATTRIBUTE VALUE]...: a note at (X, Y) of that size in
#     map units, with further attributes of its own; its text and inner notes follow, then
#     '</item>'; e2e_note is the same note closed;
#   e2e_windows FRAME SPLIT VIEW-TYPE...: one window at FRAME ("x y width height") whose tabs show
#     the root in the view types given, the first selected, the text pane's split SPLIT (0, none);
#   e2e_doc_close [SPLIT VIEW-TYPE...]: the root's end, with a split and view types one window
#     filling the display (e2e_windows), and the document's end.
e2e_screen="0 0 1024 768"

e2e_doc_open() {  # name [place-x place-y]
  printf '<?xml version="1.0" encoding="UTF-8" ?>\n<plenthorn version="2" >\n<item ID="1000" >\n'
  printf '<attribute name="Name" >%s</attribute>\n' "$1"
  (($# < 3)) || e2e_place "$2" "$3"
}

e2e_note_open() {  # id name x y width height [attribute value]...
  printf '<item ID="%s" >\n<attribute name="Name" >%s</attribute>\n' "$1" "$2"
  printf '<attribute name="%s" >%s</attribute>\n' Xpos "$3" Ypos "$4" Width "$5" Height "$6"
  shift 6
  (($# == 0)) || printf '<attribute name="%s" >%s</attribute>\n' "$@"
}

e2e_note() { e2e_note_open "$@"; printf '</item>\n'; }

e2e_windows() {  # frame split view-type...
  local split=$2 selected=1 type
  printf '<windows >\n<window bounds="Rect[ %s]" ruler="0" >\n<tabs >\n' "$1"
  shift 2
  for type; do
    printf '<tab ID="1000" scale="32" scrollX="0" scrollY="0" selected="%s" splitRatio="%s" viewType="%s" />\n' \
      "$selected" "$split" "$type"
    selected=0
  done
  printf '</tabs>\n</window>\n</windows>\n'
}

e2e_doc_close() {  # [split view-type...]
  printf '</item>\n'
  (($# == 0)) || e2e_windows "$e2e_screen" "$@"
  printf '</plenthorn>\n'
}

# The opening of the two-note document several runs share, ended by e2e_doc_close: its root
# named NAME keeps the place that shows map point (0, 0) at (98, 46) of the map filling the
# window; "Alpha" at (1, 1) and "Beta" at (7, 1), 4 by 2 map units, with the further attributes
# given for each ("ATTRIBUTE VALUE ...", split at the spaces).
e2e_doc_alpha_beta() {  # name [alpha's attributes] [beta's attributes]
  e2e_doc_open "$1" 16.265625 12.953125
  # shellcheck disable=SC2086 # the attributes are words on purpose
  e2e_note 1001 Alpha 1 1 4 2 ${2:-}
  # shellcheck disable=SC2086
  e2e_note 1002 Beta 7 1 4 2 ${3:-}
}

# The three-note document several runs share, without a saved window: notes 4 by 2 map units,
# "first" at (2, 2), "second" at (8, 2), "third" at (2, 7); its root named NAME keeps the place
# that shows map point (0, 0) at (98, 28) of the map beside the text pane, so (x, y) map units
# lie at (98 + 32x, 28 + 32y): "first" at (162, 92) to (290, 156).
e2e_doc_three_notes() {  # name
  e2e_doc_open "$1" 3.6953125 9.921875
  e2e_note 1001 first 2 2 4 2
  e2e_note 1002 second 8 2 4 2
  e2e_note 1003 third 2 7 4 2
  e2e_doc_close
}

# The program shows What's New over its window at the first start of a version: the run's
# preferences say this version was started before (unless the run wrote its own).
e2e_seen_whats_new() {
  local program=$1 version prefs="$PLENTHORN_CONFIG_DIR/Plenthorn™ Preferences"
  [[ -e "$prefs" ]] && return
  version=$("$program" --version) || fail "the program did not tell its version"
  printf '<?xml version="1.0" encoding="UTF-8" ?>\n<preferences>\n<LastVersionString> %s</LastVersionString>\n</preferences>\n' \
    "$version" >"$prefs"
}

# The attribute of the note of that name in a saved document; the default given (empty without
# one) when the note has none or there is no such note.
e2e_attribute() {  # file note-name attribute [default]
  python3 - "$1" "$2" "$3" "${4:-}" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    if own.get("Name") == sys.argv[2]:
        print(own.get(sys.argv[3], sys.argv[4]))
        sys.exit(0)
print(sys.argv[4])
PY
}

# What a saved document says, read into the associative array `saved` (declared by the run with
# `declare -A saved`): "links", how many links it holds; for each note or adornment NAME, "NAME
# parent", its container's name, and "NAME ATTRIBUTE" each value it holds of its own (white space
# folded); "tab shows", the name of the note the selected tab shows, "tab scroll" its scroll
# position, and "tab NAME" each of its attributes (white space folded).
# It reads a copy of the file, left at $e2e_saved_copy: a check that reads more of the same save
# reads the copy, since a save that lands between two reads of the file itself would give the
# check two versions of it.
e2e_read_saved() {  # file
  local key value
  e2e_saved_copy="$work/saved-copy"
  cp "$1" "$e2e_saved_copy"
  saved=()
  while IFS=$'\t' read -r key value; do
    saved[$key]=$value
  done < <(python3 - "$e2e_saved_copy" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
print("links\t%d" % len(list(root.iter("link"))))
names = {}
def notes(element, parent):
    for item in element:
        if item.tag in ("item", "adornment"):
            own = {a.get("name"): " ".join((a.text or "").split()) for a in item.findall("attribute")}
            name = own.get("Name", "")
            names[item.get("ID")] = name
            print(f"{name} parent\t{parent}")
            for attribute, value in own.items():
                print(f"{name} {attribute}\t{value}")
            notes(item, name)
notes(root, "")
tab = next((t for t in root.iter("tab") if t.get("selected") == "1"), None)
if tab is not None:
    print(f"tab shows\t{names.get(tab.get('ID'), '')}")
    print(f"tab scroll\t{tab.get('scrollX')} {tab.get('scrollY')}")
    for key, value in tab.attrib.items():
        print(f"tab {key}\t{' '.join(value.split())}")
PY
  )
}

# The window's menu bar (18 points tall under the test display's fonts), toolbar (30) and tab bar
# (28) lie above the map: points on the map are this much lower in the window.
e2e_map_top=76

# The first visible window whose title matches the pattern (as xdotool matches it), with further
# conditions of `xdotool search` when given, waited for up to the seconds given; it fails when
# none shows. A window that goes while xdotool looks (a menu closing) ends that look with an X
# error, so each look is its own and the next one goes on.
e2e_find_window() {  # seconds pattern [search option]...
  local until=$((SECONDS + $1)) pattern=$2 found
  shift 2
  while ((SECONDS < until)); do
    found=$(xdotool search --onlyvisible "$@" --name "$pattern" 2>/dev/null | head -n 1) || true
    [[ -n "$found" ]] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}

# The program's first visible window at least 400 pixels wide: a placard is narrower.
e2e_document_window() {
  local id width
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
    [[ -n "$width" ]] && ((width >= 400)) && { echo "$id"; return 0; }
  done
  return 1
}

# Starts the program with the arguments given, in the background: $app is its process, and the
# log keeps what it said (a run may start it more than once). It returns once the program has a
# window or has ended. Under load, Qt is now and then refused by a display that has answered
# xdotool before: the program then ends at once, and is started once more.
e2e_launch() {  # program [argument]...
  local attempt said until
  for attempt in 1 2 3; do
    said=$(stat -c %s "$work/program.log" 2>/dev/null || echo 0)
    "$@" >>"$work/program.log" 2>&1 &
    app=$!
    e2e_stop_at_end "$app"
    until=$((SECONDS + 40))
    while ((SECONDS < until)) && kill -0 "$app" 2>/dev/null; do
      xdotool search --pid "$app" >/dev/null 2>&1 && return 0
      sleep 0.2
    done
    kill -0 "$app" 2>/dev/null && return 0
    tail -c +$((said + 1)) "$work/program.log" | grep -q "could not connect to display" || return 0
  done
}

# Starts the program on a document; $app is its process and $window its window, which has the
# focus.
e2e_start() {
  local program=$1 document=$2 until
  e2e_seen_whats_new "$program"
  e2e_launch "$program" "$document"
  # The document's window, not the placard a large document shows while it is read.
  until=$((SECONDS + 40))
  window=""
  while ((SECONDS < until)); do
    window=$(e2e_document_window) && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
  done
  [[ -n "$window" ]] || fail "the window did not show"
  timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"
}

# The opening most runs share: the program's folders inside the run, a display of its own, the
# program started on the document with its window focused ($app, $window), and $bar the map's
# top in the window.
e2e_open() {  # program document
  e2e_home
  e2e_display
  e2e_start "$1" "$2"
  bar=$e2e_map_top
}

# A fingerprint of a strip of the window (geometry as import's -crop), or nothing when no picture
# could be taken: the fingerprint of no bytes would make two failed looks alike.
e2e_picture() {
  local sum try
  for try in 1 2 3; do
    sum=$(import -window "$window" -crop "$1" rgb:- 2>/dev/null | md5sum) || sum=""
    [[ -z "$sum" || "$sum" == d41d8cd98f00b204e9800998ecf8427e* ]] || { echo "$sum"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until the map's pane holds still (three pictures of it alike over a second at least): a
# program still laying out what it opened may move the map's notes under a gesture that starts
# too soon, and on a busy machine it may not paint at all between two pictures close together.
# When it gives up it says where the last two pictures differed.
e2e_settle() {
  local until=$((SECONDS + ${1:-20})) last="" now strip="480x560+0+$e2e_map_top" alike=0 since=0
  while ((SECONDS < until)); do
    now=""
    if import -window "$window" -crop "$strip" "rgb:$work/settle-now.rgb" 2>/dev/null; then
      now=$(md5sum <"$work/settle-now.rgb")
      [[ "$now" != d41d8cd98f00b204e9800998ecf8427e* ]] || now=""
    fi
    if [[ -n "$now" && "$now" == "$last" ]]; then
      ((++alike >= 2 && ${EPOCHREALTIME/./} - since >= 1000000)) && return 0
    else
      alike=0
      since=${EPOCHREALTIME/./}
      if [[ -n "$now" ]]; then
        [[ ! -f "$work/settle-last.rgb" ]] || mv "$work/settle-last.rgb" "$work/settle-before.rgb"
        mv "$work/settle-now.rgb" "$work/settle-last.rgb"
      fi
    fi
    last=$now
    sleep 0.4
  done
  fail "the map did not hold still ($(e2e_changed 480 "$work/settle-before.rgb" "$work/settle-last.rgb"))"
}

# Where two pictures of the same width (raw RGB) differ, as a box in their own points.
e2e_changed() {  # width before after
  python3 - "$@" <<'PY' 2>/dev/null || echo "no two pictures to compare"
import sys
width, a, b = int(sys.argv[1]), open(sys.argv[2], "rb").read(), open(sys.argv[3], "rb").read()
cells = [i // 3 for i in range(min(len(a), len(b))) if a[i] != b[i]]
if not cells:
    print("the last two pictures were alike in size " + str(len(a)) + " and " + str(len(b)))
else:
    xs, ys = [c % width for c in cells], [c // width for c in cells]
    print(f"changed from ({min(xs)}, {min(ys)}) to ({max(xs)}, {max(ys)}) of the pane")
PY
}

# How many windows of the program show (a menu that is open is one).
e2e_windows_shown() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }

# Opens a menu of the window's menu bar by its title's x and clicks the item at (x, y) of the
# window once the menu shows: on a busy machine a menu may show well after the click that opens
# it, and a click meant for it would land on what lies beneath.
e2e_menu_item() {  # title-x item-x item-y
  local before until
  before=$(e2e_windows_shown)
  xdotool mousemove --window "$window" "$1" 9 click 1
  until=$((SECONDS + 20))
  until (($(e2e_windows_shown) > before)); do
    ((SECONDS < until)) || fail "the menu at $1 did not show"
    sleep 0.2
  done
  sleep 0.2
  xdotool mousemove --window "$window" "$2" "$3" click 1
}

# An Alt-drag on the map's pane, as e2e_drag: a marquee.
e2e_marquee() {  # from-x from-y to-x to-y [steps]
  xdotool keydown alt
  e2e_drag "$@"
  xdotool keyup alt
  sleep 0.3
}

# A press at the first point of the map's pane, moved in steps (8 unless given) to the second,
# released there. Needs $window and $bar (the pane's top in the window).
e2e_drag() {  # from-x from-y to-x to-y [steps]
  local steps=${5:-8} i
  xdotool mousemove --window "$window" "$1" $(($2 + bar)) mousedown 1
  sleep 0.2
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / steps)) $(($2 + bar + ($4 - $2) * i / steps))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
}
