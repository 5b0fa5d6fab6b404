// Arbitrary text taken as a path expression from notes of a small fixture document (a first byte
// below 0x20 chooses the variant, so seeds are plain text): every way of
// following it (the full form with a binding, the plain form for outside text, lists, the name
// walks), and now and then making the notes it names in a fresh document. What may happen is a
// note, a list or nothing: never a crash, a hang or an overflowing stack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSettings.h"
#include "FuzzWorld.h"
#include "action/MatchList.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeVector.h"
#include "platform/core/MainQueue.h"

namespace {

struct Document {
    std::unique_ptr<plx::Hypertext> doc = std::make_unique<plx::Hypertext>();
    plx::Node* deep = nullptr;

    Document() {
        plx::Node* root = doc->GetRoot();
        plx::Node* inbox = plx::Node::Create("Inbox", root, nullptr, 0, 0, false);
        plx::Node* budget = plx::Node::Create("Budget (2024)", inbox, nullptr, 0, 0, false);
        plx::Node* today = plx::Node::Create("Today", inbox, budget, 2, 0, false);
        deep = plx::Node::Create("deep", today, nullptr, 0, 0, false);
        plx::Node::Create("Archive", root, inbox, 4, 0, false);
        plx::Node::Create("Today", root, nullptr, 6, 0, false);
        plx::Node* templates = plx::Node::Create("Templates", root, nullptr, 8, 0, false);
        templates->SetBoolean("IsPrototype", true);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::fuzz::StartLogic("Europe/Berlin");
    plx::fuzz::TheWorld<Document>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    uint8_t const flags = size > 0 && data[0] < 0x20 ? data[0] : 0;
    size_t const skip = size > 0 && data[0] < 0x20 ? 1 : 0;
    std::string const text(reinterpret_cast<const char*>(data + skip), size - skip);
    Document& document = plx::fuzz::TheWorld<Document>();
    plx::Node* from = (flags & 1) ? document.deep : document.doc->GetRoot();

    plx::MatchList matches;
    matches.Bind("here", "/Inbox/Today", 2);
    plx::HTPath path(text, (flags & 2) != 0);
    (void)path.Get(from, matches);
    (void)path.All(from, matches);
    (void)path.Walk(from);
    (void)path.Reach(from);
    (void)plx::HTPath::GetPlain(from, text);

    if ((flags & 0x1c) == 0x1c) {
        // Making notes changes the document: a fresh one each time keeps runs independent.
        Document fresh;
        plx::Node* start = (flags & 1) ? fresh.deep : fresh.doc->GetRoot();
        (void)plx::HTPath(text).Create(start);
    }
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
