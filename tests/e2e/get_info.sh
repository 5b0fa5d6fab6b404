#!/usr/bin/env bash
# Get Info in the program's window, on a generated document with three notes: a right click on
# "first" opens its menu, whose Get Info (I) opens the popover; "i" in its list chooses "info";
# a drag by the popover's background tears it off into a window "info: first"; the note's menu
# deletes "first" and that window closes; Ctrl+S: the file has no "first" and keeps GetInfoPane
# "info".
#
# Usage: tests/e2e/get_info.sh PATH/TO/plenthorn
#   (CTest runs it as e2e.get_info.) Needs Xvfb, xdotool and python3. Whatever the run started is
# stopped when it ends. With PLX_E2E_SHOTS=FOLDER the run leaves screenshots there.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
source "$(dirname "$0")/lib.sh"
e2e_begin e2e.get_info
e2e_need Xvfb xdotool python3

doc="$work/Facts.plx"
e2e_doc_three_notes Facts >"$doc"

e2e_open "$program" "$doc"
e2e_settle
# At the top left of the map (x, y) map units lie at (98 + 32x, 28 + 32y): "first" covers (162,
# 92) to (290, 156).

shot() { [[ -n "${PLX_E2E_SHOTS:-}" ]] && import -window root "$PLX_E2E_SHOTS/$1.png" || true; }
# The program's visible windows other than the document's.
others() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" || true; }
one_other() { [[ $(others | wc -l) -eq 1 ]]; }
torn_off() { xdotool search --onlyvisible --name '^info: first$' >/dev/null 2>&1; }
not_torn_off() { ! torn_off; }
saved_without_first() {
  xdotool key ctrl+s
  sleep 0.3
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
names = [a.text for a in root.iter("attribute") if a.get("name") == "Name"]
pane = root.find("preferences/GetInfoPane")
sys.exit(0 if "first" not in names and pane is not None and (pane.text or "").strip() == "info" else 1)
PY
}

# The note's menu, and its Get Info.
xdotool mousemove --window "$window" 220 $((140 + bar)) click 3
await 20 "first's menu" one_other
xdotool key i
sleep 1
await 20 "the Get Info popover" one_other
popover=$(others)
shot get_info_popover
# The list has the keys: "i" goes to "info".
xdotool key i
sleep 0.5

# A drag by the popover's margin tears it off.
eval "$(xdotool getwindowgeometry --shell "$popover")"
xdotool mousemove $((X + 3)) $((Y + 3)) mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((X + 3 + 10 * step)) $((Y + 3 + 6 * step))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
await 20 'the window "info: first"' torn_off
shot get_info_torn_off

# The note deleted from its menu in the map: its window closes.
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus back"
xdotool mousemove --window "$window" 220 $((140 + bar)) click 3
sleep 1
xdotool key d
await 20 "the torn-off window to close" not_torn_off
timeout 20 xdotool windowfocus --sync "$window" || fail "the window did not take the focus back"
await 25 "first gone and GetInfoPane info in the saved file" saved_without_first
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e: Get Info opened from a note's menu, torn off on info, closed with its note; saved"
