// Links plx_gui
// Any bytes read as a window's "tabs" element into a tab bar, written out, and read again: the
// second reading must give as many tabs, written the same way.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "windows/VaskelView.h"

namespace {

class Host : public plx::TabBarHost {
public:
    plx::Hypertext* TabDocument() const override { return document; }
    void ShowViewState(plx::ViewState const&) override {}
    void OpenWindowFor(plx::ViewState const&) override {}
    plx::platform::UndoManager* TabUndoManager() const override { return nullptr; }
    void SetHiddenTabBar(bool) override {}
    plx::Hypertext* document = nullptr;
};

std::string Written(plx::VaskelView const& bar) {
    std::ostringstream out;
    out << "<tabs>";
    bar.ToXML(out);
    out << "</tabs>";
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plx::Hypertext* document = [] {
        auto* made = new plx::Hypertext();  // lives for the whole run: notes are looked up in it
        plx::Node* root = made->GetRoot();
        for (char const* name : {"a", "b", "c"})
            plx::Node::Create(name, root, root->YoungestSon(), 0, 0, false);
        return made;
    }();
    static Host host;
    host.document = document;

    plx::XMLReader reader;
    if (!reader.Parse(reinterpret_cast<const char*>(data), size) || !reader.GetRoot()) return 0;
    std::unique_ptr<plx::XMLItem> root(reader.Release());

    auto bar = std::make_shared<plx::VaskelView>(plx::SRect(0, 0, 600, 28), &host);
    bar->Loaded();
    bar->TabFromXML(root.get());
    std::string const first = Written(*bar);

    plx::XMLReader again;
    if (!again.Parse(first)) __builtin_trap();
    std::unique_ptr<plx::XMLItem> tabs(again.Release());
    auto second = std::make_shared<plx::VaskelView>(plx::SRect(0, 0, 600, 28), &host);
    second->Loaded();
    second->TabFromXML(tabs.get());
    if (second->TabCount() != bar->TabCount()) __builtin_trap();
    if (Written(*second) != first) __builtin_trap();
    return 0;
}
