/*
 * Fills a pop-up with template note paths and sets which item its button shows. Build clears the
 * menu before refilling it, so it can be run again; the Finish methods then choose the title and
 * hand it to EnableButton.
 */
#include "export/TemplateMenu.h"

#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/PlxTemplateNotes.h"

namespace plx {

TemplateMenu::TemplateMenu(Node* note, SMenu* menu, std::string attribute, std::string prompt)
    : prompt_(std::move(prompt)), attribute_(std::move(attribute)), menu_(menu), note_(note) {
    // A virtual call from a constructor runs this class's Build, so an override in a subclass
    // takes effect only on a later call.
    Build();
}

void TemplateMenu::Build() {
    if (!menu_) return;
    menu_->Clear();
    menu_->Add(kNone);
    menu_->AddSeparator();
    AddTemplateNotes();
}

void TemplateMenu::AddTemplateNotes() {
    if (!menu_ || !note_) return;
    std::string const current = NodeFacade(note_).GetString(attribute_);
    bool selected = false;
    for (Node* each : PlxTemplateNotes(note_).Get()) {
        std::string path = NodeExport(each).PathName();
        // The trailing slash is dropped so the path can equal the stored attribute:
        // "/Templates/OPML/" becomes "/Templates/OPML". A lone "/" is kept.
        if (path.size() > 1 && path.back() == '/') path.pop_back();
        menu_->Add(path);
        // Only the first matching path is selected if several notes share it.
        if (!selected && path == current) {
            menu_->Select(path);
            selected = true;
        }
    }
}

void TemplateMenu::Finish(std::string const& name) {
    if (TemplateNoteExists(name)) EnableButton(true, name);
}

void TemplateMenu::FinishText(std::string const& name) { Finish(name); }

// A template note of that name wins over the file; the prompt is shown only when neither exists.
void TemplateMenu::Finish(std::string const& name, SFile const& file) {
    if (TemplateNoteExists(name))
        EnableButton(true, name);
    else if (!file.Exists())
        EnableButton(true, prompt_);
    else
        EnableButton(true, file.Name());
}

void TemplateMenu::EnableButton(bool flag, std::string const& title) {
    if (!menu_) return;
    int const index = menu_->IndexOf(title);
    menu_->SetCurrentItem(index);
    menu_->EnableControl(flag);
}

bool TemplateMenu::TemplateNoteExists() const {
    return note_ && TemplateNoteExists(NodeFacade(note_).GetString(attribute_));
}

bool TemplateMenu::TemplateNoteExists(std::string const& path) const {
    return note_ && PlxTemplateNotes(note_).TemplateNoteExists(path);
}

}  // namespace plx
