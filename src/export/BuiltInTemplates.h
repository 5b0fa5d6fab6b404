#pragma once

// Ready-made export templates for a document: page templates in the container "/Templates"
// (with their item templates as children) whose texts come from the application's built-in
// template files or the user's template files; the first HTML page template made becomes the
// document's default export template when it has none. Notes are made on the main thread, under
// the document's model lock.

#include <string>

namespace plx {

class Hypertext;
class Node;

class BuiltInTemplates {
public:
    static constexpr char const* kContainerPath = "/Templates";
    static constexpr char const* kContainerName = "Templates";
    static constexpr char const* kPage = "HTML page";
    static constexpr char const* kItem = "HTML item";
    static constexpr char const* kScrivener = "Scrivener";
    static constexpr char const* kScrivenerItem = "Scrivener item";
    static constexpr char const* kOPML = "OPML";
    static constexpr char const* kOPMLItem = "OPML item";
    static constexpr char const* kOutline = "Outline";
    static constexpr char const* kContainerOnAdd = "$Prototype=\"HTML Template\";$IsTemplate=true;";

    explicit BuiltInTemplates(Hypertext* document) : document_(document) {}
    virtual ~BuiltInTemplates() = default;

    virtual void ForPage();
    virtual void ForScrivener();
    // The pair without touching the default; the page template, null when it cannot be made.
    virtual Node* ForScrivenerInternal();
    virtual void ForOPML();
    virtual Node* ForOPMLInternal();
    virtual void ForOutline();
    // The template of that name from the user's template file, reloaded each time.
    virtual void ImportTemplate(std::string const& name);
    // Found or made; null when the document cannot be edited.
    virtual Node* Container();
    virtual bool HasContainer() const;
    virtual Node* For(std::string const& name, std::string const& file);
    virtual Node* For(std::string const& name, std::string const& file, Node* parent);
    virtual Node* ForUserTemplate(std::string const& name, std::string const& file);
    virtual Node* ForUserTemplate(std::string const& name, std::string const& file, Node* parent);
    virtual bool CanEdit() const;
    virtual Node* Root() const;
    // Sets the document default of HTMLExportTemplate to the note's path when it is empty.
    virtual void MakeDefaultTemplateIfNecessary(Node* note);

    // What the built-in templates submenu's item of that title does.
    void Choose(std::string const& title);

private:
    Node* Pair(char const* page, char const* item);

    Hypertext* document_;  // not owned
};

}  // namespace plx
