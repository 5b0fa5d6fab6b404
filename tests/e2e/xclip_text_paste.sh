#!/usr/bin/env bash
# Another program's styled text pasted into the text pane: on a virtual X display, xclip takes
# the clipboard with an RTF file a word processor wrote (tests/fixtures/rtf/wordprocessor.rtf),
# and the text pane tests' XclipTextPaste case pastes it into a note's text and checks its styles,
# its right margin and what the note stores (tests/textpane/XclipTextPasteTest.cpp).
#
# Usage: tests/e2e/xclip_text_paste.sh PATH/TO/plx_textpane_tests
#   (CTest runs it as e2e.xclip_text_paste.) Needs Xvfb and xclip (scripts/deps); skipped without
# xclip. Whatever the run started (the display, xclip) is stopped when it ends, however it ends.
set -euo pipefail

tests=${1:?usage: $0 PATH/TO/plx_textpane_tests}
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
source "$(dirname "$0")/lib.sh"
e2e_begin xclip_text_paste
if ! command -v xclip >/dev/null; then
  echo "xclip_text_paste: skipped, xclip is not installed"
  exit 0
fi
e2e_need Xvfb xclip
e2e_display 640x480

owned=""
for attempt in 1 2 3; do
  xclip -quiet -selection clipboard -t text/rtf -i "$fixtures/rtf/wordprocessor.rtf" \
    >"$work/xclip.log" 2>&1 &
  clip=$!
  e2e_stop_at_end "$clip"
  for _ in $(seq 100); do
    if xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx text/rtf; then
      owned=yes
      break
    fi
    sleep 0.1
  done
  [[ -n "$owned" ]] && break
  kill "$clip" 2>/dev/null || true
  wait "$clip" 2>/dev/null || true
done
[[ -n "$owned" ]] || { echo "xclip_text_paste: xclip did not take the clipboard"; exit 1; }

# The X platform's D-Bus connection keeps a buffer to the end, which the leak check would count.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb PLX_XCLIP_CASE=rtf GTEST_BRIEF=1 \
  "$tests" --gtest_filter='XclipTextPaste.*' || { echo "xclip_text_paste: failed"; exit 1; }
echo "xclip_text_paste: passed"
