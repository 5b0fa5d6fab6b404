// Links plx_gui
// Any text received as a URL: split, its query parsed, and handled against one open document and
// one recent document. Nothing may crash, and a document URL that reaches the document runs its
// commands on it alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/PlxAppleScriptManager.h"
#include "app/PlxAppleScriptURL.h"
#include "app/PlxUICommand.h"
#include "model/Hypertext.h"
#include "model/Node.h"

namespace {

// Stands in for the program around the URL handler, so that received text can be handled without
// windows or files. Document offers a small tree, Ideas with Projects and Plans below it, and
// traps if it is handed a null note. Application gives out that one document both as the open one
// and as the result of opening any path. The entry point first parses the text by itself, then
// passes it to a manager working on the application.
class Document : public plx::URLDocument {
public:
    Document() : hypertext(std::make_unique<plx::Hypertext>()) {
        plx::Node* root = hypertext->GetRoot();
        root->SetName("Ideas");
        plx::Node* a = plx::Node::Create("Projects", root, root->YoungestSon(), 0, 0, false);
        plx::Node::Create("Plans", a, a->YoungestSon(), 0, 0, false);
    }
    plx::Hypertext* GetHypertext() const override { return hypertext.get(); }
    void OpenTab(std::string const&, plx::Node* note) override {
        if (!note) __builtin_trap();
    }
    void SelectAndScroll(plx::NodeVector const& notes) override {
        for (plx::Node* note : notes)
            if (!note) __builtin_trap();
    }
    void ShowWindows() override {}
    std::unique_ptr<plx::Hypertext> hypertext;
};

class Application : public plx::URLApplication {
public:
    std::vector<std::shared_ptr<plx::URLDocument>> OpenDocuments() const override {
        return {document};
    }
    std::vector<std::string> RecentDocuments() const override { return {"/nowhere/Recent.plx"}; }
    void OpenDocument(
        std::string const&,
        std::function<void(std::shared_ptr<plx::URLDocument> const&)> opened) override {
        // The path is ignored and the callback runs before this returns, so a URL that leads to
        // the recent document ends at the same tree as one for the open document.
        opened(document);
    }
    void Inspect(std::string const&, plx::Hypertext*) override {}
    std::string HomeFolder() const override { return "/nonexistent-home"; }
    std::shared_ptr<plx::URLDocument> document = std::make_shared<Document>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept, so it outlives each manager, and its document carries
    // over between inputs.
    static Application application;
    std::string const text(reinterpret_cast<const char*>(data), size);
    plx::PlxAppleScriptURL const url(text);
    plx::PlxUICommand const command(url.RawQuery());
    (void)command.HasCommand("select");
    // Text that is not a URL must yield no document name, path or query. The reverse is not
    // demanded: a URL may lack all three.
    if (!url.IsURL() && (url.Docname() || url.Path() || url.RawQuery())) __builtin_trap();
    plx::PlxAppleScriptManager manager(application);
    manager.HandleURL(text);
    return 0;
}
