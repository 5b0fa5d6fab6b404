#!/usr/bin/env bash
# The text pane as a person uses it, on a virtual X display: a document holds "Alpha" and "Beta";
#   pane:    its window gives the text pane four tenths of its width; a click selects "Beta", a
#            click in the pane's text and two typed words; Ctrl+S: the file holds them as Beta's
#            text. Ctrl+Z, Ctrl+S: they are gone.
#   link:    as pane, with "Gamma" below "Beta"; "world" selected in Beta's text, a drag from the
#            pane's link well onto "Gamma" and Return in the link popover; Ctrl+S: the file
#            holds a link from Beta to Gamma on the word. Ctrl+Z, Ctrl+S: the link is gone.
#   window:  its window shows the map alone; a click selects "Alpha", whose menu opens it in a
#            text window; two words typed there; back in the document's window Ctrl+S: the file
#            holds them. Ctrl+Z, Ctrl+S: they are gone.
#   keys:    as pane, with "Subtitle" as Beta's key attribute; from the pane's text Alt+Tab goes to
#            the key attributes, Return edits the value, "Hello" typed, Return; a click on the
#            map's background; Ctrl+S: the file holds it as Beta's Subtitle. Ctrl+Z step by step
#            (the deselection first), Ctrl+S: it is gone.
#   follow:  as link, Beta's text one long paragraph linked as a whole to Gamma; a click selects
#            "Beta", a click on its text in the pane follows the link: the map selects "Gamma",
#            which Ctrl+S keeps as the tab's selection.
#   whole:   link and keys in one go: "Hello world" typed in Beta's text, "world" dragged from
#            the well onto "Gamma" and Return in the popover; Alt+Tab to the key attributes,
#            Return, "Hello", Return; a click selects "Gamma"; Ctrl+S: the file holds the text,
#            the link on the word and the value. Ctrl+Z step by step until the typing is undone,
#            Ctrl+S: all three are gone.
#   html:    as pane, with a template note "/Templates/page" that Beta exports through; a click
#            selects "Beta", a click on the text tabs' "HTML" tab shows Beta's page: copied from
#            it, the clipboard holds the page's heading; Ctrl+S: the file keeps the HTML tab as
#            the tab's text tab. Then the "Preview" tab: Ctrl+A, Ctrl+C in the page, the
#            clipboard holds the page as shown ("Beta"), not the map's notes; Ctrl+S: Beta alone
#            is still selected.
#   weblink: as pane, with an address on the clipboard; "world" selected, Note ▸ Web Link… and
#            Return in the link popover; Ctrl+S: the file holds a web link from Beta on the word
#            with the address. Ctrl+Z, Ctrl+S: it is gone.
#
# Usage: tests/e2e/text_pane.sh PATH/TO/plenthorn pane|link|window|keys|follow|weblink|whole|html
#   (CTest runs them as e2e.text_pane, e2e.text_link, e2e.text_window, e2e.text_keys,
# e2e.text_follow, e2e.text_weblink, e2e.text_whole and e2e.text_html.) Needs Xvfb, xdotool and
# python3 (scripts/deps); weblink and html also xclip. Whatever the run started is stopped when it ends,
# however it ends.
set -euo pipefail

program=${1:?usage: $0 PATH/TO/plenthorn pane|link|window|keys|follow|weblink|whole|html}
run=${2:?usage: $0 PATH/TO/plenthorn pane|link|window|keys|follow|weblink|whole|html}
case "$run" in
  pane | link | window | keys | follow | weblink | whole | html) ;;
  *) echo "e2e.text: no run named $run"; exit 1 ;;
esac
source "$(dirname "$0")/lib.sh"
e2e_begin "e2e.text_$run"
e2e_need Xvfb xdotool python3
[[ "$run" != weblink && "$run" != html ]] || e2e_need xclip

doc="$work/Text.plx"
if [[ "$run" != window ]]; then
  split=0.4 typed=Beta untouched=Alpha
else
  split=0 typed=Alpha untouched=Beta
fi
# Beta's key attributes are Subtitle where the run shows them.
keys=""
[[ "$run" == keys || "$run" == whole ]] && keys="KeyAttributes Subtitle"
{ e2e_doc_alpha_beta Text "" "$keys"; e2e_doc_close "$split" 0; } >"$doc"

# The text of the note of that name in the saved file; empty without one.
text_of() {
  python3 - "$doc" "$1" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    if own.get("Name") == sys.argv[2]:
        text = item.find("text")
        print("" if text is None else (text.text or ""))
PY
}
saved_text() { xdotool key ctrl+s; sleep 0.3; [[ "$(text_of "$typed")" == "$1" ]]; }
# The note's own value of the attribute in the saved file; empty without one.
value_of() {
  python3 - "$doc" "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as tree
for item in tree.parse(sys.argv[1]).iter("item"):
    own = {a.get("name"): a.text for a in item.findall("attribute")}
    if own.get("Name") == sys.argv[2]:
        print(own.get(sys.argv[3]) or "")
PY
}
saved_value() { xdotool key ctrl+s; sleep 0.3; [[ "$(value_of Beta Subtitle)" == "$1" ]]; }

# The saved links as "source destination start length", one a line, by note ID.
links_of() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
for link in tree.parse(sys.argv[1]).getroot().iter("link"):
    def value(key):
        if link.get(key) is not None:
            return link.get(key)
        child = link.find(key)
        return "" if child is None else (child.text or "")
    fields = [value("sourceid"), value("destid"), value("sstart"), value("slen")]
    if value("URL"):
        fields.append(value("URL"))
    print(*fields)
PY
}
saved_links() { xdotool key ctrl+s; sleep 0.3; [[ "$(links_of)" == "$1" ]]; }

if [[ "$run" == link || "$run" == follow || "$run" == whole ]]; then
  # Gamma lies below Beta.
  python3 - "$doc" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
gamma = ('<item ID="1003" >\n<attribute name="Name" >Gamma</attribute>\n'
         '<attribute name="Xpos" >7</attribute>\n<attribute name="Ypos" >4</attribute>\n'
         '<attribute name="Width" >4</attribute>\n<attribute name="Height" >2</attribute>\n</item>\n')
open(path, "w").write(text.replace("</item>\n<windows", gamma + "</item>\n<windows", 1))
PY
fi
# The selection the saved file's shown tab keeps, as note IDs.
selection_of() {
  python3 - "$doc" <<'PY'
import sys, xml.etree.ElementTree as tree
tab = next((t for t in tree.parse(sys.argv[1]).iter("tab") if t.get("selected") == "1"), None)
print(" ".join((tab.get("selection") or "").split()) if tab is not None else "")
PY
}
# Saves, then whether the saved tab's selection is the one given.
saved_selection() { xdotool key ctrl+s; sleep 0.3; [[ "$(selection_of)" == "$1" ]]; }
if [[ "$run" == follow ]]; then
  # Beta's text fills the pane's first lines, its first 600 characters a text link to Gamma.
  python3 - "$doc" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
words = "Gamma " * 120
beta = '<attribute name="Name" >Beta</attribute>\n'
text = text.replace(beta, beta + "<text >" + words + "</text>\n", 1)
# A link finds its ends by ID and creator.
for note in ("1002", "1003"):
    text = text.replace('<item ID="%s" >' % note, '<item ID="%s" Creator="tester" >' % note, 1)
link = ('<links >\n<link name="text" sourceid="1002" sourcecreator="tester" sstart="0" '
        'slen="600" destid="1003" destcreator="tester" />\n</links>\n')
open(path, "w").write(text.replace("<windows >", link + "<windows >", 1))
PY
fi

if [[ "$run" == html ]]; then
  # A template note in a container below Alpha; Beta exports through it.
  python3 - "$doc" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
templates = ('<item ID="1010" >\n<attribute name="Name" >Templates</attribute>\n'
             '<attribute name="Xpos" >1</attribute>\n<attribute name="Ypos" >4</attribute>\n'
             '<attribute name="Width" >4</attribute>\n<attribute name="Height" >2</attribute>\n'
             '<item ID="1011" >\n<attribute name="Name" >page</attribute>\n'
             '<attribute name="IsTemplate" >true</attribute>\n'
             '<text >&lt;h1&gt;^title^&lt;/h1&gt;</text>\n</item>\n</item>\n')
text = text.replace("</item>\n<windows", templates + "</item>\n<windows", 1)
beta = '<attribute name="Name" >Beta</attribute>\n'
text = text.replace(beta, beta + '<attribute name="HTMLExportTemplate" >/Templates/page</attribute>\n', 1)
open(path, "w").write(text)
PY
fi

# From the pane's text to the key attributes, the first row selected: Return edits its value,
# "Hello" typed, Return.
edit_subtitle() {
  xdotool key alt+Tab
  sleep 0.3
  xdotool key Return
  sleep 0.3
  xdotool type --delay 40 "Hello"
  xdotool key Return
  sleep 0.3
}

e2e_open "$program" "$doc"

if [[ "$run" == keys ]]; then
  xdotool mousemove --window "$window" 104 $((110 + bar)) click 1
  sleep 0.3
  xdotool mousemove --window "$window" 800 $((320 + bar)) click 1
  sleep 0.3
  edit_subtitle
  # A click on the map's empty background: the keys are the window's again.
  xdotool mousemove --window "$window" 300 $((420 + bar)) click 1
  sleep 0.3
  await 30 "the value as Beta's Subtitle in the saved file" saved_value "Hello"
  # Undo goes back step by step (the click's deselection first) until the value is gone.
  undos=0
  undo_value() {
    ((++undos <= 4)) || fail "four steps of Undo left the value"
    xdotool key ctrl+z
    sleep 0.3
    saved_value ""
  }
  await 30 "the value undone in the saved file" undo_value
  [[ "$(text_of Beta)" == "" ]] || fail "Beta's text changed: $(text_of Beta)"
  echo "$e2e_name: passed"
  exit 0
fi

if [[ "$run" == html ]]; then
  xdotool mousemove --window "$window" 104 $((110 + bar)) click 1
  sleep 0.3
  # The tabs' bar lies along the window's bottom, below the pane's text; "HTML" is its second
  # tab, at (692, 753) of the window.
  xdotool mousemove --window "$window" 692 753 click 1
  sleep 0.5
  # What the shown tab holds, selected and copied from it; $1 is a pattern the copy must match.
  copied_from_tab() {
    xdotool mousemove --window "$window" 800 $((320 + bar)) click 1
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    # shellcheck disable=SC2053
    [[ "$(xclip -o -selection clipboard 2>/dev/null)" == $1 ]]
  }
  await 30 "Beta's page heading copied from the HTML tab" copied_from_tab '*<h1>Beta</h1>*'
  declare -A saved
  saved_text_tab() { xdotool key ctrl+s; sleep 0.3; e2e_read_saved "$doc"; [[ "${saved[tab textTab]:-}" == "$1" ]]; }
  await 30 "the HTML tab kept as the tab's text tab in the saved file" saved_text_tab 1
  # "Preview", the third tab, right of "HTML"; the focus, in the HTML tab's source, goes with it.
  xdotool mousemove --window "$window" 757 753 click 1
  sleep 0.5
  await 30 "the preview's page, not the map's notes, copied from the Preview tab" copied_from_tab 'Beta'
  # Select All never reached the map: Beta alone is still selected.
  await 30 "Beta alone selected in the saved file" saved_selection "1002"
  [[ "$(text_of Beta)" == "" ]] || fail "Beta's text changed: $(text_of Beta)"
  echo "$e2e_name: passed"
  exit 0
fi

if [[ "$run" == follow ]]; then
  xdotool mousemove --window "$window" 104 $((110 + bar)) click 1
  sleep 0.5
  # A plain click on the linked text, well inside its first lines.
  xdotool mousemove --window "$window" 800 $((130 + bar)) click 1
  sleep 0.5
  await 30 "Gamma selected by following the link, in the saved file" saved_selection "1003"
  [[ "$(links_of)" == "1002 1003 0 600" ]] || fail "the links changed: $(links_of)"
  echo "$e2e_name: passed"
  exit 0
fi

if [[ "$run" == pane || "$run" == link || "$run" == weblink || "$run" == whole ]]; then
  # The map's pane is narrower: "Beta" lies from (40, 78) to (168, 142) of it.
  xdotool mousemove --window "$window" 104 $((110 + bar)) click 1
  sleep 0.3
  # The pane's text lies below its title, right of the divider.
  xdotool mousemove --window "$window" 800 $((320 + bar)) click 1
  sleep 0.3
  xdotool type --delay 40 "Hello world"
else
  # "Alpha" lies from (130, 78) to (258, 142) of the map's pane.
  xdotool mousemove --window "$window" 194 $((110 + bar)) click 1
  sleep 0.3
  # The note's menu: "Open in Text Window" is its sixth item, 124 points below the click. On a
  # loaded machine the menu may show after the click meant for it: then the menu is closed and
  # the gesture made once more.
  text_window=""
  for attempt in 1 2; do
    xdotool mousemove --window "$window" 194 $((110 + bar)) click 3
    sleep $((attempt == 1 ? 1 : 3))
    xdotool mousemove --window "$window" 276 $((234 + bar)) click 1
    text_window=$(e2e_find_window 15 '^Alpha$') || true
    [[ -n "$text_window" ]] && break
    xdotool key Escape
    sleep 0.5
  done
  [[ -n "$text_window" ]] || fail "the text window did not show"
  timeout 20 xdotool windowfocus --sync "$text_window" || fail "the text window took no focus"
  # Its text lies below the title.
  xdotool mousemove --window "$text_window" 200 250 click 1
  sleep 0.3
  xdotool type --delay 40 "Hello world"
  sleep 0.3
  timeout 20 xdotool windowfocus --sync "$window" || fail "the document window took no focus"
  sleep 0.3
fi
if [[ "$run" == link || "$run" == whole ]]; then
  # "world" selected, then dragged from the pane's link well (its top row, right of the title,
  # at (977, 25) of the map's pane's coordinates) onto Gamma, (40, 174) to (168, 238) of them.
  well_x=977 well_y=25
  for _ in 1 2 3 4 5; do xdotool key shift+Left; done
  sleep 0.3
  xdotool mousemove --window "$window" $well_x $((well_y + bar)) mousedown 1
  sleep 0.2
  for ((i = 1; i <= 10; i++)); do
    xdotool mousemove --window "$window" $((well_x + (104 - well_x) * i / 10)) \
      $((well_y + bar + (206 - well_y) * i / 10))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.8
fi
if [[ "$run" == weblink ]]; then
  # "world" selected, the address on the clipboard, then Note ▸ Web Link… from the menu bar:
  # the menu's title at (97, 9) of the window; the menu, too tall for the display, opens at its
  # top with the item at (177, 411).
  note_menu_x=97 web_link_x=177 web_link_y=411
  for _ in 1 2 3 4 5; do xdotool key shift+Left; done
  printf 'https://example.org/page' | xclip -selection clipboard
  sleep 0.3
  e2e_menu_item $note_menu_x $web_link_x $web_link_y
  sleep 0.8
fi
if [[ "$run" == whole ]]; then
  xdotool key Return
  sleep 0.5
  # Back in the text, below its words; from there to the key attributes and Subtitle's value.
  xdotool mousemove --window "$window" 800 $((320 + bar)) click 1
  sleep 0.3
  edit_subtitle
  # Another note: Gamma.
  xdotool mousemove --window "$window" 104 $((206 + bar)) click 1
  sleep 0.3
  saved_all() {
    xdotool key ctrl+s
    sleep 0.3
    [[ "$(text_of Beta)" == "$1" && "$(links_of)" == "$2" && "$(value_of Beta Subtitle)" == "$3" ]]
  }
  await 30 "the text, the link on the word and the value in the saved file" \
    saved_all "Hello world" "1002 1003 6 5" "Hello"
  undos=0
  undo_typing() {
    ((++undos <= 10)) || fail "ten steps of Undo left the typing"
    xdotool key ctrl+z
    sleep 0.3
    xdotool key ctrl+s
    sleep 0.3
    [[ "$(text_of Beta)" == "" ]]
  }
  await 60 "the typing undone in the saved file" undo_typing
  [[ "$(links_of)" == "" ]] || fail "the link is left: $(links_of)"
  [[ "$(value_of Beta Subtitle)" == "" ]] || fail "the value is left: $(value_of Beta Subtitle)"
  echo "$e2e_name: passed"
  exit 0
fi
if [[ "$run" == link || "$run" == weblink ]]; then
  # Return is the popover's Done; the link is saved on the word, then undone.
  xdotool key Return
  sleep 0.5
  expected="1002 1003 6 5"
  [[ "$run" == link ]] || expected="1002 1000 6 5 https://example.org/page"
  await 30 "a link on the word from Beta in the saved file" saved_links "$expected"
  [[ "$(text_of Beta)" == "Hello world" ]] || fail "Beta's text is $(text_of Beta)"
  xdotool key ctrl+z
  await 30 "the link undone in the saved file" saved_links ""
  echo "$e2e_name: passed"
  exit 0
fi
await 30 "the typed words as $typed's text in the saved file" saved_text "Hello world"
xdotool key ctrl+z
await 30 "the typing undone in the saved file" saved_text ""
[[ "$(text_of "$untouched")" == "" ]] || fail "$untouched's text changed: $(text_of "$untouched")"
echo "$e2e_name: passed"
