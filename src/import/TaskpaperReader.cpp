/*
 * Turns each line of an indented outline into a project, a task or a plain note and collects its
 * tags. The base reader's Parse splits the text, makes the notes and calls ProcessNote for each,
 * which picks the prototype and hands the whole line to ProcessTags. That method walks from tag to
 * tag with NextTag and ReadTag, while Tag and Arguments split what was read into name and value.
 */
#include "import/TaskpaperReader.h"

#include <sstream>

#include "attributes/BuiltInPrototypes.h"
#include "foundation/ParenParser.h"
#include "foundation/Parser.h"
#include "foundation/STime.h"
#include "foundation/SetList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeText.h"

namespace plx {

namespace {

bool IsLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

TaskpaperReader::TaskpaperReader(Node* container, Node* second)
    : TabbedTextReader(container, second) {}

TaskpaperReader::~TaskpaperReader() = default;

// The base CanRead then refuses only a line shallower than the first or more than one level deeper
// than the line before it.
bool TaskpaperReader::TooShort(int, int) const { return false; }

bool TaskpaperReader::CanRead(std::string const& text) {
    char const lineEnd = LineEnding();
    // A refused caller can set LineEnding('\r') and ask again; this test is then skipped.
    if (lineEnd != '\r' && text.find(lineEnd) == std::string::npos &&
        text.find('\r') != std::string::npos)
        return false;
    return TabbedTextReader::CanRead(text);
}

bool TaskpaperReader::IsProject(std::string const& text) const {
    return !text.empty() && text.back() == ':';
}

bool TaskpaperReader::IsTask(std::string const& text) const {
    size_t const at = text.find_first_not_of('\t');
    return at != std::string::npos && text[at] == '-';
}

// The project test comes first, so "- Errands:" becomes a project and keeps its dash. A task loses
// everything up to its first dash, but its tags stay in the name: "- Call @home" is named "Call
// @home".
void TaskpaperReader::ProcessNote(Node* note, std::string const& text) {
    NodeText(note).SetText(text);
    BuiltInPrototypes prototypes(note->GetHypertext());
    if (IsProject(text)) {
        if (Node* project = prototypes.ForTaskpaperProject()) note->SetPrototype(project, true);
    } else if (IsTask(text)) {
        if (Node* task = prototypes.ForTaskpaperTask()) note->SetPrototype(task, true);
        std::string const name = Parser::Trim(text.substr(text.find('-') + 1));
        NodeText(note).SetText(name);
        NodeText(note).SetName(name);
    }
    ProcessTags(note, text);
}

// In "x@y @home" the "@" at 1 follows a letter and is passed over; the one at 4 follows a space
// and is returned.
size_t TaskpaperReader::NextTag(std::string const& text, size_t start) const {
    for (size_t at = text.find('@', start); at != std::string::npos; at = text.find('@', at + 1))
        if (at == 0 || IsLineBlank(text[at - 1])) return at;
    return kNoTag;
}

std::string TaskpaperReader::ReadTag(std::string const& text, size_t at, size_t& used) const {
    std::istringstream stream(text.substr(at + 1));
    stream >> std::noskipws;
    std::string tag;
    used = 0;
    for (int next = stream.peek(); next != std::char_traits<char>::eof() && !IsLineBlank(char(next));
         next = stream.peek()) {
        if (next == '(') {
            std::streamoff const before = stream.tellg();
            ParenParser group(stream);
            tag += "(" + group.Token() + ")";
            if (!group.OK()) {
                // An unclosed value is empty; the search for further tags starts after the "(".
                used += 1;
                return tag;
            }
            // Reading up to the end of the text can leave the stream in a state where tellg
            // answers -1 and peek reports the end, so it is cleared first.
            stream.clear();
            std::streamoff const after = stream.tellg();
            used += after >= 0 ? size_t(after - before) : text.size() - at - 1 - used;
            continue;
        }
        tag += char(stream.get());
        ++used;
    }
    return tag;
}

std::string TaskpaperReader::ExtractTag(std::string const& text, size_t at) const {
    size_t used = 0;
    return ReadTag(text, at, used);
}

std::string TaskpaperReader::Tag(std::string const& tag) const {
    size_t const open = tag.find('(');
    if (open == std::string::npos || open == 0) return tag;
    return tag.substr(0, open);
}

// Takes from the first "(" to the last ")": "due(May 3)" gives "May 3", and a tag without a value
// gives "".
std::string TaskpaperReader::Arguments(std::string const& tag) const {
    size_t const open = tag.find('(');
    size_t const close = tag.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return tag.substr(open + 1, close - open - 1);
}

void TaskpaperReader::ProcessTags(Node* note, std::string const& text) {
    SetList tags(note->GetString("Tags"));
    for (size_t at = NextTag(text, 0); at != kNoTag;) {
        size_t used = 0;
        std::string const tag = ReadTag(text, at, used);
        std::string const name = Tag(tag);
        tags.Add(name);
        if (name == "done") {
            note->SetBoolean("Checked", true);
            note->SetBoolean("NameStrike", true);
            STime const date = STime::For(Arguments(tag));
            note->SetTime("StartDate", date);
            note->SetTime("EndDate", date);
        }
        // Resuming after the whole tag keeps an "@" inside a parenthesised value from being read
        // as another tag.
        at = NextTag(text, at + 1 + used);
    }
    note->Set("Tags", tags.ToString());
}

}  // namespace plx
