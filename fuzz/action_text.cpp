// Arbitrary action text compiled and applied to a note of a small fixture document, made afresh
// for every input, with a fixed time zone, locale and "now". The first byte chooses the note the
// action runs on and whether it runs with an adornment in its context; what may happen is any
// change to the fixture's notes: never a crash, a hang or an overflowing stack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSettings.h"
#include "action/AAToken.h"
#include "action/Action.h"
#include "action/AgentActionParser.h"
#include "action/MatchList.h"
#include "attributes/Value.h"
#include "model/Adornment.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace {

struct ActionFixture {
    std::unique_ptr<plx::Hypertext> doc = std::make_unique<plx::Hypertext>();
    plx::Node* notes[4] = {};
    plx::Node* adornment = nullptr;

    ActionFixture() {
        plx::Node* root = doc->GetRoot();
        plx::Node* folder = plx::Node::Create("Projects", root, nullptr, 0, 0, false);
        plx::Node* apple = plx::Node::Create("apple pie", folder, nullptr, 0, 0, false);
        plx::Node* banana = plx::Node::Create("banana", folder, apple, 3, 0, false);
        plx::Node* scratch = plx::Node::Create("scratch", root, folder, 6, 0, false);
        adornment = plx::Adornment::Create(folder, banana, 0, 0, false);
        notes[0] = apple;
        notes[1] = banana;
        notes[2] = folder;
        notes[3] = scratch;
        apple->Set("Color", "red");
        apple->SetSet("Tags", "sweet;baked");
        apple->SetTime("StartDate", plx::STime(3L, 5L, 2024L, 9L, 30L, 0L));
        apple->Set("Width", "4.5");
        apple->Set("Checked", "true");
        banana->Set("MyList", "a;b;a");
        folder->Set("Rule", "$Badge = \"rule\"");
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return plx::fuzz::StartLogic("Europe/Berlin");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint8_t const flags = data[0];
    std::string const text(reinterpret_cast<const char*>(data + 1), size - 1);
    {
        ActionFixture fixture;
        plx::Node* note = fixture.notes[flags & 3];
        std::shared_ptr<plx::Action> action = plx::Action::Create(text);
        (void)action->IsValid(note);
        plx::MatchList context;
        if (flags & 4) context.CurrentAdornment(fixture.adornment);
        action->Apply(note, context);
        action->Apply(nullptr, context);
        (void)plx::AgentActionParser::Parse(text);
        (void)plx::Action::OperatorsStartingWith(text);
        (void)plx::Action::DotOperatorsStartingWith(text);
    }
    // Values replaced by the assignments are freed on the main queue, and discarded compiled
    // actions in batches, as in the program.
    plx::platform::MainQueue::Get().RunUntilIdle();
    plx::Value::RecycleActions();
    return 0;
}
