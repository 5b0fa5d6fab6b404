#pragma once

// Helpers for the export tests: a document with notes made as the reader makes them, a template
// evaluated for a note, and a chooser that answers the export panels.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "export/ExportChooser.h"
#include "export/ExportElement.h"
#include "export/ExportTemplate.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/DocumentFixture.h"

namespace plx::test {

// Answers every panel with the given folder or file; nothing when cancelled.
class FixedChooser : public ExportChooser {
public:
    std::optional<SFile> folder;
    std::optional<SFile> file;
    std::vector<std::string> asked;

    std::optional<SFile> ChooseFolder(std::string const& title, std::string const& prompt,
                                      SFile const&) override {
        asked.push_back(title + "|" + prompt);
        return folder;
    }
    std::optional<SFile> ChooseFile(std::string const& title, std::string const& prompt,
                                    std::string const& proposedName, SFile const&) override {
        asked.push_back(title + "|" + prompt + "|" + proposedName);
        return file;
    }
};

class ExportDocument : public DocumentFixture {
protected:
    // A note with the text, when one is given.
    Node* Make(std::string const& name, Node* parent = nullptr, std::string const& text = "") {
        Node* note = DocumentFixture::Make(name, parent);
        if (!text.empty()) NodeText(note).SetText(text);
        return note;
    }
    // The template text exported for the note with no exporter.
    std::string Export(std::string const& text, Node const* note) {
        ExportTemplate const exportTemplate(text, nullptr, nullptr);
        std::ostringstream out;
        exportTemplate.Export(out, note, note, nullptr);
        return out.str();
    }
};

}  // namespace plx::test
