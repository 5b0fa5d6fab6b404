#include "import/TabbedTextReader.h"

#include <vector>

#include "editing/NodeCleanupAction.h"
#include "foundation/Parser.h"
#include "import/ImportLimits.h"
#include "model/NestingLimit.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"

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
    platform::AssertMainThread();
    // One batch for the whole outline: sorting and the views' notices run once, when it closes,
    // not after every note.
    StChanges batch(container_);
    // The containers of the lines' levels, outermost first: one level a tab deeper each, unless
    // the nesting limit keeps the notes of a deeper level beside their would-be container.
    NestingLimit nesting;
    std::vector<NestingLimit::Place> levels{nesting.Inside(container_)};
    bool made = false;  // a note was made since the last change of level
    int previousDepth = 0;
    double y = 0;
    LineSplitter lines(text, lineEnd_);
    std::string_view line;
    std::string rest;
    while (lines.Next(line)) {
        int const depth = ParseLine(line, rest);
        // A blank line makes nothing and changes nothing: the nesting goes on past it.
        if (Parser::Trim(rest).empty()) continue;
        if (made && depth == previousDepth + 1) {
            levels.push_back(nesting.Inside(levels.back().after, levels.back().depth + 1));
            made = false;
        } else if (depth < previousDepth && made) {
            for (int i = depth; i < previousDepth && levels.size() > 1; ++i) levels.pop_back();
            levels.back().after = levels.back().container->YoungestSon();
        }
        NestingLimit::Place& place = levels.back();
        if (Node* note =
                NodeMaker(place.container).Make(rest, place.container, place.after, 0, y)) {
            ProcessNote(note, rest);
            y += NodePosition(note).GetHeight();
            nesting.Made(place, note);
            made = true;
        }
        previousDepth = depth;
    }
    Cleanup(container_);
    ImportLimits::ReportNesting(nesting, container_);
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
