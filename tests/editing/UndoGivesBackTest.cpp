// Edits whose undo used to leave the document other than it was: each row builds a small scene,
// makes its edits through the undo manager, and undoing them all must give back the document file
// from before, byte for byte, and redoing them all the file from after (twice over). Each row also
// shows, in a line, the part of the document its fault changed.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "attributes/Value.h"
#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "editing/BundleAttributeAction.h"
#include "editing/BundleDeleteAction.h"
#include "editing/BundleDuplicateAction.h"
#include "editing/CreateAttributeAction.h"
#include "editing/CreateLinkAction.h"
#include "editing/DeleteLinkAction.h"
#include "editing/EditAttributeAction.h"
#include "editing/LinkEditAction.h"
#include "editing/MakeNoteAction.h"
#include "editing/NodePasteAction.h"
#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableLAction.h"
#include "editing/UndoableMove.h"
#include "model/AliasNode.h"
#include "model/ClippingFormat.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "platform/core/UndoManager.h"
#include "support/CaseName.h"
#include "support/EditSequences.h"

namespace plx::test {
namespace {

class UndoGivesBackTest;

struct GiveBackCase {
    std::string label;
    // Builds the scene; not undoable.
    std::function<void(UndoGivesBackTest&)> scene;
    // The edits, each one event.
    std::function<void(UndoGivesBackTest&)> edits;
    // The part of the document the fault changed, as a line.
    std::function<std::string(UndoGivesBackTest&)> shown;
};

using test::operator<<;

class UndoGivesBackTest : public ::testing::TestWithParam<GiveBackCase> {
protected:
    void TearDown() override {
        manager.RemoveAllActions();
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }

public:
    // A note at (x, y), the youngest child of the parent (the root by default), named for later.
    Node* Note(std::string const& name, std::string const& parent = "", double x = 0,
               double y = 0) {
        Node* father = parent.empty() ? doc->Root() : N(parent);
        Node* note = Node::Create(name.c_str(), father, father->YoungestSon(), x, y, false);
        notes[name] = note;
        return note;
    }
    Node* Alias(std::string const& name, std::string const& of, std::string const& parent) {
        Node* container = parent.empty() ? doc->Root() : N(parent);
        Node* alias = AliasNode::CreateFor(N(of), container, container->YoungestSon(), 5, 5, false);
        notes[name] = alias;
        return alias;
    }
    Node* N(std::string const& name) const { return notes.at(name); }
    // X's first link is renamed "prototype", as the link editor does it.
    void RenameXsLinkToPrototype() {
        Link* link = NodeLinks(N("X")).OutboundLinks().at(0);
        LinkRecord renamed(link);
        renamed.name = "prototype";
        Bridge(std::make_unique<LinkEditAction>(link, renamed, WebLinkCreatorRef()), "Create Link");
    }

    // Performs and files the action as one event.
    void Bridge(std::unique_ptr<LAction> action, std::string const& name) {
        UndoableLAction::UndoFor(std::move(action), &manager, name);
        manager.CloseGroup();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // A clipping of the named notes.
    std::string Copy(std::initializer_list<char const*> names) const {
        NodeVector copied;
        for (char const* name : names) copied.push_back(N(name));
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        return ClippingFormat::Get()->ToClip(doc.get(), copied);
    }
    // The visible children of the note, with the notes inside them: "C[a b[c]]", "@" for aliases.
    std::string Outline(Node const* note) const {
        std::string text = (note->IsAlias() ? "@" : "") + note->Name();
        std::string inside;
        for (Node* child = note->Son(); child; child = child->Brother())
            if (!child->IsHidden()) inside += (inside.empty() ? "" : " ") + Outline(child);
        return inside.empty() ? text : text + "[" + inside + "]";
    }
    std::string Outline(std::string const& name) const { return Outline(N(name)); }
    // The document's links in their order: "source>destination:name".
    std::string LinkOrder() const {
        std::string order;
        for (Link* link : NodeLinks(doc->Root()).All()) {
            if (link->IsHidden()) continue;
            Node* to = link->DestNode();
            order += " " + link->SourceNode()->Name() + ">" + (to ? to->Name() : "?") + ":" +
                     link->Name();
        }
        return order;
    }
    std::string Save() const { return SavedFile(doc.get()); }
    // The user's declarations in their order, as the file lists them: "User: Size Mood".
    std::string UserDeclarations() const {
        std::string names;
        for (Attribute* each = doc->GetAttribute("User")->Son(); each; each = each->Brother())
            if (!each->IsHidden()) names += " " + each->Name();
        return "User:" + names;
    }
    // "X uses P": the note's prototype, which the saved document, opened again, must agree on.
    std::string UsesOf(std::string const& name) const {
        auto uses = [&name](Node const* note) {
            Node const* prototype = note ? note->GetPrototype() : nullptr;
            return name + " uses " + (prototype ? prototype->Name() : std::string("none"));
        };
        std::string message;
        std::unique_ptr<Qelvo> reopened = QelvoReader::ReadDocument(Save(), &message);
        Node const* again = nullptr;
        if (reopened)
            for (Node* note = reopened->Root()->Son(); note; note = note->Brother())
                if (note->Name() == name) again = note;
        EXPECT_EQ(uses(again), uses(N(name))) << "the saved document opened again";
        return uses(N(name));
    }
    // The link from one named note to another.
    Link* LinkBetween(std::string const& from, std::string const& to) const {
        for (Link* link : NodeLinks(N(from)).OutboundLinksIncludeHidden())
            if (link->DestNode() == N(to)) return link;
        return nullptr;
    }
    void RenameLink(std::string const& from, std::string const& to, std::string const& name) {
        Link* link = LinkBetween(from, to);
        ASSERT_NE(link, nullptr);
        LinkRecord renamed(link);
        renamed.name = name;
        Bridge(std::make_unique<LinkEditAction>(link, renamed, WebLinkCreatorRef()), "Create Link");
    }

    std::unique_ptr<Qelvo> doc = std::make_unique<Qelvo>();
    platform::UndoManager manager;
    std::map<std::string, Node*> notes;
};

// Where the file differs from the one expected; empty when it is the same.
std::string Unlike(std::string const& expected, std::string const& actual) {
    return expected == actual ? std::string() : EditSequence::Difference(expected, actual);
}

TEST_P(UndoGivesBackTest, UndoGivesBackTheFileBeforeAndRedoTheFileAfter) {
    GiveBackCase const& row = GetParam();
    row.scene(*this);
    platform::MainQueue::Get().RunUntilIdle();
    std::string const before = Save();
    std::string const shownBefore = row.shown(*this);
    row.edits(*this);
    std::string const after = Save();
    std::string const shownAfter = row.shown(*this);
    std::size_t const steps = manager.UndoCount();
    ASSERT_GT(steps, 0u);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < steps; ++i) manager.Undo();
        platform::MainQueue::Get().RunUntilIdle();
        EXPECT_EQ(row.shown(*this), shownBefore) << "undone, round " << round;
        EXPECT_EQ(Unlike(before, Save()), "") << "undone, round " << round;
        for (std::size_t i = 0; i < steps; ++i) manager.Redo();
        platform::MainQueue::Get().RunUntilIdle();
        EXPECT_EQ(row.shown(*this), shownAfter) << "redone, round " << round;
        EXPECT_EQ(Unlike(after, Save()), "") << "redone, round " << round;
    }
}

// Proto bequeaths its children; U, and W with L inside, use it.
void PrototypeScene(UndoGivesBackTest& t) {
    Node* proto = t.Note("Proto");
    proto->SetBoolean("IsPrototype", true);
    proto->SetBoolean("PrototypeBequeathsChildren", true);
    t.Note("U")->Set("Prototype", std::string("Proto"));
    t.Note("W")->Set("Prototype", std::string("Proto"));
    t.Note("L", "W")->Set("Prototype", std::string("Proto"));
}

void DeleteNotes(UndoGivesBackTest& t, std::initializer_list<char const*> names) {
    NodeVector notes;
    for (char const* name : names) notes.push_back(t.N(name));
    t.Bridge(std::make_unique<BundleDeleteAction>(notes), "Delete");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoGivesBackTest,
    ::testing::Values(
        // Pasted at a point, the copy of U took Proto's children, which carried the request of
        // the L copied in by the row paste, and the walk over the pasted notes went on into
        // every new copy: it never ended.
        GiveBackCase{
            "APointPasteUnderABequeathingPrototypeEnds", PrototypeScene,
            [](UndoGivesBackTest& t) {
                t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"W"}), t.N("Proto"), nullptr),
                         "Paste");
                t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"U"}), t.doc->Root(), t.N("W"),
                                                           SPoint(3, 2)),
                         "Paste");
            },
            [](UndoGivesBackTest& t) {
                return t.Outline(t.doc->Root()) +
                       " L:" + (t.N("W")->Son() ? t.N("W")->Son()->GetString("Prototype") : "");
            }},
        // A departure: a row paste gives the notes inside the pasted notes the prototypes the
        // clipping names, as a paste at a point does.
        GiveBackCase{"ARowPasteGivesTheNotesInsideTheirPrototypes", PrototypeScene,
                     [](UndoGivesBackTest& t) {
                         t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"W"}), t.doc->Root(),
                                                                    t.N("U")),
                                  "Paste");
                         Node* copy = t.N("U")->Brother();
                         EXPECT_EQ(copy->Son()->GetString("Prototype"), "Proto");
                     },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // The clipping of a prototype held its links to the notes that use it, and pasting made
        // the copy their prototype; undo left them with none.
        GiveBackCase{"PastingACopyOfAPrototypeLeavesItsUsersAlone",
                     [](UndoGivesBackTest& t) {
                         t.Note("P")->SetBoolean("IsPrototype", true);
                         t.Note("X")->Set("Prototype", std::string("P"));
                     },
                     [](UndoGivesBackTest& t) {
                         t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"P"}), t.doc->Root(),
                                                                    t.N("X")),
                                  "Paste");
                         EXPECT_EQ(t.N("X")->GetPrototype(), t.N("P"));
                     },
                     [](UndoGivesBackTest& t) {
                         Node* prototype = t.N("X")->GetPrototype();
                         return "X uses " + (prototype ? prototype->Name() : std::string("none"));
                     }},
        // Undoing the rename took D's prototype away, though the link from P1 was still there.
        GiveBackCase{"UndoingARenameToPrototypeGivesTheOldPrototypeBack",
                     [](UndoGivesBackTest& t) {
                         t.Note("P1")->SetBoolean("IsPrototype", true);
                         t.Note("X");
                         t.Note("D")->Set("Prototype", std::string("P1"));
                         NodeLinks(t.N("X")).CreateLink(t.N("X"), t.N("D"), "agree");
                     },
                     [](UndoGivesBackTest& t) { t.RenameXsLinkToPrototype(); },
                     [](UndoGivesBackTest& t) {
                         Node* prototype = t.N("D")->GetPrototype();
                         return "D uses " + (prototype ? prototype->Name() : std::string("none"));
                     }},
        // Making the link again on undo marked its source a prototype.
        GiveBackCase{"UndoingTheDeletionOfAPrototypeLinkLeavesItsSourceUnmarked",
                     [](UndoGivesBackTest& t) {
                         t.Note("X");
                         t.Note("D");
                         NodeLinks(t.N("X")).CreateLink(t.N("X"), t.N("D"), "agree");
                     },
                     [](UndoGivesBackTest& t) {
                         t.RenameXsLinkToPrototype();
                         Link* link = NodeLinks(t.N("X")).OutboundLinks().at(0);
                         t.Bridge(std::make_unique<DeleteLinkAction>(link), "Delete link");
                     },
                     [](UndoGivesBackTest& t) {
                         return "X IsPrototype " + t.N("X")->GetString("IsPrototype");
                     }},
        // The alias came back before its container did, and went to the root.
        GiveBackCase{"DeletingAContainerBringsBackTheAliasInsideIt",
                     [](UndoGivesBackTest& t) {
                         t.Note("C");
                         t.Note("A", "C");
                         t.Note("B", "C");
                         t.Alias("@A", "A", "B");
                     },
                     [](UndoGivesBackTest& t) { DeleteNotes(t, {"C"}); },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // N came back first, alone at the top while M was still hidden, its alias after it;
        // then N went after M and left the alias at the top.
        GiveBackCase{"DeletingANoteWithItsElderAndItsAliasKeepsTheirOrder",
                     [](UndoGivesBackTest& t) {
                         t.Note("P");
                         t.Note("M");
                         t.Note("N");
                         t.Alias("@N", "N", "");
                     },
                     [](UndoGivesBackTest& t) {
                         DeleteNotes(t, {"@N", "M", "N"});
                     },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // E went first, so the alias hidden with A remembered itself as first and came back
        // ahead of E.
        GiveBackCase{"DeletingTheFirstNoteAndAnAliassOriginalKeepsTheFirstNoteFirst",
                     [](UndoGivesBackTest& t) {
                         t.Note("map");
                         t.Note("A", "map");
                         t.Note("shelf");
                         t.Note("E", "shelf");
                         t.Alias("@A", "A", "shelf");
                     },
                     [](UndoGivesBackTest& t) {
                         DeleteNotes(t, {"E", "map"});
                     },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // A, listed after its container, goes and comes back with it, in its place.
        GiveBackCase{"DeletingANoteWithANoteInsideItKeepsTheInsideInPlace",
                     [](UndoGivesBackTest& t) {
                         t.Note("C");
                         t.Note("B", "C");
                         t.Note("A", "C");
                     },
                     [](UndoGivesBackTest& t) {
                         DeleteNotes(t, {"C", "A"});
                     },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // Redo placed the alias after N and showing it moved it back where undo hid it.
        GiveBackCase{"RedoingAPasteOfANoteAndAnAliasKeepsTheirOrder",
                     [](UndoGivesBackTest& t) {
                         t.Note("M");
                         t.Note("P");
                         t.Note("N", "P");
                         t.Alias("@M", "M", "P");
                     },
                     [](UndoGivesBackTest& t) {
                         t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"N", "@M"}), t.N("P"),
                                                                    t.N("@M")),
                                  "Paste");
                     },
                     [](UndoGivesBackTest& t) { return t.Outline("P"); }},
        // Showing N again showed every hidden alias of it, the one deleted first too.
        GiveBackCase{"AnAliasDeletedOnItsOwnStaysDeletedWhenItsOriginalComesBack",
                     [](UndoGivesBackTest& t) {
                         t.Note("N");
                         t.Note("H");
                         t.Alias("@N", "N", "H");
                     },
                     [](UndoGivesBackTest& t) {
                         DeleteNotes(t, {"@N"});
                         DeleteNotes(t, {"N"});
                         t.manager.Undo();
                         EXPECT_EQ(t.Outline(t.doc->Root()), "untitled[N H]");
                     },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // Each note was put after its elder in the order dragged: e went after b before b was
        // back, and undo gave C[e a b].
        GiveBackCase{"UndoingADragOfNeighboursKeepsTheirOrder",
                     [](UndoGivesBackTest& t) {
                         t.Note("C");
                         t.Note("a", "C", 1, 1);
                         t.Note("b", "C", 4, 1);
                         t.Note("e", "C", 7, 1);
                         t.Note("D");
                     },
                     [](UndoGivesBackTest& t) {
                         NodeVector dragged{t.N("e"), t.N("b")};
                         UndoableMove::UndoFor(dragged, &t.manager, "Move");
                         NodePosition(t.N("e")).MoveTo(t.N("D"), 2, 2, NodePosition::Drop::kMove,
                                                       dragged);
                         t.manager.CloseGroup();
                     },
                     [](UndoGivesBackTest& t) { return t.Outline(t.doc->Root()); }},
        // Undo wrote the size of every dragged note as its own, also where it had none.
        GiveBackCase{"UndoingADragLeavesNotesWithoutASizeOfTheirOwn",
                     [](UndoGivesBackTest& t) {
                         t.Note("C");
                         t.Note("a", "C", 1, 1);
                         t.Note("D");
                     },
                     [](UndoGivesBackTest& t) {
                         NodeVector dragged{t.N("a")};
                         UndoableMove::UndoFor(dragged, &t.manager, "Move");
                         NodePosition(t.N("a")).MoveTo(t.N("D"), 2, 2, NodePosition::Drop::kMove,
                                                       dragged);
                         t.manager.CloseGroup();
                     },
                     [](UndoGivesBackTest& t) {
                         NodeDefaults own(t.N("a"));
                         return std::string("a holds") +
                                (own.HasImmediate("Width") ? " Width" : "") +
                                (own.HasImmediate("Height") ? " Height" : "");
                     }},
        // Two prototype links into X: undoing the rename of the one that was not X's
        // prototype gave X the other, and opening the saved document chose by the links' age.
        GiveBackCase{"UndoKeepsWhichOfTwoPrototypeLinksIsTheNotesPrototype",
                     [](UndoGivesBackTest& t) {
                         t.Note("Proto")->SetBoolean("IsPrototype", true);
                         t.Note("X")->Set("Prototype", std::string("Proto"));
                         t.Note("N7");
                         NodeLinks(t.N("N7")).CreateLink(t.N("N7"), t.N("X"), "agree");
                     },
                     [](UndoGivesBackTest& t) {
                         t.RenameLink("N7", "X", "prototype");
                         EXPECT_EQ(t.UsesOf("X"), "X uses N7");
                         t.RenameLink("Proto", "X", "renamed");
                         EXPECT_EQ(t.UsesOf("X"), "X uses N7");
                         t.manager.Undo();
                         EXPECT_EQ(t.UsesOf("X"), "X uses N7");
                         t.manager.Redo();
                     },
                     [](UndoGivesBackTest& t) { return t.UsesOf("X"); }},
        // The older link renamed "prototype" becomes X's prototype, saved and opened again too.
        GiveBackCase{"AnOlderLinkRenamedPrototypeIsTheNotesPrototype",
                     [](UndoGivesBackTest& t) {
                         t.Note("Proto")->SetBoolean("IsPrototype", true);
                         t.Note("X");
                         t.Note("N7");
                         NodeLinks(t.N("N7")).CreateLink(t.N("N7"), t.N("X"), "agree");
                         t.N("X")->Set("Prototype", std::string("Proto"));
                     },
                     [](UndoGivesBackTest& t) {
                         t.RenameLink("N7", "X", "prototype");
                         EXPECT_EQ(t.UsesOf("X"), "X uses N7");
                     },
                     [](UndoGivesBackTest& t) { return t.UsesOf("X") + " /" + t.LinkOrder(); }},
        // Its prototype link going, X takes the one left, as the saved document opened again
        // gives it.
        GiveBackCase{"ANoteWhosePrototypeLinkGoesTakesTheOtherOne",
                     [](UndoGivesBackTest& t) {
                         t.Note("Proto")->SetBoolean("IsPrototype", true);
                         t.Note("X")->Set("Prototype", std::string("Proto"));
                         t.Note("N7");
                         NodeLinks(t.N("N7")).CreateLink(t.N("N7"), t.N("X"), "prototype");
                     },
                     [](UndoGivesBackTest& t) {
                         EXPECT_EQ(t.UsesOf("X"), "X uses N7");
                         DeleteNotes(t, {"N7"});
                         EXPECT_EQ(t.UsesOf("X"), "X uses Proto");
                         t.Bridge(std::make_unique<DeleteLinkAction>(t.LinkBetween("Proto", "X")),
                                  "Delete link");
                         EXPECT_EQ(t.UsesOf("X"), "X uses none");
                     },
                     [](UndoGivesBackTest& t) { return t.UsesOf("X"); }},
        // The copy's prototype link marked A a prototype; undoing the duplicate left the mark.
        GiveBackCase{"UndoingADuplicateTakesBackThePrototypeMarkItsLinkSet",
                     [](UndoGivesBackTest& t) {
                         t.Note("A");
                         t.Note("B");
                         NodeLinks(t.N("A")).CreateLink(t.N("A"), t.N("B"), "agree");
                     },
                     [](UndoGivesBackTest& t) {
                         t.RenameLink("A", "B", "prototype");
                         t.Bridge(std::make_unique<BundleDuplicateAction>(NodeVector{t.N("B")}),
                                  "Duplicate");
                     },
                     [](UndoGivesBackTest& t) {
                         return "A IsPrototype \"" + t.N("A")->GetString("IsPrototype") + "\"";
                     }},
        // Moved back by its offset from where it was dragged to, the note landed a rounding
        // away from where it had been.
        GiveBackCase{"UndoingADragPutsTheNoteBackAtTheVeryPlace",
                     [](UndoGivesBackTest& t) {
                         t.Note("C", "", 0, 0);
                         t.Note("n", "", 1, 4.0575);
                     },
                     [](UndoGivesBackTest& t) {
                         NodeVector dragged{t.N("n")};
                         UndoableMove::UndoFor(dragged, &t.manager, "Move");
                         NodePosition(t.N("n")).MoveTo(t.N("C"), 2, 13, NodePosition::Drop::kMove,
                                                       dragged);
                         t.manager.CloseGroup();
                     },
                     [](UndoGivesBackTest& t) {
                         SPoint const at = NodePosition(t.N("n")).GetPosition();
                         return "n at " + number_text::FormatDouble(at.x) + " " +
                                number_text::FormatDouble(at.y);
                     }},
        // The mark's memory came from the original, which held "IsPrototype", while the mark
        // went on the alias itself: undo gave the alias a value of its own.
        GiveBackCase{"UndoingAPrototypeLinkFromAnAliasLeavesTheAliasAsItWas",
                     [](UndoGivesBackTest& t) {
                         t.Note("A")->SetBoolean("IsPrototype", false);
                         t.Alias("@A", "A", "");
                         t.Note("X");
                     },
                     [](UndoGivesBackTest& t) {
                         LinkRecord record(t.N("@A"), t.N("X"));
                         record.name = "prototype";
                         t.Bridge(std::make_unique<CreateLinkAction>(record, WebLinkCreatorRef()),
                                  "Create Link");
                     },
                     [](UndoGivesBackTest& t) {
                         Node* alias = t.N("@A");
                         std::lock_guard<Node::ModelLock> hold(alias->Lock());
                         Value const* own =
                             alias->DoGetImmediate(alias->GetAttribute("IsPrototype"));
                         return "@A holds " + (own ? own->AsString() : std::string("none"));
                     }},
        // The value kept for undo was its text: a whole number 0 in a text attribute, which
        // equals its default and is not written, came back as the text "0", which is.
        GiveBackCase{
            "UndoGivesBackTheValueItselfNotItsText", [](UndoGivesBackTest& t) { t.Note("B"); },
            [](UndoGivesBackTest& t) {
                t.Bridge(std::make_unique<BundleAttributeAction>(NodeVector{t.N("B")}, "Badge", 0L),
                         "Set Badge");
                std::string const first = t.Save();
                t.Bridge(std::make_unique<BundleAttributeAction>(NodeVector{t.N("B")}, "Badge", 4L),
                         "Set Badge");
                t.manager.Undo();
                EXPECT_EQ(Unlike(first, t.Save()), "");
                t.manager.Redo();
            },
            [](UndoGivesBackTest& t) { return "B Badge " + t.N("B")->GetString("Badge"); }},
        // Undoing a change of type set the old default while the declaration still had the
        // new type: "" as a number is 0, and the text declaration came back with default "0".
        GiveBackCase{"UndoingATypeChangeGivesTheDefaultBackInItsOwnType",
                     [](UndoGivesBackTest& t) {
                         AttributeInfo(t.doc.get())
                             .CreateBasicAttribute("Size", "User", true, AttributeType::kString);
                     },
                     [](UndoGivesBackTest& t) {
                         InPlaceToggle::Do(std::make_unique<EditAttributeAction>(
                                               t.doc.get(), t.doc->GetAttribute("Size"), "Size",
                                               AttributeType::kNumber, false, "5"),
                                           &t.manager);
                         t.manager.CloseGroup();
                     },
                     [](UndoGivesBackTest& t) {
                         return "Size defaults to \"" +
                                t.doc->GetAttribute("Size")->GetDefaultValueAsString() + "\"";
                     }},
        // A change of type sorts the declarations by name; its undo sorted them again, and
        // declarations made in another order stayed sorted.
        GiveBackCase{"UndoingATypeChangeGivesTheDeclarationsTheirOrder",
                     [](UndoGivesBackTest& t) {
                         AttributeInfo info(t.doc.get());
                         info.CreateBasicAttribute("Size", "User", true, AttributeType::kString);
                         info.CreateBasicAttribute("Mood", "User", true, AttributeType::kString);
                     },
                     [](UndoGivesBackTest& t) {
                         InPlaceToggle::Do(std::make_unique<EditAttributeAction>(
                                               t.doc.get(), t.doc->GetAttribute("Size"), "Size",
                                               AttributeType::kNumber, false, ""),
                                           &t.manager);
                         t.manager.CloseGroup();
                     },
                     [](UndoGivesBackTest& t) { return t.UserDeclarations(); }},
        // Redoing a change of type sorted by name again, and a declaration made after it, whose
        // undo had only hidden it, took its sorted place instead of the last one it was made in.
        GiveBackCase{"RedoingATypeChangeGivesTheDeclarationsTheOrderItMade",
                     [](UndoGivesBackTest& t) {
                         AttributeInfo(t.doc.get())
                             .CreateBasicAttribute("Size", "User", true, AttributeType::kString);
                     },
                     [](UndoGivesBackTest& t) {
                         InPlaceToggle::Do(std::make_unique<EditAttributeAction>(
                                               t.doc.get(), t.doc->GetAttribute("Size"), "Size",
                                               AttributeType::kNumber, false, ""),
                                           &t.manager);
                         t.manager.CloseGroup();
                         InPlaceToggle::Do(
                             std::make_unique<CreateAttributeAction>(t.doc->Root(), "Mood"),
                             &t.manager);
                         t.manager.CloseGroup();
                     },
                     [](UndoGivesBackTest& t) { return t.UserDeclarations(); }},
        // The pasted X took M's children, and the copy of K took K's prototype P, whose link
        // marked P a prototype; the paste kept only the marks of the links it made itself.
        GiveBackCase{"UndoingAPasteTakesBackTheMarksOfTheChildrenItsPrototypesGave",
                     [](UndoGivesBackTest& t) {
                         t.Note("P");
                         t.Note("M")->SetBoolean("PrototypeBequeathsChildren", true);
                         t.Note("K", "M");
                         NodeLinks(t.N("K")).CreatePrototypeLink(t.N("P"));
                         NodeLinks(t.Note("X")).CreatePrototypeLink(t.N("M"));
                         t.N("P")->Remove("IsPrototype");
                     },
                     [](UndoGivesBackTest& t) {
                         t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"X"}), t.doc->Root(),
                                                                    t.N("X")),
                                  "Paste");
                         EXPECT_EQ(t.N("P")->GetString("IsPrototype"), "true");
                     },
                     [](UndoGivesBackTest& t) {
                         return "P IsPrototype " + t.N("P")->GetString("IsPrototype") + ", " +
                                t.Outline(t.doc->Root());
                     }},
        // The values kept for undo of a change of settings were texts: the whole number 0 in
        // the colour, which is not written, came back as the text "0", which is.
        GiveBackCase{
            "UndoingAChangeOfSettingsGivesBackTheValuesThemselves",
            [](UndoGivesBackTest& t) { t.Note("C"); },
            [](UndoGivesBackTest& t) {
                t.Bridge(std::make_unique<BundleAttributeAction>(NodeVector{t.N("C")}, "Color", 0L),
                         "Set Color");
                std::string const first = t.Save();
                NodeSpec spec(t.N("C"));
                spec.color = "red";
                t.Bridge(std::make_unique<ModifyNoteAction>(t.N("C"), spec), "Modify note");
                t.manager.Undo();
                EXPECT_EQ(Unlike(first, t.Save()), "");
                t.manager.Redo();
            },
            [](UndoGivesBackTest& t) { return "C Color " + t.N("C")->GetString("Color"); }},
        // Given box as its prototype, A took a copy of D, whose prototype is A: the copy's link
        // marked A a prototype, and undo hid the copy but left the mark.
        GiveBackCase{"UndoingAPrototypeTakesBackTheMarksOfTheChildrenItCopiedIn",
                     [](UndoGivesBackTest& t) {
                         t.Note("A");
                         t.Note("box");
                         NodeLinks(t.Note("D", "box")).CreatePrototypeLink(t.N("A"));
                         t.N("A")->Remove("IsPrototype");
                     },
                     [](UndoGivesBackTest& t) {
                         UndoableAttribute::UndoFor(NodeVector{t.N("A")}, &t.manager, "Prototype",
                                                    "Change prototype");
                         t.N("A")->Set("Prototype", std::string("box"));
                         t.manager.CloseGroup();
                         EXPECT_EQ(t.Outline("A"), "A[D]");
                     },
                     [](UndoGivesBackTest& t) {
                         return "A IsPrototype \"" + t.N("A")->GetString("IsPrototype") + "\"";
                     }},
        // shelf's children copied into A hold an alias of A, whose own prototype link marked
        // shelf again after the change's link had: the marks must go back newest first.
        GiveBackCase{"UndoingAPrototypeWhoseCopiedAliasMarkedItAgainUnmarksIt",
                     [](UndoGivesBackTest& t) {
                         t.Note("map");
                         t.Note("A", "map");
                         t.Note("shelf");
                         t.Note("E", "shelf");
                         t.Note("F", "shelf");
                         t.Alias("@A", "A", "shelf");
                     },
                     [](UndoGivesBackTest& t) {
                         UndoableAttribute::UndoFor(NodeVector{t.N("@A")}, &t.manager, "Prototype",
                                                    "Change prototype");
                         t.N("@A")->Set("Prototype", std::string("shelf"));
                         t.manager.CloseGroup();
                         EXPECT_EQ(t.Outline("map"), "map[A[E F @A]]");
                     },
                     [](UndoGivesBackTest& t) {
                         return "shelf IsPrototype \"" + t.N("shelf")->GetString("IsPrototype") +
                                "\"";
                     }},
        // Redo appended the link, after a link a later step made.
        GiveBackCase{"RedoPutsALinkBackAtItsPlace",
                     [](UndoGivesBackTest& t) {
                         t.Note("A");
                         t.Note("B");
                         t.Note("S");
                         t.Note("T", "S");
                         NodeLinks(t.N("S")).CreateLink(t.N("S"), t.N("T"), "inner");
                     },
                     [](UndoGivesBackTest& t) {
                         t.Bridge(std::make_unique<CreateLinkAction>(LinkRecord(t.N("A"), t.N("B")),
                                                                     WebLinkCreatorRef()),
                                  "Create Link");
                         t.Bridge(std::make_unique<NodePasteAction>(t.Copy({"S"}), t.doc->Root(),
                                                                    t.N("S")),
                                  "Paste");
                     },
                     [](UndoGivesBackTest& t) { return t.LinkOrder(); }},
        // A note whose elder was an alias came back first until that alias was back, and its
        // own aliases, shown meanwhile after it, stayed there when it moved on.
        GiveBackCase{"UndoingADeleteKeepsTheAliasesThatCameBackWithANoteBesideIt",
                     [](UndoGivesBackTest& t) {
                         Node* map = t.Note("map");
                         t.Note("A", "map");
                         t.Note("B", "map");
                         t.Note("C", "B");
                         t.Note("box", "map");
                         t.Note("D", "box");
                         t.notes["@box"] =
                             AliasNode::CreateFor(t.N("box"), map, t.N("box"), 5, 5, false);
                         t.notes["@B"] = AliasNode::CreateFor(t.N("B"), map, t.N("B"), 5, 5, false);
                         t.notes["@box2"] =
                             AliasNode::CreateFor(t.N("box"), map, t.N("@box"), 5, 5, false);
                     },
                     [](UndoGivesBackTest& t) {
                         DeleteNotes(t, {"B", "box", "@box2"});
                     },
                     [](UndoGivesBackTest& t) { return t.Outline("map"); }}),
    test::CaseName());

}  // namespace
}  // namespace plx::test
