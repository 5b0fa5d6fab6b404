// Bytes offered on a pasteboard under one or more types (plain text, a URI list, RTF, a vCard,
// a picture, a clipping of notes), pasted and then dropped into a small document, each undone
// and redone. Beyond not crashing:
// - an import that answers false leaves the container's children as they were and files no
//   undo entry;
// - undoing a paste or drop gives back exactly the container's children before it, and redoing
//   brings back a live note for every note the undo took away.
// The same bytes also travel through the desktop's MIME form (the type table) before the drop.
//
// File URLs only ever name files of a scratch folder made for the run: each name is written
// there, with the bytes as its content, and percent-escaped whole.
//
// Links plx_gui: the map's paste and drop holders live in the interface library.

#include <QGuiApplication>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInterface.h"
#include "mapinteraction/Actionable.h"
#include "mapinteraction/PlxMapDragImport.h"
#include "mapinteraction/PlxMapPaste.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PasteboardMirror.h"

namespace {

using plx::platform::PasteboardItem;

std::filesystem::path& Scratch() {
    static std::filesystem::path scratch;
    return scratch;
}

// The controller's part a paste needs: the document and the undo manager; no view.
class Owner : public plx::Actionable {
public:
    explicit Owner(plx::Hypertext* document) : document_(document) {}
    plx::Hypertext* GetHypertext() const override { return document_; }
    plx::Node* SelectedNote() const override { return nullptr; }
    plx::NodeVector SelectedNotes() const override { return {}; }
    std::optional<plx::SPoint> MenuPos() const override { return plx::SPoint(3, 2); }
    void SetMenuPos(std::optional<plx::SPoint> const&) override {}
    bool UsingContextualMenu() const override { return false; }
    plx::platform::UndoManager* UndoManager() override { return &undo; }

    plx::platform::UndoManager undo;

private:
    plx::Hypertext* document_;
};

std::vector<plx::Node*> Children(plx::Node const* note) {
    std::vector<plx::Node*> children;
    for (plx::Node* child = note->Son(); child; child = child->Brother()) children.push_back(child);
    return children;
}

// Every byte but letters, digits, "/", "-" and "_" percent-escaped: no line break or escape in
// a URL can make it name another place once it travels as a URI list.
std::string Escaped(std::string const& text) {
    static char const kHex[] = "0123456789ABCDEF";
    std::string url;
    for (unsigned char c : text) {
        bool const plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

// A file of the scratch folder named by the bytes (made safe), holding them; its file URL.
std::string ScratchFileURL(std::string const& bytes) {
    std::string name;
    for (char c : bytes.substr(0, 40)) name += (c == '/' || c == '\0') ? '_' : c;
    if (name.empty() || name == "." || name == "..") name = "empty" + name;
    std::filesystem::path const path = Scratch() / name;
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    return "file://" + Escaped(path.string());
}

void ClearScratch() {
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(Scratch(), error))
        std::filesystem::remove_all(entry.path(), error);
}

// The types an input may offer, in the order of its first byte's bits.
enum Kind { kText, kFiles, kRtf, kVCard, kImage, kScrap, kWeb, kKinds };

plx::platform::Pasteboard Offer(uint8_t kinds, int items, std::vector<std::string> const& parts) {
    plx::platform::Pasteboard pasteboard;
    std::size_t next = 0;
    auto part = [&]() -> std::string const& {
        static std::string const none;
        return parts.empty() ? none : parts[next++ % parts.size()];
    };
    for (int i = 0; i < items; ++i) {
        PasteboardItem item;
        if (kinds & (1 << kText)) item.SetString(PasteboardItem::kStringType, part());
        if (kinds & (1 << kFiles))
            item.SetString(PasteboardItem::kFileURLType, ScratchFileURL(part()));
        if (kinds & (1 << kRtf)) item.SetString(PasteboardItem::kRtfType, part());
        if (kinds & (1 << kVCard)) item.SetString(PasteboardItem::kVCardType, part());
        if (kinds & (1 << kImage)) item.SetData(PasteboardItem::kImageType, part());
        if (kinds & (1 << kScrap)) item.SetString(PasteboardItem::kScrapType, part());
        if (kinds & (1 << kWeb)) {
            item.SetString(PasteboardItem::kURLType, "https://example.com/" + Escaped(part()));
            item.SetString(PasteboardItem::kURLNameType, part());
        }
        pasteboard.WriteItems({item});
    }
    return pasteboard;
}

// Runs one import; checks it, undoes and redoes it twice.
template <class Import>
void Check(plx::Node* container, Owner& owner, Import const& import) {
    std::vector<plx::Node*> const before = Children(container);
    std::size_t const entries = owner.undo.UndoCount();
    bool const made = import();
    owner.undo.CloseGroup();
    if (!made) {
        if (Children(container) != before || owner.undo.UndoCount() != entries) __builtin_trap();
        return;
    }
    if (owner.undo.UndoCount() == entries) return;  // filed nothing: a paste that made nothing
    std::vector<plx::Node*> const after = Children(container);
    for (int round = 0; round < 2; ++round) {
        owner.undo.Undo();
        if (Children(container) != before) __builtin_trap();
        owner.undo.Redo();
        for (plx::Node* note : after)
            if (note->IsHidden() || note->Father() != container) __builtin_trap();
    }
    owner.undo.Undo();
    if (Children(container) != before) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QGuiApplication>(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "plx-paste-XXXXXX").string();
    Scratch() = mkdtemp(pattern.data());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    if (size < 2) return 0;
    uint8_t const kinds = data[0] & ((1 << kKinds) - 1);
    bool const throughMime = data[0] & 0x80;
    int const items = 1 + data[1] % 3;
    std::vector<std::string> parts(1);
    for (std::size_t i = 2; i < size; ++i) {
        if (data[i] == 0xFF)
            parts.emplace_back();
        else
            parts.back() += char(data[i]);
    }

    auto document = std::make_unique<plx::Hypertext>();
    plx::Node* root = document->GetRoot();
    plx::Node* map = plx::Node::Create("map", root, nullptr, 0, 0, false);
    plx::Node* a = plx::Node::Create("A", map, nullptr, 1, 1, false);
    plx::Node::Create("B", map, a, 4, 1, false);
    Owner owner(document.get());

    plx::platform::Pasteboard const offered = Offer(kinds, items, parts);
    Check(map, owner, [&] {
        plx::PlxMapPaste paste(&offered, document.get());
        return paste.Import(&owner, map, a);
    });
    Check(map, owner, [&] {
        plx::PlxMapDragImport drop;
        plx::platform::Pasteboard dragged = offered;
        if (throughMime) {
            std::unique_ptr<QMimeData> mime = plx::platform::PasteboardMirror::ToMimeData(offered);
            dragged = plx::platform::PasteboardMirror::FromMimeData(*mime);
        }
        drop.Dragging(std::move(dragged), plx::SPoint(64, 32), plx::platform::DragOperation::Copy);
        return drop.Import(&owner, map, nullptr);
    });

    owner.undo.RemoveAllActions();
    document.reset();
    plx::platform::MainQueue::Get().RunUntilIdle();
    ClearScratch();
    return 0;
}
