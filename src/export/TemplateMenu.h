#pragma once

// The pop-up of a document's template notes from which a note's export template is chosen: "none",
// a separator, then the template notes' paths in outline order, the note's current template
// selected. It fills an SMenu model; the interface mirrors it into its pop-up button.
//
// Main thread only, like the control it fills.

#include <memory>
#include <string>

#include "foundation/SFile.h"
#include "platform/core/SMenu.h"

namespace plx {

class Node;

class TemplateMenu {
public:
    static constexpr char const* kNone = "none";
    static constexpr char const* kPrompt = "Choose export template\u2026";
    static constexpr char const* kAttribute = "HTMLExportTemplate";

    // The menu is not owned: the pop-up that shows it keeps it.
    TemplateMenu(Node* note, SMenu* menu, std::string attribute = kAttribute,
                 std::string prompt = kPrompt);
    virtual ~TemplateMenu() = default;

    virtual void AddTemplateNotes();
    virtual void AddTemplateFiles(SFile&) {}
    virtual void AddTemplateFiles(std::string const&) {}
    virtual void AddBuiltInTemplates(SFile&) {}
    virtual void Finish(std::string const& name);
    virtual void FinishText(std::string const& name);
    virtual void Finish(std::string const& name, SFile const& file);
    virtual void EnableButton(bool flag, std::string const& title);
    virtual bool TemplateNoteExists() const;
    virtual bool TemplateNoteExists(std::string const& path) const;
    virtual void Build();

    SMenu* Menu() const { return menu_; }
    Node* GetNode() const { return note_; }
    std::string const& Prompt() const { return prompt_; }

private:
    std::string prompt_;
    std::string attribute_;
    SMenu* menu_;  // not owned
    Node* note_;   // not owned
};

}  // namespace plx
