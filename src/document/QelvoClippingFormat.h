#pragma once

// The document file's clippings as the note model's clipping format: QelvoWriter::ToClip writes
// them, QelvoReader::ReadClipping reads them. Every Qelvo installs it (InstallQelvoClippings),
// so copying and pasting work wherever a document exists.

#include "model/ClippingFormat.h"

namespace plx {

class QelvoClippingFormat : public ClippingFormat {
public:
    std::string ToClip(Node const* note) const override;
    std::string ToClip(Hypertext const* document, NodeVector const& notes) const override;
    NodeVector FromClip(std::string const& text, Node* container, Node* after, Node*& first,
                        CodeRefusals* refusals) const override;
};

// Installs the one format of the process (again, when something else was installed since).
// Any thread.
void InstallQelvoClippings();

}  // namespace plx
