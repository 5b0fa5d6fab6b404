#!/usr/bin/env bash
# The inspector's document pane as a person uses it, on a virtual X display: a document holds
# "Alpha" and "Beta"; a click selects Alpha, Stamps > "Inspect stamps…" shows the inspector on
# its stamps tab, Add makes a stamp, named "Redden" with the action $Color="red", and Apply stamps
# Alpha; the user tab's Create makes an attribute, renamed "Rating" by typing over its name and
# Return; the link types tab's Create makes a type, renamed "supports" the same way; Ctrl+S saves.
# The saved file then holds the stamp, the user attribute "Rating", the link type "supports"
# labelled "supports", and Alpha red; the Stamps menu lists "Redden", which chosen there stamps
# Beta.
#
# Usage: tests/e2e/document_pane.sh PATH/TO/plenthorn   (CTest runs it as e2e.document_pane)
# With PLX_E2E_SHOTS=FOLDER the run leaves a screenshot of the display after each step there.
# Needs Xvfb, xdotool, python3 and ImageMagick. Whatever the run started is stopped when it ends,
# however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn}
shots=${PLX_E2E_SHOTS:-}
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.document_pane"
e2e_need Xvfb xdotool python3 import

doc="$work/Declare.plx"
{ e2e_doc_alpha_beta Declare; e2e_doc_close 0 0; } >"$doc"

e2e_open "$program" "$doc"
shot() { [[ -z "$shots" ]] || import -window root "$shots/document_pane-$1.png"; }
declare -A saved=()
e2e_settle

# What the saved file declares: its stamps (name and action), user attributes and link types,
# read from the copy that the save's other checks read.
declared() {
  python3 - "$e2e_saved_copy" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
for menu in root.iter("menu"):
    for stamp in menu.iter("stamp"):
        action = " ".join((stamp.text or stamp.get("action") or "").split())
        print("stamp\t%s\t%s" % (stamp.get("name"), action))
for attribute in root.iter("attrib"):
    if attribute.get("parent") == "User":
        print("user\t%s" % attribute.get("Name"))
for kind in root.iter("linkType"):
    print("link\t%s\t%s" % (kind.get("name"), kind.get("label") or kind.get("name")))
PY
}
saved_and() {
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+s
  sleep 0.3
  e2e_read_saved "$doc"
  "$@"
}
# grep reads to the end: one that stops at the first match (-q) can leave Python writing into a
# closed pipe, and under pipefail the pipeline then fails though the line was there.
declares() { declared | grep -xF "$1" >/dev/null; }
is_red() { [[ "${saved[$1 Color]-none}" == red ]]; }

# A click on Alpha selects it.
xdotool mousemove --window "$window" 190 $((110 + bar)) click 1
sleep 0.3

# Stamps > "Inspect stamps…": the inspector shows the document pane on its stamps tab.
xdotool mousemove --window "$window" "${PLX_E2E_STAMPS_X:-253}" 9 click 1
sleep 0.5
xdotool key Down Return
inspector=$(e2e_find_window 20 "^Document") || true
[[ -n "$inspector" ]] || fail "the inspector did not show"
# Away from the menu bar and the notes.
xdotool windowmove --sync "$inspector" 500 300
sleep 0.5
shot stamps
click() { xdotool mousemove --window "$inspector" "$1" "$2" click 1; sleep 0.4; }
# Selects the whole text of the focused field and types over it, then Return.
type_over() {
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
  xdotool key Return
  sleep 0.4
}

# Add, then the name and the action of the new stamp, then Apply.
click "${PLX_E2E_ADD_X:-67}" "${PLX_E2E_ADD_Y:-357}"
click "${PLX_E2E_NAME_X:-254}" "${PLX_E2E_NAME_Y:-301}"
type_over Redden
click "${PLX_E2E_ACTION_X:-254}" "${PLX_E2E_ACTION_Y:-329}"
type_over '$Color="red"'
click "${PLX_E2E_APPLY_X:-400}" "${PLX_E2E_ADD_Y:-357}"
shot stamped
await 30 "the stamp in the saved file" saved_and declares $'stamp\tRedden\t$Color="red"'
[[ "${saved[Alpha Color]-none}" == red ]] || fail "Alpha is not red: ${saved[Alpha Color]-none}"

# The user tab: its pull-down's Create, then the new name typed over the selected name.
click "${PLX_E2E_USER_X:-109}" 69
click "${PLX_E2E_PULL_X:-398}" "${PLX_E2E_PULL_Y:-101}"
xdotool key Down Down Return
sleep 0.4
click "${PLX_E2E_NAME_X:-254}" "${PLX_E2E_UNAME_Y:-129}"
type_over Rating
shot user
await 30 "the user attribute in the saved file" saved_and declares $'user\tRating'

# The link types tab: its pull-down's Create puts the typing into the name field.
click "${PLX_E2E_LINKS_X:-221}" 69
click "${PLX_E2E_PULL_X:-398}" "${PLX_E2E_PULL_Y:-101}"
xdotool key Down Down Down Return
sleep 0.4
type_over supports
shot links
await 30 "the link type in the saved file" saved_and declares $'link\tsupports\tsupports'
declares $'stamp\tRedden\t$Color="red"' || fail "the stamp went"

# The Stamps menu lists the stamp after its two commands and a separator: chosen there, it
# stamps Beta.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 386 $((110 + bar)) click 1
sleep 0.3
xdotool mousemove --window "$window" "${PLX_E2E_STAMPS_X:-253}" 9 click 1
sleep 0.5
shot menu
xdotool key Down Down Down Return
sleep 0.4
await 30 "Beta stamped from the Stamps menu" saved_and is_red Beta
echo "e2e.document_pane: passed"
