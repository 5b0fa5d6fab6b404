/*
 * Fills a set of words from a file or a note; both routes end in FromStream, which lowercases each
 * token before insert, while insert and Has take words as given.
 */
#include "model/WordList.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <mutex>
#include <sstream>

#include "foundation/SFile.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "model/NodeText.h"

namespace plx {

void WordList::FromFile(SFile const& file) {
    clear();
    // Read whole as a regular file only (SFile::Read), so a device or pipe cannot hold it up.
    std::istringstream in(file.Read());
    FromStream(in);
}

void WordList::For(Hypertext const* document) {
    if (!document) return;
    // Held to the end of the function, so finding the note and reading its text happen under one
    // lock.
    ModelHold hold(document->Lock());
    Node* const note = NodeFinder(document).FindNodeNamed(kNoteName);
    if (!note) return;
    std::istringstream in(NodeText(note).IndexText());
    FromStream(in);
}

std::string WordList::Filter(std::string const& word) const {
    icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(word);
    // The root locale makes "I" become "i" even where the user's language is Turkish.
    lowered.toLower(icu::Locale::getRoot());
    std::string out;
    return lowered.toUTF8String(out);
}

std::istream& WordList::FromStream(std::istream& stream) {
    std::string token;
    while (stream >> token) insert(Filter(token));
    return stream;
}

}  // namespace plx
