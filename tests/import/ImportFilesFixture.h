#pragma once

// What the tests of the file importers share: a fresh document with a placeholder note in its
// root, a temporary folder for the files, and the import of one path as a drop would do it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/SFile.h"
#include "import/ImportManager.h"
#include "import/Importable.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/DocumentFixture.h"
#include "support/TempFolder.h"

namespace plx::test {

class ImportFilesFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        target = NodeMaker(doc.get()).Make("untitled", root, nullptr, 4, 6);
    }

    // Imports the file into the placeholder; answers the manager's flags through it.
    std::unique_ptr<ImportManager> ImportPath(std::string const& path, bool onMap = false) {
        auto manager = std::make_unique<ImportManager>(target, root);
        manager->AllowAdornments(onMap);
        std::unique_ptr<Importable> item = Importable::CreateForFile(std::make_unique<SFile>(path));
        manager->ImportIt(*item);
        return manager;
    }

    std::vector<Node*> Children(Node* note) const {
        std::vector<Node*> children;
        for (Node* c = NodeFacade(note).Son(); c; c = NodeFacade(c).Brother()) children.push_back(c);
        return children;
    }
    std::vector<std::string> ChildNames(Node* note) const {
        std::vector<std::string> names;
        for (Node* c : Children(note)) names.push_back(NodeText(c).Name());
        return names;
    }
    std::string Text(Node* note) const { return NodeText(note).GetText(); }
    std::string Name(Node* note) const { return NodeText(note).Name(); }

    TempFolder temp{"plx-import-files"};
    Node* target = nullptr;
};

}  // namespace plx::test
