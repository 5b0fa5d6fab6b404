#include "model/WordList.h"

#include <mutex>

#include "foundation/SFile.h"
#include "foundation/UnicodeString.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "model/NodeText.h"
#include "platform/core/Ascii.h"

namespace plx {

void WordList::FromFile(SFile const& file) {
    words_.clear();
    AddWords(file.Read());
}

void WordList::For(Hypertext const* document) {
    if (!document) return;
    ModelHold hold(document->Lock());
    if (Node* note = NodeFinder(document).FindNodeNamed(kNoteName))
        AddWords(NodeText(note).GetText());
}

void WordList::AddWords(std::string_view text) {
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && ascii::IsSpace(text[position])) ++position;
        size_t const start = position;
        while (position < text.size() && !ascii::IsSpace(text[position])) ++position;
        if (position == start) break;
        std::string const word(text.substr(start, position - start));
        // Words beyond ASCII are lower-cased as the user's language does it.
        words_.insert(UnicodeString(word).Lowercase().UTF8());
    }
}

}  // namespace plx
