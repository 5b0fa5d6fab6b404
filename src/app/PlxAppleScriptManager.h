#pragma once

// Handles the URLs other programs send: "openplenthorn" opens a document file by its path;
// "plenthorn" (or any other scheme) addresses a document by name and carries commands: "inspect"
// shows an inspector pane, "view" opens a tab on the note at the URL's path, "select" selects
// notes and scrolls to them, run in that order.
//
// Text from outside is never evaluated: the path and each "select" item name notes by decimal ID
// or as a plain name path from the root. The query is decoded once. A URL whose host names no open
// document opens the newest recent document of that name (only that one) and runs its commands
// there once it has opened; with none of that name, the first open document takes them. Text that
// is no URL does nothing. "inspect" takes only the inspector's own pane names. "openplenthorn"
// opens only an existing regular file of the document type, with "/~/" at its start standing for
// the home folder, and no path holding a NUL.
//
// What it needs of the application goes through URLApplication and URLDocument.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/NodeVector.h"

namespace plx {

class Hypertext;
class Node;
class PlxAppleScriptURL;

class URLDocument {
public:
    virtual ~URLDocument() = default;
    virtual Hypertext* GetHypertext() const = 0;
    // A tab of the current window shows the note in the named view.
    virtual void OpenTab(std::string const& viewName, Node* note) = 0;
    // The notes become the selection; the window scrolls to the selected note.
    virtual void SelectAndScroll(NodeVector const& notes) = 0;
    virtual void ShowWindows() = 0;
};

class URLApplication {
public:
    virtual ~URLApplication() = default;
    virtual std::vector<std::shared_ptr<URLDocument>> OpenDocuments() const = 0;
    // Paths of the recent documents, newest first.
    virtual std::vector<std::string> RecentDocuments() const = 0;
    // Opens and shows the file through the document controller; `opened` runs once it has opened.
    virtual void OpenDocument(std::string const& path,
                              std::function<void(std::shared_ptr<URLDocument> const&)> opened) = 0;
    virtual void Inspect(std::string const& pane, Hypertext* document) = 0;
    virtual std::string HomeFolder() const = 0;
};

class PlxAppleScriptManager {
public:
    explicit PlxAppleScriptManager(URLApplication& application) : application_(application) {}

    // Answers whether the reply says "OK".
    bool HandleURL(std::string_view text);

    static bool IsPaneName(std::string_view name);
    // The notes the ";"-separated items name, by ID or by plain path from the root.
    static NodeVector NodesFromString(std::string const& text, Hypertext* document);
    // Runs a URL's commands on the document.
    void RunCommands(URLDocument& document, std::string path,
                     std::optional<std::string> const& rawQuery);

private:
    void OpenPlenthorn(PlxAppleScriptURL const& url);
    std::shared_ptr<URLDocument> OpenNamedDocument(PlxAppleScriptURL const& url);
    bool RecentFile(PlxAppleScriptURL const& url);

    URLApplication& application_;
};

}  // namespace plx
