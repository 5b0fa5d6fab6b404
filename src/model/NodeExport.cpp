/*
 * Derives export file names from a note's name and settings, decides whether the note is exported,
 * and supplies its paragraph markup, section number, path and export folder. A name made from the
 * note's title goes through MakeFileName, while one set explicitly goes to Confine directly;
 * FileName then adds the extension and confines the whole. The export tests build on one another,
 * from the note's kind and content, through its own setting, to the settings of its ancestors.
 */
#include "model/NodeExport.h"

#include <vector>

#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeName.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/Ascii.h"
#include "platform/core/Folders.h"

namespace plx {

namespace {

// Punctuation as the C locale has it: printable, not a letter, digit or blank.
constexpr bool IsPunct(unsigned char c) { return c > 32 && c < 127 && !ascii::IsAlnum(char(c)); }

// Names shorter than this are never cut.
constexpr long kShortestMaxLength = 8;

// What stands in for an unsafe part of a name: the spacer, unless it could itself climb out or
// vanish.
std::string SafeReplacement(std::string const& spacer) {
    if (spacer.empty() || spacer == "." || spacer == ".." ||
        spacer.find_first_of("/\\") != std::string::npos)
        return "_";
    return spacer;
}

}  // namespace

// Keeps a name relative and free of parent steps, while inner slashes still separate folders. With
// spacer "_", "/a/../b" becomes "_a/_/b": the leading slash and the ".." component are each
// replaced.
std::string NodeExport::Confine(std::string const& name, std::string const& spacer) {
    std::string const replacement = SafeReplacement(spacer);
    std::string path;
    std::size_t start = 0;
    while (start < name.size() && name[start] == '/') {
        path += replacement;
        ++start;
    }
    std::string component;
    auto flush = [&] {
        path += component == ".." ? replacement : component;
        component.clear();
    };
    for (std::size_t i = start; i < name.size(); ++i) {
        char const c = name[i];
        if (c == '/') {
            flush();
            path += '/';
        } else if (c == '\\') {
            component += replacement;
        } else {
            component += c;
        }
    }
    flush();
    // A single dot passes flush unchanged, so a name consisting only of "." is caught here. An
    // empty name stays empty.
    if (path == "." || path == "..") return "_";
    return path;
}

// A run of punctuation, blanks, low control characters or bytes from 128 up yields one spacer,
// while "-" and "_" are kept and end the run. With spacer "_" and lower case, "Hello, World!"
// becomes "hello_world_".
std::string NodeExport::MakeFileName(std::string const& name, std::string const& spacer,
                                     bool lowerCase, long maxLength) {
    std::string out;
    bool spaced = false;
    for (char const c : name) {
        auto const byte = static_cast<unsigned char>(c);
        if (c == '-' || c == '_') {
            out += c;
            spaced = false;
        } else if (c == '\0') {
            break;
        } else if (IsPunct(byte) || byte <= 31 || byte >= 128 || ascii::IsSpace(c)) {
            if (!spaced) out += spacer;
            spaced = true;
        } else {
            out += lowerCase ? ascii::ToLower(c) : c;
            spaced = false;
        }
    }
    // A limit below 8, zero and negative ones included, counts as 8. Confine runs after the cut
    // because the spacer itself can bring in dots: "!" with spacer ".." gives "..", which ends as
    // "_".
    long const most = maxLength < kShortestMaxLength ? kShortestMaxLength : maxLength;
    if (out.size() > static_cast<std::size_t>(most)) out.resize(static_cast<std::size_t>(most));
    return Confine(out, spacer);
}

uint32_t NodeExport::ChildCount() const { return Valid() ? note_->ChildCount() : 0; }
uint32_t NodeExport::DescendantCount() const { return Valid() ? note_->Descendants() : 0; }

void NodeExport::Do() {
    if (Valid()) HypertextFacade(GetHypertext()).DoNode(note_);
}

void NodeExport::DoSelf() {
    if (Invalid()) return;
    ModelHold hold(note_->Lock());
    note_->Do(false);
}

std::string NodeExport::Spacer() const {
    Node const* original = GetOriginal();
    return (original ? original : note_)->GetString("HTMLExportFileNameSpacer");
}

// "html" and ".html" both give ".html"; an empty setting stays empty rather than becoming a lone
// dot.
std::string NodeExport::GetHTMLExtension() const {
    std::string extension = GetString("HTMLExportExtension");
    if (extension.empty()) return extension;
    // An extension names no folder.
    for (char& c : extension)
        if (c == '/' || c == '\\') c = '_';
    if (extension.front() != '.') extension.insert(extension.begin(), '.');
    return extension;
}

std::string NodeExport::ExportFileName() const {
    std::string const own = GetString("HTMLExportFileName");
    if (own.empty()) return DefaultFileName();
    // A name set by hand keeps its blanks, punctuation, letter case and length.
    return Confine(own, Spacer());
}

std::string NodeExport::FileName() const {
    // The joined text is confined again because the extension can complete a parent step: "a/."
    // with extension "." makes "a/..", which becomes "a/_" with spacer "_".
    return Confine(ExportFileName() + GetHTMLExtension(), Spacer());
}

std::string NodeExport::DefaultFileName() const {
    Node const* original = GetOriginal();
    Node const* source = original ? original : note_;
    // For an alias, the spacer and letter case come from the original, while the name and length
    // limit are asked through the facade.
    return MakeFileName(Name(), source->GetString("HTMLExportFileNameSpacer"),
                        source->GetBoolean("HTMLFileNameLowerCase"),
                        GetLong("HTMLFileNameMaxLength"));
}

bool NodeExport::HasExportableChildren() const {
    Node const* original = GetOriginal();
    if (!original || Invalid()) return false;
    // The original's children are the ones examined, so an alias answers by what its original
    // contains.
    for (Node const* child = original->Son(); child; child = child->Brother())
        if (!child->IsAdornment()) return true;
    return false;
}

bool NodeExport::CanExportChildren() const { return GetBoolean("HTMLExportChildren"); }

bool NodeExport::IsExportable() const {
    if (Invalid() || IsAdornment()) return false;
    if (!IsSeparator()) return true;
    if (HasExportableChildren()) return true;
    // A separator without exportable children needs both text and a title; text under an untitled
    // separator is not enough.
    return NodeText(note_).HasText() && !IsUntitled();
}

bool NodeExport::CanBeExported() const {
    if (IsRoot() || !IsExportable()) return false;
    return !GetBoolean("HTMLDontExport");
}

bool NodeExport::WillBeExported() const {
    if (!CanBeExported()) return false;
    // The walk starts at the parent, so the note's own setting for its children has no effect on
    // itself, and it stops before consulting the root. One refusing ancestor excludes everything
    // beneath it.
    for (Node const* n = Father(); n && !n->IsRoot(); n = n->Father())
        if (!n->GetBoolean("HTMLExportChildren")) return false;
    return true;
}

std::string NodeExport::ParagraphMarkup(int index, char first, char const* indented,
                                        char const* later, char const* firstOne) const {
    // The tab test comes first, so even paragraph 0 gets the indented markup when it starts with a
    // tab.
    if (first == '\t') return GetString(indented);
    return GetString(index != 0 ? later : firstOne);
}

std::string NodeExport::OpenParagraphMarkup(int index, char first) const {
    return ParagraphMarkup(index, first, "HTMLIndentedParagraphStart", "HTMLParagraphStart",
                           "HTMLFirstParagraphStart");
}

std::string NodeExport::CloseParagraphMarkup(int index, char first) const {
    return ParagraphMarkup(index, first, "HTMLIndentedParagraphEnd", "HTMLParagraphEnd",
                           "HTMLFirstParagraphEnd");
}

std::string NodeExport::GetSectionNumber() const {
    if (Invalid() || IsRoot()) return std::string();
    std::string number;
    for (Node const* n = note_; n && !n->IsRoot(); n = n->Father()) {
        std::string const position = std::to_string(n->CountElderSiblings() + 1);
        // Positions are prepended while climbing: a note with one elder sibling, under a parent
        // with none, gives "2" and then "1.2".
        number = number.empty() ? position : position + "." + number;
    }
    return number;
}

std::string NodeExport::PathName() const {
    if (Invalid()) return std::string();
    std::vector<std::string> names;
    for (Node const* n = note_; n && !n->IsRoot(); n = n->Father()) names.push_back(n->Name());
    // Names were gathered from the note upwards, so they are read back in reverse: B inside A
    // gives "/A/B/", and the root gives "/".
    std::string path = "/";
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += *it + "/";
    return path;
}

std::string NodeExport::NSPathName() const {
    std::string path = PathName();
    // "/A/B/" becomes "/A/B" and the root's "/" becomes empty. The guard matters because pop_back
    // on an empty string is undefined, and an invalid facade has an empty path.
    if (!path.empty()) path.pop_back();
    return path;
}

bool NodeExport::IsUntitled() const { return NodeName(note_).IsUntitled(); }

SFile NodeExport::ExportFolder() const {
    SFile const folder = NodeSettings(note_).ExportFolder();
    // The desktop stands in both when no folder is set and when the one set does not exist.
    if (!folder.UnixPath().empty() && folder.Exists()) return SFile(folder.NSPath());
    return SFile(platform::Folders::Desktop());
}

}  // namespace plx
