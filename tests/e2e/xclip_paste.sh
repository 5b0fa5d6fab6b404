#!/usr/bin/env bash
# What another program puts on the clipboard pastes as it should: on a virtual X display, xclip
# takes the clipboard with
#   text:  a plain sentence (UTF8_STRING, which Qt reads as text/plain);
#   files: a URI list of two files (Paste stays disabled for file URLs alone; run, it imports);
#   rtf:   an RTF file a word processor wrote (tests/fixtures/rtf/wordprocessor.rtf);
#   scrap: a clipping of notes, one of them with a rule (it comes without the rule);
# and for each, the map tests' XclipPaste case pastes it through the paste command from the
# general pasteboard and checks the notes it made (tests/mapinteraction/XclipPasteTest.cpp).
#
# Usage: tests/e2e/xclip_paste.sh PATH/TO/plx_mapinteraction_tests
#   (CTest runs it as e2e.xclip_paste.) Needs Xvfb and xclip (scripts/deps). Whatever the run
# started (the display, xclip) is stopped when it ends, however it ends.
set -euo pipefail

tests=${1:?usage: $0 PATH/TO/plx_mapinteraction_tests}
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
source "$(dirname "$0")/lib.sh"
e2e_begin xclip_paste
e2e_need Xvfb xclip
clip=""
e2e_display 640x480

# xclip serves the clipboard from the foreground (-quiet) until it is stopped.
offer() {
  local type=$1 file=$2
  if [[ -n "$clip" ]]; then
    kill "$clip" 2>/dev/null || true
    wait "$clip" 2>/dev/null || true
  fi
  # On a busy machine xclip may take a while to own the clipboard, or lose it to the one stopped
  # just before: it is started again until it owns it, for up to half a minute.
  local attempt
  for attempt in 1 2 3; do
    xclip -quiet -selection clipboard -t "$type" -i "$file" >"$work/xclip.log" 2>&1 &
    clip=$!
    e2e_stop_at_end "$clip"
    for _ in $(seq 100); do
      xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$type" && return 0
      sleep 0.1
    done
    kill "$clip" 2>/dev/null || true
    wait "$clip" 2>/dev/null || true
  done
  echo "xclip_paste: xclip did not take the clipboard"
  exit 1
}

paste() {
  QT_QPA_PLATFORM=xcb PLX_XCLIP_CASE=$1 GTEST_BRIEF=1 \
    "$tests" --gtest_filter='XclipPaste.*' || { echo "xclip_paste: case $1 failed"; exit 1; }
}

printf 'A sentence from another program. And a second one.\n' >"$work/sentence.txt"
offer UTF8_STRING "$work/sentence.txt"
paste text

mkdir -p "$work/files"
printf 'one\n' >"$work/files/first note.txt"
printf 'a,b\n1,2\n' >"$work/files/second.csv"
printf 'file://%s\r\nfile://%s\r\n' "$work/files/first%20note.txt" "$work/files/second.csv" \
  >"$work/list.txt"
offer text/uri-list "$work/list.txt"
PLX_XCLIP_FIRST="$work/files/first note.txt" paste files

offer text/rtf "$fixtures/rtf/wordprocessor.rtf"
paste rtf

cat >"$work/clipping.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<plenthorn version="2" >
<item ID="7" Rule="runCommand(&quot;touch /tmp/never&quot;)" >
<attribute name="Name" >From elsewhere</attribute>
<attribute name="Color" >red</attribute>
</item>
<links >
</links>
</plenthorn>
XML
offer com.morlenby.plenthorn.scrap "$work/clipping.xml"
paste scrap
echo "xclip_paste: the sentence, the two files, the word processor's RTF and a clipping pasted as expected"
