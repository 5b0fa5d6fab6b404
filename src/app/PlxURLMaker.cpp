/*
 * Builds document URLs from a note or from a tab's view state. ForNote and ForViewState each work
 * out a container path, a view name and a selection string, encode the document name and path, and
 * let Make join the parts. Both read the node tree, and both return an empty string when there is
 * no note or container to point to.
 */
#include "app/PlxURLMaker.h"

#include <cstdio>

#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeID.h"
#include "model/NodeName.h"
#include "platform/core/Ascii.h"
#include "windows/ViewState.h"

namespace plx {

namespace {

// Works byte by byte, so a UTF-8 character outside ASCII becomes several escapes: "é" gives
// "%C3%A9". A "%" is in neither keep list, so it is escaped as well, to "%25".
std::string Encode(std::string_view text, std::string_view keep) {
    std::string out;
    for (char c : text) {
        // Unsigned, because a negative char would be widened with its sign and print more than two
        // hex digits. The buffer holds exactly "%", two digits and the terminator.
        auto const byte = static_cast<unsigned char>(c);
        if (ascii::IsAlnum(c) || (byte < 0x80 && keep.find(c) != std::string_view::npos)) {
            out += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            out += escape;
        }
    }
    return out;
}

std::string Make(std::string const& host, std::string const& path, std::string const& view,
                 std::string const& selection) {
    return "plenthorn://" + host + path + "?view=" + view + "+select=" + selection;
}

}  // namespace

// "/" is escaped here, so a document name containing one cannot run into the path.
std::string PlxURLMaker::EncodeHost(std::string_view text) {
    return Encode(text, "!$&'()*+,-.:;=[]_~");
}

std::string PlxURLMaker::EncodePath(std::string_view text) {
    return Encode(text, "!$&'()*+,-./:=@_~");
}

std::string PlxURLMaker::ViewTypeName(ViewType type) { return ViewState::ViewTypeString(type); }

std::string PlxURLMaker::SelectionStringForNode(Node const* note) const {
    // IDs 12 and 15 in a selection join to "12;15;"; a null note adds nothing.
    return note ? std::to_string(note->GetID().GetID()) + ";" : std::string();
}

std::string PlxURLMaker::SelectionString(IViewState const& state) const {
    std::string text;
    for (Node const* note : state.Selection()) text += SelectionStringForNode(note);
    return text;
}

std::string PlxURLMaker::ForNote(Node const* note) const {
    if (!note) return std::string();
    Node const* parent = note->Father();
    std::string path = parent ? NodeExport(parent).PathName() : std::string("/");
    // Drops the path's last character. For a note without a parent "/" becomes empty, and the
    // query follows the document name directly.
    if (!path.empty()) path.pop_back();
    return Make(EncodeHost(NodeName(note).DocumentName()), EncodePath(path), "outline",
                SelectionStringForNode(note));
}

std::string PlxURLMaker::ForViewState(IViewState const& state) const {
    Node const* container = state.Parent();
    if (!container) return std::string();
    std::string path = NodeExport(container).PathName();
    // Unlike in ForNote, a path of one character is kept, so "/" stays in the URL.
    if (path.size() >= 2) path.pop_back();
    return Make(EncodeHost(NodeName(container).DocumentName()), EncodePath(path),
                ViewTypeName(state.GetViewType()), SelectionString(state));
}

NoteServices::URLMaker PlxURLMaker::ForNotes() {
    // Captures nothing and makes its own PlxURLMaker at each call, so the returned function
    // depends on no object's lifetime.
    return [](Node const* note) { return PlxURLMaker().ForNote(note); };
}

}  // namespace plx
