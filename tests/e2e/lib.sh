# What every end-to-end run shares, sourced by the runs in this folder: the tools it needs, a
# scratch folder that goes when the run ends, a virtual display of its own, the program's folders
# kept inside the run, and the program started on the display with its window found.
#
# After `e2e_begin NAME`: $work is the scratch folder; `e2e_stop_at_end PID` adds a process to
# stop when the run ends, however it ends; `fail` and `await` report as NAME.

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
  for pid in "${e2e_pids[@]}"; do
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
}

# The attribute lines of a kept place, (MapScrollX, MapScrollY) in map units, for a document's
# container: the map shows it there. A run's document keeps the place that shows map point (0, 0)
# where the run's coordinates expect it, in the pane the run's window gives the map: the place
# is the map point half the view's offset from the pane's top left, and the offset grows with
# the pane and with the notes.
e2e_place() {
  printf '<attribute name="MapScrollX" >%s</attribute>\n<attribute name="MapScrollY" >%s</attribute>\n' "$1" "$2"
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
e2e_read_saved() {  # file
  local key value
  saved=()
  while IFS=$'\t' read -r key value; do
    saved[$key]=$value
  done < <(python3 - "$1" <<'PY'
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

# The program's first visible window at least 400 pixels wide: a placard is narrower.
e2e_document_window() {
  local id width
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
    [[ -n "$width" ]] && ((width >= 400)) && { echo "$id"; return 0; }
  done
  return 1
}

# Starts the program on a document; $app is its process and $window its window, which has the
# focus. A run may start it more than once: the log keeps what each said.
e2e_start() {
  local program=$1 document=$2
  e2e_seen_whats_new "$program"
  "$program" "$document" >>"$work/program.log" 2>&1 &
  app=$!
  e2e_stop_at_end "$app"
  # The document's window, not the placard a large document shows while it is read.
  local until=$((SECONDS + 40))
  window=""
  while ((SECONDS < until)); do
    window=$(e2e_document_window) && break
    sleep 0.2
  done
  [[ -n "$window" ]] || fail "the window did not show"
  timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"
}

# Waits until the map's pane holds still (two pictures of it 0.3 s apart alike): a program
# still laying out what it opened may move the map's notes under a gesture that starts too soon.
e2e_settle() {
  local until=$((SECONDS + ${1:-20})) last="" now
  while ((SECONDS < until)); do
    now=$(import -window "$window" -crop "480x560+0+$e2e_map_top" rgb:- 2>/dev/null | md5sum)
    [[ -n "$last" && "$now" == "$last" ]] && return 0
    last=$now
    sleep 0.3
  done
  fail "the map did not hold still"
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
