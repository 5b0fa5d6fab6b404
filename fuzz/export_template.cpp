// Arbitrary text compiled as an export template and exported for notes of a small document,
// through an HTML exporter (so file names and URLs are asked for too), as a string, as styled
// text and as a condition. Whatever the text, the answer is some text: never a crash, a hang or
// an overflowing stack. Codes that change notes work on a fresh document each run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzSettings.h"
#include "export/ExportElement.h"
#include "export/ExportTemplate.h"
#include "export/HTMLExporter.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"

namespace {

struct Document {
    std::unique_ptr<plx::Hypertext> doc = std::make_unique<plx::Hypertext>();
    plx::Node* note = nullptr;
    plx::Node* child = nullptr;

    Document() {
        plx::Node* root = doc->GetRoot();
        note = plx::Node::Create("Alpha & Co", root, nullptr, 0, 0, false);
        child = plx::Node::Create("Beta", note, nullptr, 0, 0, false);
        plx::Node* templates = plx::Node::Create("Templates", root, note, 2, 0, false);
        plx::Node* page = plx::Node::Create("page", templates, nullptr, 0, 0, false);
        page->SetBoolean("IsTemplate", true);
        plx::NodeText(page).SetText("<h1>^title^</h1>^value($Name)");
        plx::NodeText(child).SetText("text with ^title(parent)^ inside");
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return plx::fuzz::StartLogic("Europe/Berlin");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string const text(reinterpret_cast<const char*>(data), size);
    Document document;
    plx::HTMLExporter exporter(document.doc.get());
    plx::ExportTemplate const exportTemplate(text, &exporter, nullptr);
    std::ostringstream out;
    exportTemplate.Export(out, document.child, document.note, nullptr);
    if (plx::ExportElement const* root = exportTemplate.GetRoot()) {
        (void)root->Eval(document.note, &exportTemplate);
        (void)root->NSExportValue(document.child, nullptr);
        (void)root->AsNumber(document.note, &exportTemplate);
    }
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
