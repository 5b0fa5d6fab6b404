/*
 * Checks the notes and settings an action can refer to while it runs. A new context starts empty;
 * the document owns a current one, which the facade fills and NodeActions reads. Path lookup gets
 * its context through a MatchList, so "agent" and "current" have a special meaning only when one
 * was handed over.
 */
#include "model/ActionContext.h"

#include <gtest/gtest.h>

#include "action/Action.h"
#include "action/MatchList.h"
#include "model/HTPath.h"
#include "model/HypertextFacade.h"
#include "model/NodeActions.h"
#include "model/NoteFixture.h"

namespace plx {
namespace {

using test::NoteFixture;

TEST(ActionContextTest, ANewContextHoldsNothing) {
    ActionContext const context;
    EXPECT_EQ(context.CurrentAgent(), nullptr);
    EXPECT_EQ(context.CurrentThat(), nullptr);
    EXPECT_EQ(context.CurrentAdornment(), nullptr);
    EXPECT_EQ(context.CurrentExport(), nullptr);
    EXPECT_EQ(context.CurrentLink(), nullptr);
    EXPECT_EQ(context.CurrentSource(), nullptr);
    EXPECT_EQ(context.CurrentDestination(), nullptr);
    EXPECT_EQ(context.CurrentPath(), "");
    EXPECT_EQ(context.CurrentWord(), "");
    EXPECT_FALSE(context.Inhibited());
    EXPECT_TRUE(context.IsDragging().empty());
}

class DocumentContextTest : public NoteFixture {};

// The returned value is the old setting, so a caller can put it back: the first call answers false
// and the next two true.
TEST_F(DocumentContextTest, InhibitingAnswersThePreviousSetting) {
    EXPECT_FALSE(doc->InhibitActions(true));
    EXPECT_TRUE(doc->InhibitActions(true));
    EXPECT_TRUE(NodeActions(root).ActionsAreInhibited());
    EXPECT_TRUE(doc->InhibitActions(false));
    EXPECT_FALSE(NodeActions(root).ActionsAreInhibited());
}

TEST_F(DocumentContextTest, TheFacadeSetsExportAndDraggedNotes) {
    Node* note = Make("note", root);
    HypertextFacade facade(doc.get());
    facade.WillExport(note);
    facade.IsDragging(NodeVector{note});
    EXPECT_EQ(doc->CurrentContext()->CurrentExport(), note);
    EXPECT_EQ(NodeActions(root).DraggedNodes(), NodeVector{note});
}

TEST_F(DocumentContextTest, PathsNameTheContextsNotes) {
    Node* agent = Make("watcher", root);
    Node* exported = Make("page", root);
    // Named like the special path on purpose: the same word finds this note without a context and
    // the exported note with one.
    Node* fallback = Make("current", root);
    ActionContext* context = doc->CurrentContext();
    MatchList matches;
    EXPECT_EQ(HTPath::Get(root, "current", matches), fallback) << "no context: a name";
    // Both notes are set before the context goes to the matches.
    context->CurrentAgent(agent);
    context->CurrentExport(exported);
    matches.CurrentContext(context);  // an evaluation copies the document's context
    EXPECT_EQ(HTPath::Get(root, "agent", matches), agent);
    EXPECT_EQ(HTPath::Get(root, "current", matches), exported);
    EXPECT_EQ(HTPath::GetPlain(root, "current"), fallback) << "the plain form reads no context";
}

}  // namespace
}  // namespace plx
