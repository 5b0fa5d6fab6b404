#pragma once

// The export questions about one note: whether it is exported, the file name and extension of its
// page, the paragraph markup its text is wrapped in, its section number, its path name in the
// outline, and the folder exports of its document go to.
//
// File names come from documents, so none of them leaves the export folder: every name answered
// here is relative, holds no ".." component and no backslash, and is not "." or "..". A "/" that
// the note's own "HTMLExportFileName" holds still names a subfolder below the export folder.

#include <cstdint>
#include <string>

#include "foundation/SFile.h"
#include "model/NodeFacade.h"

namespace plx {

class NodeExport : public NodeFacade {
public:
    explicit NodeExport(Node const* note) : NodeFacade(note) {}

    uint32_t ChildCount() const override;
    uint32_t DescendantCount() const override;

    // Does the note now (through the document while it is open).
    virtual void Do();
    virtual void DoSelf();
    virtual bool IsExportable() const;
    // "HTMLExportExtension" with a leading "."; empty stays empty.
    virtual std::string GetHTMLExtension() const;
    // ExportFileName() followed by GetHTMLExtension().
    virtual std::string FileName() const;
    // The note's name made into a file name.
    virtual std::string DefaultFileName() const;
    // "HTMLExportFileName", else DefaultFileName(). No extension.
    virtual std::string ExportFileName() const;
    // "/" and each name from the top-level note down to this one, each followed by "/".
    virtual std::string PathName() const;
    // PathName() without its final "/".
    virtual std::string NSPathName() const;
    virtual bool IsUntitled() const;
    // "1.3.2": the positions among siblings from the top-level note down; "" for the root.
    virtual std::string GetSectionNumber() const;
    virtual bool CanExportChildren() const;
    virtual bool CanBeExported() const;
    // Exported, and no ancestor below the root keeps its children from export.
    virtual bool WillBeExported() const;
    // The markup around paragraph `index` (from 0) whose first character is `first`.
    virtual std::string OpenParagraphMarkup(int index, char first) const;
    virtual std::string CloseParagraphMarkup(int index, char first) const;
    // The document's export folder when it exists, else the user's desktop folder.
    virtual SFile ExportFolder() const;
    virtual bool HasExportableChildren() const;

    // A file name (or a path below a folder) that stays inside that folder: a leading "/" and every
    // ".." component and backslash become the spacer ("_" when the spacer is itself unsafe), and a
    // name that is "." or ".." becomes "_". A name that is already safe is answered unchanged.
    static std::string Confine(std::string const& name, std::string const& spacer);
    // The name rule on its own: punctuation, blanks, control bytes and every byte of a character
    // outside ASCII become one spacer per run; "-" and "_" stay; at most maxLength bytes (never
    // fewer than 8 allowed); then confined.
    static std::string MakeFileName(std::string const& name, std::string const& spacer,
                                    bool lowerCase, long maxLength);

private:
    std::string ParagraphMarkup(int index, char first, char const* indented, char const* later,
                                char const* firstOne) const;
    std::string Spacer() const;
};

}  // namespace plx
