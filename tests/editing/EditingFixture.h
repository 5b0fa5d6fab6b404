#pragma once

// A document with the built-in attributes, an undo manager, and a helper that writes the document
// as text (notes in outline order with depth, name, position, size and the watched attributes,
// own or inherited; the hidden notes made here; the links; the selection when asked), so that a
// test checks that undo gives back the text before and redo the text after.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attributes/BuiltDocument.h"
#include "editing/LAction.h"
#include "editing/UndoableLAction.h"
#include "model/HypertextSelection.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeLinks.h"
#include "model/NodeSelection.h"
#include "platform/core/Localized.h"
#include "platform/core/NumberText.h"
#include "platform/core/UndoManager.h"

namespace plx::test {

class EditingFixture : public BuiltDocument {
protected:
    void TearDown() override {
        manager.RemoveAllActions();
        BuiltDocument::TearDown();
    }

    // A note w wide and h high at (x, y), the youngest child of the parent (the root by default).
    Node* Note(std::string const& name, double x = 0, double y = 0, double w = 2, double h = 1,
               Node* parent = nullptr) {
        Node* note = Make(name, parent ? parent : root);
        note->SetDouble("Xpos", x);
        note->SetDouble("Ypos", y);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        made.push_back(note);
        return note;
    }

    static std::string Num(double v) { return number_text::FormatGeneral(v, 6); }

    std::string Line(Node const* note, int depth) const {
        std::string line(static_cast<std::size_t>(depth) * 2, ' ');
        line += note->Name() + " (" + Num(note->GetDouble("Xpos")) + "," +
                Num(note->GetDouble("Ypos")) + " " + Num(note->GetDouble("Width")) + "x" +
                Num(note->GetDouble("Height")) + ")";
        for (std::string const& name : watched) {
            bool const own = NodeDefaults(note).HasImmediate(name);
            line += " " + name + (own ? "=" : "~") + note->GetString(name);
        }
        return line + "\n";
    }

    void Walk(Node const* note, int depth, std::string& text) const {
        for (Node* child = note->Son(); child; child = child->Brother()) {
            text += Line(child, depth);
            Walk(child, depth + 1, text);
        }
    }

    // The selection is left out where undo chooses it itself (it selects what it brings back).
    enum class Selection { kShown, kLeftOut };
    std::string Text(Selection selection = Selection::kLeftOut) const {
        std::string text;
        Walk(root, 0, text);
        text += "hidden:";
        for (Node* note : made)
            if (note->IsHidden()) text += " " + note->Name();
        if (selection == Selection::kShown) text += "\nselected:" + Selected();
        text += "\nlinks:";
        for (Node* note : made) {
            if (note->IsHidden()) continue;
            for (Link* link : NodeLinks(note).OutboundLinks()) {
                Node* to = link->DestNode();
                Link::Range const from = link->GetSourceRange();
                Link::Range const at = link->GetDestRange();
                text += " " + note->Name() + "->" + (to ? to->Name() : "?") + "[" + link->Name() +
                        " " + std::to_string(from.start) + "+" + std::to_string(from.length) + " " +
                        std::to_string(at.start) + "+" + std::to_string(at.length) + "]";
            }
        }
        return text + "\n";
    }

    // The selected notes' names, each after a space.
    std::string Selected() const {
        std::string names;
        for (Node* note : HypertextSelection(doc.get()).SelectedNodes())
            names += " " + note->Name();
        return names;
    }

    // Hands the action to the bridge under the name and ends the event.
    void Register(std::unique_ptr<LAction> action, std::string const& name) {
        UndoableLAction::UndoFor(std::move(action), &manager, platform::Localized(name));
        manager.CloseGroup();
    }

    // Undo gives `before`, redo `after`, twice over, under the name each time.
    void ExpectUndoRedo(std::string const& before, std::string const& after,
                        std::string const& name) {
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(manager.UndoActionName(), name);
            manager.Undo();
            EXPECT_EQ(Text(), before) << "undo, round " << round;
            EXPECT_EQ(manager.RedoActionName(), name);
            manager.Redo();
            EXPECT_EQ(Text(), after) << "redo, round " << round;
        }
    }

    // A map holding A, B and C in a row.
    void MakeMap() {
        map = Note("map", 0, 0, 30, 10);
        a = Note("A", 1, 1, 2, 1, map);
        b = Note("B", 4, 1, 3, 1, map);
        c = Note("C", 8, 1, 2, 1, map);
    }

public:
    Node* map = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;

protected:
    platform::UndoManager manager;
    std::vector<Node*> made;
    std::vector<std::string> watched;
};

}  // namespace plx::test
