#!/usr/bin/env bash
# The clipboard as a person uses it, on a virtual X display: a document holds "Alpha" and "Beta";
#   copy:  a marquee round both selects them and Ctrl+C copies them; a click on the empty map and Ctrl+V put
#          copies of both there (the file then holds each name twice, the copies further down);
#          then as "text", with one more Ctrl+Z at the end that takes the copies away;
#   text:  xclip puts a sentence on the clipboard and Ctrl+V makes a note of it; Delete takes
#          that note away again; Ctrl+Z twice: the note is back, then gone.
# The document is saved with Ctrl+S and read after every step.
#
# Usage: tests/e2e/map_clipboard.sh PATH/TO/plenthorn copy|text
#   (CTest runs them as e2e.clipboard_copy and e2e.clipboard_text.) Needs Xvfb, xdotool and xclip
# (scripts/deps). Whatever the run started (the display, the program, xclip) is stopped when it
# ends, however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn copy|text}
run=${2:?usage: $0 PATH/TO/plenthorn copy|text}
[[ "$run" == copy || "$run" == text ]] || { echo "e2e.clipboard: no run named $run"; exit 1; }
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.clipboard_$run"
e2e_need Xvfb xdotool xclip python3

doc="$work/Clip.plx"
{ e2e_doc_alpha_beta Clip; e2e_doc_close 0 0 1; } >"$doc"

# The window fills the display with the map alone in it (no text pane beside it).
e2e_open "$program" "$doc"

# What the saved file holds among the root's notes: "census" prints "NAME=COUNT ..." in name
# order; "copies_below" succeeds when each name is there twice, the second well below the first
# (pasted at the lower click).
read_notes() {
  python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot().find("item")
ys = {}
for item in root.findall("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    ys.setdefault(own.get("Name"), []).append(float(own.get("Ypos") or 0))
if sys.argv[2] == "census":
    print(" ".join(f"{n}={len(v)}" for n, v in sorted(ys.items(), key=lambda kv: str(kv[0]))))
else:
    sys.exit(0 if all(len(v) == 2 and max(v) > min(v) + 3 for v in ys.values()) else 1)
PY
}
census() { read_notes census; }
copies_below() { read_notes copies_below; }
# Saves, then looks: what a step does shows in the file once the step has run.
saved_as() { xdotool key ctrl+s; sleep 0.3; [[ "$(census)" == "$1" ]]; }

[[ "$(census)" == "Alpha=1 Beta=1" ]] || fail "the generated document is not as expected: $(census)"

# The map takes the keys once its background is clicked.
xdotool mousemove --window "$window" 700 $((120 + bar)) click 1
notes="Alpha=1 Beta=1"
if [[ "$run" == copy ]]; then
  # An Alt-drag from the background above-left of "Alpha" (its body at (130, 79) to (258, 143)
  # on the map's pane) to below-right of "Beta" (322, 79 to 450, 143) selects both.
  e2e_marquee 110 60 470 168 6
  xdotool key ctrl+c
  sleep 0.3
  # The copies go where the map was last clicked: far below the originals.
  xdotool mousemove --window "$window" 300 $((500 + bar)) click 1
  sleep 0.3
  xdotool key ctrl+v
  notes="Alpha=2 Beta=2"
  await 30 "the pasted copies in the saved file" saved_as "$notes"
  copies_below || fail "the copies were not pasted at the click"
fi

# Another program's sentence.
sentence="A sentence from another program. And a second one."
printf '%s\n' "$sentence" >"$work/sentence.txt"
xclip -quiet -selection clipboard -t UTF8_STRING -i "$work/sentence.txt" >"$work/xclip.log" 2>&1 &
e2e_stop_at_end $!
await 10 "xclip to take the clipboard" \
  bash -c 'xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx UTF8_STRING'
# The text run pastes at a click; the copy run pastes straight after the copies, as a person
# would, so that every step it took is one undo away (a click that deselected the copies would be
# one more).
if [[ "$run" == text ]]; then
  xdotool mousemove --window "$window" 700 $((400 + bar)) click 1
  sleep 0.3
fi
xdotool key ctrl+v
with_sentence="A sentence from another program=1 $notes"
await 30 "the sentence's note in the saved file" saved_as "$with_sentence"

# The pasted note is selected with its name being edited, as any new note. In the text run a
# click on it, where the map was clicked, ends the editing; in the copy run Return does. Delete
# then takes the note away.
if [[ "$run" == text ]]; then
  xdotool mousemove --window "$window" 708 $((408 + bar)) click 1
else
  xdotool key Return
fi
sleep 0.3
xdotool key Delete
await 30 "the sentence's note deleted in the saved file" saved_as "$notes"

xdotool key ctrl+z
await 30 "the deletion undone in the saved file" saved_as "$with_sentence"
xdotool key ctrl+z
await 30 "the sentence's paste undone in the saved file" saved_as "$notes"
if [[ "$run" == copy ]]; then
  xdotool key ctrl+z
  await 30 "the copies' paste undone in the saved file" saved_as "Alpha=1 Beta=1"
fi
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
echo "e2e.clipboard_$run: pasted, deleted and undone as expected"
