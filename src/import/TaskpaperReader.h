#pragma once

// Reads Taskpaper task lists: an indented outline (as TabbedTextReader reads it) whose lines are
// projects (ending in ":"), tasks (beginning with "-") or plain notes, each carrying any number
// of tags ("@" and a name, optionally a parenthesised value). Projects and tasks get the built-in
// Taskpaper prototypes, tag names gather in "Tags", and "done" checks a task off, strikes its name
// through and dates it.
//
// Made on the stack for one text, where notes may be changed; the notes belong to the document.

#include <cstddef>
#include <string>

#include "import/TabbedTextReader.h"

namespace plx {

class TaskpaperReader : public TabbedTextReader {
public:
    TaskpaperReader(Node* container, Node* second);
    ~TaskpaperReader() override;

    // Also no when the text holds carriage returns but none of the line ends being read: a
    // list written with carriage returns is then read with them, not taken as one line.
    bool CanRead(std::string const& text) override;
    void ProcessNote(Node* note, std::string const& text) override;
    // Any consistent indentation will do, however short or flat.
    bool TooShort(int lines, int indentedLines) const override;
    virtual bool IsProject(std::string const& text) const;
    virtual bool IsTask(std::string const& text) const;
    virtual void ProcessTags(Node* note, std::string const& text);
    // The position of the "@" of the next tag at or after start; kNoTag when there is none. An
    // "@" inside a word (an address) starts no tag.
    virtual size_t NextTag(std::string const& text, size_t start) const;
    // The tag at the "@" as written, without the "@": its name and its parenthesised value.
    virtual std::string ExtractTag(std::string const& text, size_t at) const;
    virtual std::string Tag(std::string const& tag) const;
    virtual std::string Arguments(std::string const& tag) const;

    static constexpr size_t kNoTag = std::string::npos;

private:
    // ExtractTag, also telling how many bytes of the text after the "@" the tag took.
    std::string ReadTag(std::string const& text, size_t at, size_t& used) const;
};

}  // namespace plx
