// Links plx_gui
// Arbitrary bytes as the book-data service's reply for a note, and as the cover's bytes, through
// the book panel (no services are set: nothing is sent). The first byte says which of `Authors`
// and `Publisher` the note already holds. Beyond not crashing: what the note held is kept, the
// number is never changed, and nothing is left fetching.

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInterface.h"
#include "FuzzNote.h"
#include "inspectors/PlxBookInfoController.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace {

class Host : public plx::InfoHost {
public:
    Host(plx::Node* note, plx::Hypertext* document) : note_(note), document_(document) {}
    plx::Node* GetNode() const override { return note_; }
    plx::Hypertext* GetHypertext() const override { return document_; }
    plx::platform::UndoManager* UndoManager() const override { return nullptr; }
    void Close() override {}
    void Select(plx::Node*) override {}

private:
    plx::Node* note_;
    plx::Hypertext* document_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    bool const hasAuthors = data[0] & 1;
    bool const hasPublisher = data[0] & 2;
    std::string const reply(reinterpret_cast<const char*>(data + 1), size - 1);
    // One note and one panel for the whole run: making a document costs far more than a reply.
    static plx::Node* const target = plx::fuzz::SharedNote();
    static Host host(target, target->GetHypertext());
    static plx::PlxBookInfoController* const panel =
        new plx::PlxBookInfoController(&host, nullptr, {});
    plx::NodeFacade note(target);
    std::string const isbn = "0-306-40615-2";
    note.Set("ISBN", isbn);
    note.Set("Authors", hasAuthors ? "Kept Author" : "");
    note.Set("Publisher", hasPublisher ? "Kept Publisher" : "");
    panel->Update();
    panel->ShowISBNInfo(reply);
    panel->ShowBookCover(reply);
    if (panel->BookDataRequests() != 0 || panel->CoverRequests() != 0) __builtin_trap();
    if (note.GetString("ISBN") != isbn) __builtin_trap();
    if (hasAuthors && note.GetString("Authors") != "Kept Author") __builtin_trap();
    if (hasPublisher && note.GetString("Publisher") != "Kept Publisher") __builtin_trap();
    if (plx::InfoPaneFetch::InFlight() != 0) __builtin_trap();
    return 0;
}
