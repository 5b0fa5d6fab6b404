#pragma once

// Shared by the tests of the path, include, list and link-list codes: a page of a small
// document written through a template text by an HTML exporter, the walk standing on the page,
// so file names and relative addresses are those of a real export.

#include <mutex>
#include <sstream>
#include <string>

#include "ExportTestSupport.h"
#include "export/ExportTemplate.h"
#include "export/HTMLExporter.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"

namespace plx::test::codesc {

// The name every page template has in these tests (it shows in the include messages).
inline constexpr char const* kPageTemplate = "page";

class CodesDocument : public ExportDocument {
protected:
    std::string Page(std::string const& templateText, Node const* page) {
        HTMLExporter exporter(doc.get());
        std::lock_guard<Node::ModelLock> hold(page->Lock());
        exporter.IsExporting(page);
        ExportTemplate exportTemplate(templateText, &exporter, nullptr);
        exportTemplate.SetName(kPageTemplate);
        std::ostringstream out;
        exportTemplate.Export(out, page, page, nullptr);
        exporter.IsExporting(nullptr);
        return out.str();
    }
    Node* At(std::string const& path) const { return HypertextFacade(doc.get()).HTPath(path); }
    // A template note below the given container.
    Node* MakeTemplate(std::string const& name, Node* container, std::string const& text) {
        Node* note = Make(name, container, text);
        note->SetBoolean("IsTemplate", true);
        return note;
    }
};

// One row of a family's table: the template text, the page's path, the exact page.
struct PageCase {
    char const* label;
    char const* templateText;
    char const* page;
    char const* expected;
};

inline std::string PageCaseName(::testing::TestParamInfo<PageCase> const& info) {
    return info.param.label;
}

inline std::string Repeated(std::string const& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace plx::test::codesc
