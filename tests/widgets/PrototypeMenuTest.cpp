// The prototype menu over a small document: order, duplicates, what the note may take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/NodeInheritance.h"
#include "platform/core/SMenu.h"
#include "support/DocumentFixture.h"
#include "widgets/PrototypeMenu.h"

namespace plx {
namespace {

// Each test makes notes in the fixture's document, has a PrototypeMenu fill a menu from them, and
// compares the rows flattened to strings by Shown. Notes become prototypes through their
// IsPrototype attribute. Selection, row-to-note lookup and item actions don't appear in those
// strings, so they are checked separately.
class PrototypeMenuTest : public test::DocumentFixture {
protected:
    PrototypeMenuTest() : DocumentFixture(Declarations::kBuiltIn) {}
    Node* Prototype(std::string const& name) {
        Node* note = Make(name);
        note->SetBoolean("IsPrototype", true);
        return note;
    }
    // Suffixes keep a fixed order, off before checked, so a disabled, checked "Task" would read
    // "Task (off) *".
    std::vector<std::string> Shown(SMenu const& menu) const {
        std::vector<std::string> shown;
        for (MenuItem const& item : menu.Items()) {
            if (item.separator) {
                shown.push_back("-");
                continue;
            }
            shown.push_back(item.title + (item.enabled ? "" : " (off)") +
                            (item.checked ? " *" : ""));
        }
        return shown;
    }
};

TEST_F(PrototypeMenuTest, ADocumentWithoutPrototypesOffersNone) {
    Make("plain");
    SMenu menu;
    PrototypeMenu(&menu, doc.get(), nullptr, nullptr, {}).Build();
    EXPECT_EQ(Shown(menu), (std::vector<std::string>{"none", "-"}));
    EXPECT_EQ(menu.Current(), "none");
}

// Rows 0 and 1 are "none" and the separator, so prototypes start at row 2 and the second "Task" is
// row 3. With equal titles, only the node pointers tell the two rows apart.
TEST_F(PrototypeMenuTest, AlikeNamesAreBothListedAndTheCurrentOneIsSelected) {
    Node* first = Prototype("Task");
    Node* second = Prototype("Task");
    Node* secret = Prototype("Secret");
    secret->SetBoolean("Private", true);
    Node* note = Make("note");
    NodeInheritance(note).SetPrototype(second, false);
    SMenu menu;
    PrototypeMenu builder(&menu, doc.get(), second, note, {});
    builder.Build();
    EXPECT_EQ(Shown(menu), (std::vector<std::string>{"none", "-", "Task", "Task"}));
    EXPECT_EQ(menu.GetCurrentItem(), 3);
    EXPECT_EQ(builder.PrototypeAt(2), first);
    EXPECT_EQ(builder.PrototypeAt(3), second);
    EXPECT_EQ(builder.PrototypeAt(0), nullptr);
    // Rows run from 0 to 3, so 4 is one past the end and must give null.
    EXPECT_EQ(builder.PrototypeAt(4), nullptr);
    builder.IncludePrivateNotes(true);
    builder.Build();  // again, from a cleared menu
    // Both "Task" notes plus "Secret", now included; entries left from the first build would make
    // it five.
    EXPECT_EQ(builder.GetPrototypeList().size(), 3u);
    EXPECT_FALSE(menu.AutoenablesItems());
}

TEST_F(PrototypeMenuTest, TheNoteItselfAndItsDescendantsInTheChainAreOff) {
    Node* base = Prototype("Base");
    Node* derived = Prototype("Derived");
    // Derived now inherits from Base, so giving Base the prototype Derived would close a loop.
    NodeInheritance(derived).SetPrototype(base, false);
    ContextualMenu menu;
    PrototypeMenu(&menu, doc.get(), nullptr, base, {}).Build();
    // The note may not take itself nor a prototype that inherits from it.
    EXPECT_EQ(Shown(menu),
              (std::vector<std::string>{"none *", "-", "Base (off)", "Derived (off)"}));
    EXPECT_EQ(menu.Items()[2].action, PrototypeMenu::kSelector);
    ContextualMenu free;
    // Without a note there is no loop to prevent, so the same two prototypes stay enabled.
    PrototypeMenu(&free, doc.get(), nullptr, nullptr, {}).Build();
    EXPECT_EQ(Shown(free), (std::vector<std::string>{"none *", "-", "Base", "Derived"}));
}

}  // namespace
}  // namespace plx
