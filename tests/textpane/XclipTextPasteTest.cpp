// Another program's styled text pasted into the pane: tests/e2e/xclip_text_paste.sh puts a word
// processor's RTF on the clipboard of a virtual X display with xclip and runs this case, which
// pastes it into the pane's text and checks that its styles and the pane's right margin arrive
// and that the note stores them. Skipped otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "model/NodeText.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextView.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneFixture.h"

namespace plx {
namespace {

class XclipTextPaste : public test::TextPaneFixture {
protected:
    void SetUp() override {
        if (!std::getenv("PLX_XCLIP_CASE")) GTEST_SKIP() << "run by tests/e2e/xclip_text_paste.sh";
        TextPaneFixture::SetUp();
        note = Make("Pasted into");
        NodeText(note).SetText("Before. ");
        pane->UpdateFor({note});
    }

    Node* note = nullptr;
};

TEST_F(XclipTextPaste, TheWordProcessorsStylesAndTheMarginArriveAndAreStored) {
    PlxTextView& view = *pane->TextView();
    view.RestoreSelection({view.All().length, 0});
    ASSERT_TRUE(view.TryToPerform("paste:", nullptr));
    platform::AttributedString const shown = view.Text();
    std::string const text = shown.String();
    size_t const title = text.find("Caf\u00e9 menu");
    ASSERT_NE(title, std::string::npos) << text;
    EXPECT_EQ(text.rfind("Before. ", 0), 0u);
    // The pasted title is bold at 16 points, centred, and ends at the note's right margin.
    size_t const at = shown.Utf16().find(u"Caf\u00e9 menu");
    EXPECT_TRUE(shown.AttributesAt(at).bold);
    EXPECT_DOUBLE_EQ(shown.AttributesAt(at).fontSize, 16);
    EXPECT_DOUBLE_EQ(shown.AttributesAt(at).paragraph.tailIndent, PlxTextView::kTailIndent);
    EXPECT_EQ(undo.UndoActionName(), "Paste");

    pane->CommitEditing();
    EXPECT_FALSE(NodeText(note).GetRTFD().empty());
    platform::AttributedString const stored = PlxTextView::LoadedText(note);
    EXPECT_EQ(stored.String(), text);
    EXPECT_TRUE(stored.AttributesAt(at).bold);
    EXPECT_NE(NodeText(note).GetText().find("today only"), std::string::npos);
}

}  // namespace
}  // namespace plx
