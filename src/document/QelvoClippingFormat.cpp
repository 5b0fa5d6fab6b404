/*
 * Turns notes into clipping text and back through a writer or reader made for each call, so the
 * shared format object keeps no state.
 */
#include "document/QelvoClippingFormat.h"

#include <sstream>

#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "model/Node.h"

namespace plx {

std::string QelvoClippingFormat::ToClip(Node const* note) const {
    if (!note) return std::string();
    std::ostringstream out;
    QelvoWriter(note->GetHypertext()).ToClip(out, note);
    return out.str();
}

std::string QelvoClippingFormat::ToClip(Hypertext const* document, NodeVector const& notes) const {
    std::ostringstream out;
    QelvoWriter(document).ToClip(out, notes);
    return out.str();
}

NodeVector QelvoClippingFormat::FromClip(std::string const& text, Node* container, Node* after,
                                         Node*& first, CodeRefusals* refusals) const {
    // The null is the message slot: a failed read gives an empty list without its reason.
    return QelvoReader::ReadClipping(text, container, after, nullptr, &first, refusals);
}

void InstallQelvoClippings() {
    // Install takes its address, so it must outlive this call.
    static QelvoClippingFormat const format;
    ClippingFormat::Install(&format);
}

}  // namespace plx
