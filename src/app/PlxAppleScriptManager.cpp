/*
 * Turns a received URL into an opened file or into commands on a document. HandleURL parses the
 * text and takes one of two ways: the opening scheme goes to OpenPlenthorn, and any other scheme
 * picks a document through OpenNamedDocument and hands it to RunCommands. When only a recent file
 * has the wanted name, RecentFile starts its opening and leaves RunCommands to the callback. The
 * model lock is held while notes or names are looked up and let go before the document is asked to
 * show anything.
 */
#include "app/PlxAppleScriptManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "app/PlxAppleScriptURL.h"
#include "app/PlxUICommand.h"
#include "document/XMLReader.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "model/NodeName.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

constexpr std::string_view kOpenScheme = "openplenthorn";
constexpr std::string_view kDocumentExtension = ".plx";
constexpr std::string_view kDocumentRoot = "plenthorn";

// The size is written out, so it must match the list: with fewer than 29 names the rest would be
// empty views, and IsPaneName would accept an empty pane name.
constexpr std::array<std::string_view, 29> kPaneNames = {"plenthorn",
                                                         "plenthorn info",
                                                         "agents and rules",
                                                         "system",
                                                         "user",
                                                         "colors",
                                                         "links",
                                                         "stamps",
                                                         "prototype",
                                                         "quickstamp",
                                                         "info",
                                                         "more",
                                                         "interior",
                                                         "border",
                                                         "shadow",
                                                         "bkgnd",
                                                         "plot",
                                                         "title",
                                                         "subtitle",
                                                         "caption",
                                                         "hover",
                                                         "text",
                                                         "export",
                                                         "markup",
                                                         "style",
                                                         "query",
                                                         "action",
                                                         "rule",
                                                         "sort"};

bool UsableDocument(URLDocument const& document) {
    Hypertext const* hypertext = document.GetHypertext();
    return hypertext && hypertext->GetRoot();
}

// The hypertext needs a root; OpenNamedDocument checks that with UsableDocument first.
std::string RootName(Hypertext* hypertext) {
    ModelHold hold(hypertext->Lock());
    return NodeName(hypertext->GetRoot()).DocumentName();
}

// The file name without its extension.
std::string BareName(std::string const& path) {
    // "/d/Notes.v2.plx" gives "Notes.v2": just the last extension is cut.
    std::filesystem::path const file(path);
    std::string name = file.filename().string();
    std::string const extension = file.extension().string();
    if (!extension.empty() && extension.size() <= name.size())
        name.resize(name.size() - extension.size());
    return name;
}

// The error code makes a missing path answer false instead of throwing. Without the document
// extension, in whichever case it is written, a file passes only if the XML probe answers the
// document root's name.
bool IsDocumentFile(std::string const& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::string extension = std::filesystem::path(path).extension().string();
    extension = ascii::ToLower(extension);
    if (extension == kDocumentExtension) return true;
    XMLReader probe;
    return probe.ProbeXML(path) == kDocumentRoot;
}

}  // namespace

bool PlxAppleScriptManager::IsPaneName(std::string_view name) {
    return std::find(kPaneNames.begin(), kPaneNames.end(), name) != kPaneNames.end();
}

bool PlxAppleScriptManager::HandleURL(std::string_view text) {
    PlxAppleScriptURL const url(text);
    if (!url.IsURL()) return false;
    if (*url.Scheme() == kOpenScheme) {
        OpenPlenthorn(url);
        return true;
    }
    // Null here means that no open document takes the URL now, either because none is open or
    // because RecentFile has handed it to a file of that name.
    std::shared_ptr<URLDocument> const document = OpenNamedDocument(url);
    if (!document) return false;
    // An absent or undecodable path becomes an empty one, which RunCommands reads as the root
    // note.
    RunCommands(*document, url.Path().value_or(std::string()), url.RawQuery());
    document->ShowWindows();
    return true;
}

void PlxAppleScriptManager::OpenPlenthorn(PlxAppleScriptURL const& url) {
    std::string path = url.Path().value_or(std::string());
    // A "%00" would end the path early and name another file.
    if (path.empty() || path.find('\0') != std::string::npos) return;
    // substr(2) drops "/~" and keeps the next slash: with the home folder "/home/u", "/~/a.plx"
    // becomes "/home/u/a.plx".
    if (path.rfind("/~/", 0) == 0) path = application_.HomeFolder() + path.substr(2);
    if (!IsDocumentFile(path)) return;
    application_.OpenDocument(path, [](std::shared_ptr<URLDocument> const&) {});
}

std::shared_ptr<URLDocument> PlxAppleScriptManager::OpenNamedDocument(
    PlxAppleScriptURL const& url) {
    std::vector<std::shared_ptr<URLDocument>> const open = application_.OpenDocuments();
    std::optional<std::string> const name = url.Docname();
    // A URL without a document name goes to the first open document.
    if (!name) return open.empty() ? nullptr : open.front();
    for (auto const& document : open) {
        if (!document || !UsableDocument(*document)) continue;
        if (RootName(document->GetHypertext()) == *name) return document;
    }
    // A recent document of that name runs the commands once it has opened.
    if (RecentFile(url)) return nullptr;
    return open.empty() ? nullptr : open.front();
}

bool PlxAppleScriptManager::RecentFile(PlxAppleScriptURL const& url) {
    std::optional<std::string> const name = url.Docname();
    if (!name) return false;
    for (std::string const& recent : application_.RecentDocuments()) {
        if (BareName(recent) != *name) continue;
        std::string const path = url.Path().value_or(std::string());
        std::optional<std::string> const query = url.RawQuery();
        // The path and query are copied into the callback, so it does not depend on the URL still
        // being there when the file has opened; it does need this manager.
        application_.OpenDocument(
            recent, [this, path, query](std::shared_ptr<URLDocument> const& document) {
                if (!document) return;
                RunCommands(*document, path, query);
                document->ShowWindows();
            });
        // True says that a file of the name was found and asked for, not that it opened.
        return true;
    }
    return false;
}

void PlxAppleScriptManager::RunCommands(URLDocument& document, std::string path,
                                        std::optional<std::string> const& rawQuery) {
    // One leading slash is taken off here and one is put on at the lookup, so "a/b" and "/a/b"
    // name the same note, and "/" or nothing names the root.
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    PlxUICommand const command(rawQuery);
    Hypertext* hypertext = document.GetHypertext();
    // Without a root, a view or select command is skipped, while inspect still goes ahead with a
    // null hypertext.
    bool const usable = hypertext && hypertext->GetRoot();
    if (command.HasCommand("inspect") && IsPaneName(command.Pane()))
        application_.Inspect(command.Pane(), usable ? hypertext : nullptr);
    if (command.HasCommand("view") && usable) {
        Node* target = nullptr;
        {
            ModelHold hold(hypertext->Lock());
            Node* root = hypertext->GetRoot();
            target = path.empty() ? root : HTPath::GetPlain(root, "/" + path);
        }
        if (target) document.OpenTab(command.View(), target);
    }
    if (command.HasCommand("select") && usable)
        document.SelectAndScroll(NodesFromString(command.Selection(), hypertext));
}

// Items that name no note are dropped, repeated ones stay, and the order is that of the text: "12;
// a/b;" is read as "12", "a/b" and an empty item, which is skipped.
NodeVector PlxAppleScriptManager::NodesFromString(std::string const& text, Hypertext* document) {
    NodeVector notes;
    if (!document || !document->GetRoot()) return notes;
    ModelHold hold(document->Lock());
    NodeFinder const finder(document);
    std::string_view rest = text;
    while (true) {
        std::size_t const semicolon = rest.find(';');
        std::string_view item = rest.substr(0, semicolon);
        std::size_t const start = item.find_first_not_of(" \t");
        item = start == std::string_view::npos ? std::string_view() : item.substr(start);
        if (!item.empty()) {
            Node* found = nullptr;
            uint32_t id = 0;
            auto const [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
            if (error == std::errc() && end != item.data()) found = finder.Find(id);
            // Also reached when the number names no note, so a note whose name is a number can
            // still be found.
            if (!found) found = HTPath::GetPlain(document->GetRoot(), std::string(item));
            if (found) notes.push_back(found);
        }
        if (semicolon == std::string_view::npos) break;
        rest = rest.substr(semicolon + 1);
    }
    return notes;
}

}  // namespace plx
