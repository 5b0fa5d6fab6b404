#pragma once

// Turns an outline written as indented text into notes: every line that is not blank becomes a
// note, and the tabs at the start of a line give its depth, one tab a level. CanRead tells such an
// outline from ordinary prose by looking at its first lines; Parse builds the notes under the
// container and tidies the maps of every note that received children.
//
// A blank line leaves the nesting as it was, so the next indented line joins the notes already
// at its level. Lines may be of any length. Notes never leave the container: a line shallower
// than the container's own level stays in the container. Lines nested deeper than
// NestingLimit::kDeepest become notes at that depth, after the notes before them, and a document
// error says so.
//
// Made on the stack for one text, on the main thread (Parse asserts it); the notes it makes belong
// to the document. TaskpaperReader derives from it and changes what each note receives.

#include <string>
#include <string_view>

namespace plx {

class Node;

class TabbedTextReader {
public:
    // The second note is kept for subclasses; no operation here reads it.
    TabbedTextReader(Node* container, Node* second);
    virtual ~TabbedTextReader();

    virtual void Parse(std::string const& text);
    virtual bool CanRead(std::string const& text);
    // Tidies the maps of the note and of every note below it that has children.
    virtual void Cleanup(Node* note);
    virtual char LineEnding() const { return lineEnd_; }
    virtual void LineEnding(char lineEnd) { lineEnd_ = lineEnd; }
    // The line's depth; `rest` receives the line after its leading tabs. One leading line feed
    // (left over from carriage return plus line feed read with the carriage return as line end)
    // is skipped.
    virtual int ParseLine(std::string_view line, std::string& rest);
    virtual bool IsTab(char c) const { return c == '\t'; }
    // Gives a new note its content: the line's text.
    virtual void ProcessNote(Node* note, std::string const& text);
    virtual bool TooShort(int lines, int indentedLines) const;

    // CanRead's limits: the lines it examines, and the longest line it reads.
    static constexpr int kLinesExamined = 200;
    static constexpr size_t kLongestExaminedLine = 999;

protected:
    Node* Container() const { return container_; }

private:
    Node* container_;
    Node* second_;
    char lineEnd_ = '\n';
};

}  // namespace plx
