#!/usr/bin/env bash
# The program's own URLs and what a second process hands over, on a virtual X display, with a
# document "Links": "Start" (whose link carries the URL Copy Note URL makes for "Target"), "Box"
# holding "Target", and 300 notes N0…N299.
#   A second process hands over that URL: a tab shows "Box" with "Target" selected, as the saved
#   file says.
#   A second process hands over 300 URLs, each asking for a tab on a note of its own: the
#   running program takes the first 256 and its bar holds 100 tabs (the rest show in the selected
#   one). How long the hand-over takes is printed, not judged: its cost is bench/tab_bar's.
#   A second process started in another folder hands over "a:b.plx" and "javascript:alert(1)":
#   the file of that name in the other process's folder opens; the script URL is refused there
#   and nothing else happens.
#
# Usage: tests/e2e/url_links.sh PATH/TO/plenthorn   (CTest runs it as e2e.url_links)
# Needs Xvfb, xdotool and python3 (scripts/deps).
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")  # started from other folders too
source "$(dirname "$0")/lib.sh"
e2e_begin url_links
e2e_need Xvfb xdotool python3

doc="$work/Links.plx"
note() {  # id name x y [creator]
  printf '<item ID="%s" ><attribute name="Name" >%s</attribute>' "$1" "$2"
  [[ -n "${5:-}" ]] && printf '<attribute name="Creator" >%s</attribute>' "$5"
  printf '<attribute name="Xpos" >%s</attribute><attribute name="Ypos" >%s</attribute>' "$3" "$4"
  printf '<attribute name="Width" >4</attribute><attribute name="Height" >2</attribute>'
}
{
  printf '<?xml version="1.0" encoding="UTF-8" ?>\n<plenthorn version="2" >\n<item ID="1000" >\n'
  printf '<attribute name="Name" >Links</attribute>\n'
  note 1001 Start 1 1 tester; printf '</item>\n'
  note 1002 Box 7 1; printf '\n'
  note 1003 Target 1 1; printf '</item>\n</item>\n'
  for ((i = 0; i < 300; i++)); do
    note $((2000 + i)) "N$i" $((1 + (i % 10) * 5)) $((6 + (i / 10) * 3))
    printf '</item>\n'
  done
  printf '</item>\n'
  printf '<links ><link name="" sourceid="1001" sourcecreator="tester" sstart="-1" slen="0" '
  printf 'style="0" arrowtype="0" destid="0" URL="plenthorn://Links/Box?view=outline+select=1003;" /></links>\n'
  printf '</plenthorn>\n'
} >"$doc"

# What the saved file says: "selected" (the selected tab of the first window: its note, view type
# and selection), "shown" (its note and view type), "tabs" (how many tabs the first window has).
saved() {
  python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
window = next(root.iter("window"), None)
tabs = list(window.iter("tab")) if window is not None else []
if sys.argv[2] == "tabs":
    print(len(tabs))
else:
    for tab in tabs:
        if tab.get("selected") == "1":
            fields = [tab.get("ID"), tab.get("viewType")]
            if sys.argv[2] == "selected":
                fields.append((tab.get("selection") or "").strip())
            print(" ".join(fields))
PY
}
saving() { xdotool key ctrl+s; sleep 0.3; }
saved_is() { saving; [[ "$(saved "$1")" == "$2" ]]; }
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended"; }

e2e_open "$program" "$doc"

# --- Copy Note URL's URL of "Target", handed over: its container in an outline tab, the note
# selected.
"$program" "plenthorn://Links/Box?view=outline+select=1003;" >>"$work/program.log" 2>&1 ||
  fail "the second process did not hand the URL over"
alive
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"
await 30 "Target selected in an outline tab on Box" saved_is selected "1002 1 1003"

# --- 300 tab URLs at once: bounded.
urls=()
for ((i = 0; i < 300; i++)); do urls+=("plenthorn://Links/N$i?view=map"); done
launched=$(date +%s.%N)
"$program" "${urls[@]}" >>"$work/program.log" 2>&1 || fail "the second process did not hand the URLs over"
# The program tells when it has opened the 256 it takes; its time from the second process's start
# (which is most of it) to then is the hand-over's.
await 60 "the hand-over opened" grep -q "Only the first 256 files and URLs" "$work/program.log"
took=$(python3 - "$launched" "$work/program.log" <<'PY'
import sys, time, datetime
for line in open(sys.argv[2], errors="replace"):
    if "Only the first 256 files and URLs" in line:
        stamp = datetime.datetime.strptime(line[:23], "%Y-%m-%d %H:%M:%S.%f")
        print(round(time.mktime(stamp.timetuple()) + stamp.microsecond / 1e6 - float(sys.argv[1]), 1))
        break
PY
)
alive
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"
# The bar holds 100 tabs; the URLs beyond show their notes in the selected tab, up to the 256th.
await 30 "a full bar" saved_is tabs 100
await 30 "the 256th URL's note shown" saved_is shown "2255 0"

# --- Another process's folder: "a:b.plx" is the file there; a script URL is refused.
mkdir -p "$work/other"
sed 's|>Links<|>Colon<|' "$doc" | grep -v '<link ' >"$work/other/a:b.plx"
(cd "$work/other" && "$program" "a:b.plx" "javascript:alert(1)") >>"$work/program.log" 2>&1 ||
  fail "the second process did not hand over"
alive
await 30 "the window of a:b.plx" xdotool search --onlyvisible --name "a:b" >/dev/null
grep -q 'javascript:alert(1)' "$work/program.log" || fail "the script URL was not told as refused"
echo "url_links: a handed-over note URL selected its note; 300 tab URLs were taken in ${took} s and filled the bar; a:b.plx opened from the sender's folder"
