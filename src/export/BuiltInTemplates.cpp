/*
 * Finds or creates template notes inside the document and fills them from template files. Choose
 * maps a menu title to a page and item pair or to a user template; these go through Container for
 * the parent note and For or ForUserTemplate for the note itself. The document holds all the
 * results, so a repeated call finds the earlier notes. Built-in templates are filled only when
 * made, user templates at each call.
 */
#include "export/BuiltInTemplates.h"

#include "attributes/AttributeInfo.h"
#include "attributes/BuiltInPrototypes.h"
#include "export/STemplateFile.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeText.h"

namespace plx {

bool BuiltInTemplates::CanEdit() const { return document_ && HypertextFacade(document_).CanEdit(); }

Node* BuiltInTemplates::Root() const { return document_ ? HypertextFacade(document_).Root() : nullptr; }

// Only looks at the fixed path and creates nothing, so it can be asked without changing the
// document.
bool BuiltInTemplates::HasContainer() const {
    Node* root = Root();
    return CanEdit() && root && HTPath(kContainerPath).Get(root);
}

Node* BuiltInTemplates::Container() {
    if (!CanEdit()) return nullptr;
    Node* root = Root();
    if (!root) return nullptr;
    // The fixed path is tried first, then a note with the container's name, and only then is a new
    // container made. This keeps a container that was moved from being doubled.
    if (Node* found = HTPath(kContainerPath).Get(root)) return found;
    if (Node* named = NodeFinder(document_).FindNodeNamed(kContainerName)) return named;
    Node* made = HTPath(kContainerPath).Create(root);
    if (!made) return nullptr;
    // These settings go to a new container only; one that was found keeps its own.
    NodeFacade container(made);
    container.SetString("OnAdd", kContainerOnAdd);
    container.SetDouble("Width", 10);
    container.SetDouble("Height", 4);
    container.SetDouble("MapScrollX", 6);
    container.SetBoolean("HTMLDontExport", true);
    container.SetBoolean("HTMLExportChildren", false);
    return made;
}

Node* BuiltInTemplates::For(std::string const& name, std::string const& file) {
    Node* container = Container();
    return container ? For(name, file, container) : nullptr;
}

Node* BuiltInTemplates::For(std::string const& name, std::string const& file, Node* parent) {
    if (!parent) return nullptr;
    // An existing note comes back untouched, so edits made to a built-in template in the document
    // survive a second call.
    if (Node* existing = HTPath(name).Get(parent)) return existing;
    Node* made = HTPath(name).Create(parent);
    if (!made) return nullptr;
    NodeFacade(made).SetPrototype(BuiltInPrototypes(document_).ForTemplate(), false);
    SFile const source = STemplateFile::BuiltInTemplate(document_, file);
    // If the file is missing the note is still returned, just without text from it.
    if (source.IsValid() && source.Exists()) NodeText(made).SetText(source.Read());
    return made;
}

Node* BuiltInTemplates::ForUserTemplate(std::string const& name, std::string const& file) {
    Node* container = Container();
    return container ? ForUserTemplate(name, file, container) : nullptr;
}

Node* BuiltInTemplates::ForUserTemplate(std::string const& name, std::string const&, Node* parent) {
    if (!parent) return nullptr;
    Node* note = HTPath(name).Get(parent);
    if (!note) note = HTPath(name).Create(parent);
    if (!note) return nullptr;
    // Found and new notes are treated alike: the prototype is set again and the file's text
    // replaces the note's. Without a usable file the present text stays.
    NodeFacade(note).SetPrototype(BuiltInPrototypes(document_).ForTemplate(), false);
    // A name that would leave the template folder names no file (SFile refuses it).
    SFile const source = SFile::UserTemplateFile(name);
    if (source.IsValid() && source.Exists()) NodeText(note).SetText(source.Read());
    return note;
}

// Each name serves as both note name and file name. The item becomes a child of the page, as in
// "HTML page" holding "HTML item", and the page is returned even if the item could not be made.
Node* BuiltInTemplates::Pair(char const* page, char const* item) {
    Node* made = For(page, page);
    if (made) For(item, item, made);
    return made;
}

void BuiltInTemplates::ForPage() {
    if (Node* page = Pair(kPage, kItem)) MakeDefaultTemplateIfNecessary(page);
}

void BuiltInTemplates::ForScrivener() {
    if (Node* page = ForScrivenerInternal()) MakeDefaultTemplateIfNecessary(page);
}

Node* BuiltInTemplates::ForScrivenerInternal() { return Pair(kScrivener, kScrivenerItem); }

void BuiltInTemplates::ForOPML() {
    if (Node* page = ForOPMLInternal()) MakeDefaultTemplateIfNecessary(page);
}

Node* BuiltInTemplates::ForOPMLInternal() { return Pair(kOPML, kOPMLItem); }

// The outline has no item template and leaves the document's default template alone.
void BuiltInTemplates::ForOutline() { For(kOutline, kOutline); }

void BuiltInTemplates::ImportTemplate(std::string const& name) {
    if (Node* note = ForUserTemplate(name, name)) MakeDefaultTemplateIfNecessary(note);
}

void BuiltInTemplates::MakeDefaultTemplateIfNecessary(Node* note) {
    if (!note || !document_) return;
    AttributeInfo info(document_);
    // The first template to get here wins. In a document with no default, choosing OPML and then
    // HTML leaves the OPML page as the default.
    if (!info.GetDefaultValueOf("HTMLExportTemplate").empty()) return;
    info.SetDefault("HTMLExportTemplate", NodeExport(note).NSPathName());
}

void BuiltInTemplates::Choose(std::string const& title) {
    // A title other than these three is taken as the name of a user template, so "Report" would
    // load the user's file of that name.
    if (title == "HTML")
        ForPage();
    else if (title == "OPML")
        ForOPML();
    else if (title == "Scrivener")
        ForScrivener();
    else
        ImportTemplate(title);
}

}  // namespace plx
