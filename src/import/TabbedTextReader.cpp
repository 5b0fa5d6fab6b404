#include "import/TabbedTextReader.h"

#include <vector>

#include "editing/NodeCleanupAction.h"
#include "foundation/Parser.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "model/StChanges.h"

namespace plx {

namespace {

// Hands out the lines of a text one by one, split at one character; the text after the last
// line end is the last line. A text that ends with the line end has no empty line after it.
class LineSplitter {
public:
    LineSplitter(std::string_view text, char lineEnd) : text_(text), lineEnd_(lineEnd) {}
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        size_t end = text_.find(lineEnd_, at_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    char lineEnd_;
    size_t at_ = 0;
};

}  // namespace

TabbedTextReader::TabbedTextReader(Node* container, Node* second)
    : container_(container), second_(second) {
    (void)second_;
}

TabbedTextReader::~TabbedTextReader() = default;

int TabbedTextReader::ParseLine(std::string_view line, std::string& rest) {
    size_t at = 0;
    if (at < line.size() && line[at] == '\n') ++at;
    int depth = 0;
    while (at < line.size() && IsTab(line[at])) ++at, ++depth;
    rest.assign(line.substr(at));
    return depth;
}

bool TabbedTextReader::TooShort(int lines, int indentedLines) const {
    return lines < 3 || lines / 3 > indentedLines;
}

bool TabbedTextReader::CanRead(std::string const& text) {
    LineSplitter lines(text, lineEnd_);
    int count = 0;
    int indented = 0;
    int base = -1;
    int previous = -1;
    std::string_view line;
    std::string rest;
    while (count < kLinesExamined && lines.Next(line)) {
        if (line.size() > kLongestExaminedLine) break;
        int const depth = ParseLine(line, rest);
        if (base < 0) base = previous = depth;
        if (depth < base || depth > previous + 1) return false;
        ++count;
        if (depth > 0) ++indented;
        previous = depth;
    }
    return !TooShort(count, indented);
}

void TabbedTextReader::Parse(std::string const& text) {
    if (!container_) return;
    // One batch for the whole outline: sorting and the views' notices run once, when it closes,
    // not after every note.
    StChanges batch(container_);
    Node* container = container_;
    Node* previous = nullptr;
    int previousDepth = 0;
    double y = 0;
    LineSplitter lines(text, lineEnd_);
    std::string_view line;
    std::string rest;
    while (lines.Next(line)) {
        int const depth = ParseLine(line, rest);
        // A blank line makes nothing and changes nothing: the nesting goes on past it.
        if (Parser::Trim(rest).empty()) continue;
        if (previous && depth == previousDepth + 1) {
            container = previous;
            previous = nullptr;
        } else if (depth < previousDepth && previous) {
            for (int i = depth; i < previousDepth; ++i) {
                if (container == container_ || container->IsRoot()) break;
                container = container->Father();
            }
            previous = container->YoungestSon();
        }
        if (Node* note = NodeMaker(container).Make(rest, container, previous, 0, y)) {
            ProcessNote(note, rest);
            y += NodePosition(note).GetHeight();
            previous = note;
        }
        previousDepth = depth;
    }
    Cleanup(container_);
}

void TabbedTextReader::ProcessNote(Node* note, std::string const& text) {
    NodeText(note).SetText(text);
}

void TabbedTextReader::Cleanup(Node* note) {
    // Each note with children is tidied once: tidying every note again for each of its
    // ancestors would cost twice as much for every level of depth.
    if (!note) return;
    Tree* const end = note->Sentinel();
    for (Node* each = note; each && each != end; each = static_cast<Node*>(each->Next())) {
        if (each->Son()) NodeCleanupAction(each, 0.5, false).Redo();
    }
}

}  // namespace plx
