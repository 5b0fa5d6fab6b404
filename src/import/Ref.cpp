/*
 * Reads tagged bibliographic text into fields and copies them into a note. Import checks that a
 * note qualifies, then FromBookends asks the installed source up to three times, parses the RIS
 * answer and calls Set. The note is read under the model lock, the lock is released while the
 * source works, and it is taken again for the changes. Set takes no lock itself and relies on its
 * caller for that. The source pointer is shared by the whole process and has its own mutex.
 */
#include "import/Ref.h"

#include <mutex>
#include <sstream>

#include "attributes/BuiltInPrototypes.h"
#include "foundation/Parser.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeIndex.h"
#include "model/NodeName.h"
#include "model/NodeSelection.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"

namespace plx {

namespace {

std::mutex gSourceMutex;
std::shared_ptr<Ref::Source> gSource;

bool IsWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The answers of one fetch, asked with no lock held.
struct Answers {
    std::string text;
    std::string rtf;
    std::string ris;
};

}  // namespace

Ref::Ref(std::string text) : text_(std::move(text)) { Parse(); }

Ref::~Ref() = default;

void Ref::clear() {
    keywords_.clear();
    authors_.clear();
    fields_.clear();
    text_.clear();
    valid_ = false;
}

// The byte swallowed after a break makes CR LF count as one break. It equally takes one leading
// space of a continuation line, or the second line feed of a blank line. At the end of the stream
// peek gives eof, which is not white space.
std::string Ref::Get(std::istream& stream) const {
    std::string line;
    for (int c = stream.get(); c != std::char_traits<char>::eof(); c = stream.get()) {
        if (c == '\n' || c == '\r') {
            if (IsWhiteSpace(stream.peek())) stream.get();
            break;
        }
        line += char(c);
    }
    return line;
}

// The length test comes first so that the indexing below stays in range. "ER  -" with nothing
// after it just passes, at five bytes; the dash itself is not checked.
bool Ref::IsValidRIS(std::string const& line) const {
    if (line.size() < 5) return false;
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    return upper(line[0]) && (upper(line[1]) || (line[1] >= '0' && line[1] <= '9')) &&
           line[2] == ' ' && line[3] == ' ';
}

std::string Ref::GetValue(std::string const& line) const {
    // "TY  - JOUR" gives "JOUR", from index 6. A bare "ER  -" has no such index, and substr would
    // throw past the end.
    if (line.size() <= 6) return {};
    return Parser::Trim(std::string_view(line).substr(6));
}

std::string Ref::Lookup(std::string const& tag) const {
    auto found = fields_.find(tag);
    return found == fields_.end() ? std::string() : found->second;
}

std::string Ref::BookTitle() const {
    std::string const title = Lookup("T2");
    return title.empty() ? Title() : title;
}

// Adds to whatever the fields already hold, so a reused object needs clear() first. Reading stops
// at the end tag, so only the first of several records is taken, but a record without an end tag
// still counts as valid once it has a field.
void Ref::Parse() {
    std::istringstream stream(text_);
    std::string tag;
    while (stream.peek() != std::char_traits<char>::eof()) {
        std::string const line = Get(stream);
        if (IsValidRIS(line)) {
            tag = GetTag(line);
            if (IsEndTag(tag)) break;
            std::string const value = GetValue(line);
            // Authors and keywords may repeat, so they gather in lists, while fields_ keeps just
            // the last value of a repeated tag. With two AU lines, Authors() draws on both and
            // Lookup("AU") gives the second.
            if (tag == "AU") authors_.Add(value);
            if (tag == "KW") keywords_.Add(value);
            fields_[tag] = value;
            continue;
        }
        // Untagged text before the first tag ends the parse, leaving the record invalid. After a
        // tag, such a line continues that tag's value and is joined without a separator.
        if (tag.empty()) break;
        fields_[tag] += line;
    }
    valid_ = !fields_.empty();
}

void Ref::Set(Node* note) const {
    if (!note || !valid_) return;
    struct Field {
        char const* attribute;
        std::string value;
    };
    Field const fields[] = {
        {"RefType", Type()},         {"Authors", Authors()},
        {"Author2", Author2()},      {"Author3", Author3()},
        {"Author4", Author4()},      {"Title", Title()},
        {"ArticleTitle", ArticleTitle()}, {"BookTitle", BookTitle()},
        {"PublicationYear", Year()}, {"PublicationCity", City()},
        {"Publisher", Publisher()},  {"RefKeywords", Keywords()},
        {"CallNumber", CallNumber()}, {"Edition", Edition()},
        {"Volume", Volume()},        {"AccessDate", AccessDate()},
        {"ReferenceURL", URL()},     {"ISBN", ISBN()},
        {"DOI", DOI()},              {"Journal", Journal()},
        {"Issue", Issue()},          {"Pages", Pages()},
        {"ReferenceRIS", text_},
    };
    // Tags the record lacks are passed on as "", not skipped.
    for (Field const& field : fields) note->Set(field.attribute, field.value);
    // The name is T2, else T1, else TI, and is used only for a note that is still untitled.
    std::string name = BookTitle();
    if (name.empty()) name = ArticleTitle();
    if (NodeName(note).IsUntitled()) NodeName(note).SetName(name);
    note->Remove("ViewInBrowser");
}

std::string Ref::GetBookendsID(Node* note) const {
    std::string const url = note ? note->GetString("URL") : std::string();
    size_t const slash = url.rfind('/');
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

bool Ref::IsIdentifier(std::string const& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

Ref::Query Ref::ReferenceScript(std::string const& identifier, bool rtfWanted,
                                std::string const& format) const {
    return {identifier, rtfWanted, format};
}

std::string Ref::AskBookends(Query const& query) const {
    // Holding a shared pointer keeps the source alive through the call even if another thread
    // installs a different one meanwhile.
    std::shared_ptr<Source> const source = InstalledSource();
    if (!source || !IsIdentifier(query.identifier)) return {};
    return source->Reference(query.identifier, query.rtfWanted, query.format);
}

void Ref::InstallSource(std::shared_ptr<Source> source) {
    std::lock_guard<std::mutex> hold(gSourceMutex);
    gSource = std::move(source);
}

std::shared_ptr<Ref::Source> Ref::InstalledSource() {
    std::lock_guard<std::mutex> hold(gSourceMutex);
    return gSource;
}

// Returns true only when a valid record was written. On false the prototype and the text may
// already have changed, since they are set before the RIS answer is examined.
bool Ref::FromBookends(Node* note) {
    if (!note) return false;
    std::string identifier, format;
    {
        ModelHold hold(note->Lock());
        identifier = GetBookendsID(note);
        format = note->GetString("RefFormat");
    }
    if (!InstalledSource() || !IsIdentifier(identifier)) return false;
    Answers answers;
    answers.text = AskBookends(ReferenceScript(identifier, false, format));
    answers.rtf = AskBookends(ReferenceScript(identifier, true, format));
    // The RIS record is asked for only once the RTF answer shows the reference exists.
    if (!answers.rtf.empty()) answers.ris = AskBookends(ReferenceScript(identifier, false, "RIS"));

    ModelHold hold(note->Lock());
    StChanges batch(note);
    if (Node* prototype = BuiltInPrototypes(note->GetHypertext()).ForReference())
        note->SetPrototype(prototype, true);
    NodeText text(note);
    // An empty answer (no such reference, or a source that failed) leaves the text alone.
    if (!answers.text.empty()) text.SetText(answers.text);
    if (answers.rtf.empty()) return false;
    // RTF starts with "{"; an answer that does not is ignored here, though the import goes on.
    if (answers.rtf.front() == '{') text.SetRTF(answers.rtf);
    if (answers.ris.empty()) return false;
    // Drops the fields of an earlier parse, which Parse would otherwise mix with the new ones.
    clear();
    text_ = answers.ris;
    Parse();
    if (!valid_) return false;
    Set(note);
    return true;
}

bool Ref::Import(Node* note) {
    if (!note || !InstalledSource()) return false;
    Ref record;
    {
        ModelHold hold(note->Lock());
        // A note that already has a reference type or a stored record is left as it is, so an
        // import does not repeat over it.
        if (!note->GetString("RefType").empty() || !note->GetString("ReferenceRIS").empty())
            return false;
        if (note->GetString("URL").find("bookends:") == std::string::npos) return false;
        if (!IsIdentifier(record.GetBookendsID(note))) return false;
    }
    // The result is not passed on: true from Import says the note qualified, not that a record
    // arrived.
    record.FromBookends(note);
    Hypertext* const document = note->GetHypertext();
    if (!document) return true;
    // The selection runs later on the main queue, when the document may be closed. The weak
    // pointer lets the block notice that and leave before it touches the note.
    std::weak_ptr<NodeIndex> const index = document->GetIndex();
    platform::DispatchQueue::Main()->Async([index, note] {
        std::shared_ptr<NodeIndex> const alive = index.lock();
        if (!alive || alive->Cancelled() || !alive->Document()) return;
        ModelHold hold(alive->Document()->Lock());
        NodeSelection(note).Select();
    });
    return true;
}

}  // namespace plx
