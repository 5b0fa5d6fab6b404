// Arbitrary text parsed as an expression and evaluated for a note of a small fixture document,
// with a fixed time zone, locale and "now". The note holds a value of every attribute type, so
// that functions meet dates, colours, lists, intervals and the rest. The document is one the user
// has not allowed: every shell command it asks for is refused, and no process is started for it.
// The first byte chooses the case flag and whether the text is also assigned; what may happen is
// a value, an invalid node or no tree: never a crash, a hang or an overflowing stack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSettings.h"
#include "FuzzWorld.h"
#include "action/AAValue.h"
#include "action/Action.h"
#include "action/AgentActionExpressionParser.h"
#include "action/AttributeToken.h"
#include "action/MatchList.h"
#include "document/Colors.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Process.h"

namespace {

struct Fixture {
    std::unique_ptr<plx::Hypertext> doc = std::make_unique<plx::Hypertext>();
    plx::Node* note = nullptr;
    plx::Node* scratch = nullptr;

    Fixture() {
        // Expressions that call outside tools (tr) start no process: they print nothing.
        plx::platform::Process::Install([](plx::platform::ProcessRequest const&) {
            plx::platform::ProcessResult result;
            result.ending = plx::platform::ProcessResult::Ending::kExited;
            return result;
        });
        plx::Node* root = doc->GetRoot();
        plx::Node* folder = plx::Node::Create("Projects", root, nullptr, 0, 0, false);
        note = plx::Node::Create("apple pie", folder, nullptr, 0, 0, false);
        plx::Node::Create("banana", folder, note, 3, 0, false);
        scratch = plx::Node::Create("scratch", root, folder, 6, 0, false);
        note->Set("Color", "red");
        note->SetSet("Tags", "sweet;baked");
        note->SetTime("StartDate", plx::STime(3L, 5L, 2024L, 9L, 30L, 0L));
        note->Set("Width", "4.5");
        note->Set("Checked", "true");
        // One value of each attribute type.
        doc->GetColorTable()->Add("brand", plx::PColor::FromRGB(0x20, 0x40, 0x80), false);
        note->Set("MyString", "May 1;2016-05-01");
        note->Set("MyNumber", "-1234.5678");
        note->SetTime("MyDate", plx::STime(2L, 29L, 2024L, 23L, 59L, 30L));
        note->SetSet("MySet", "b;a;c");
        note->Set("MyList", "x;;y;x");
        note->Set("MyColor", "brand darker");
        note->Set("MyBoolean", "true");
        note->Set("MyInterval", "2 days 03:04:05");
        note->Set("File", "/tmp/none.txt");
        note->Set("AgentAction", "$MyNumber=$MyNumber+1");
        note->Set("URL", "http://example.com/a?b=c");
        note->Set("CaptionFont", "Helvetica");
        note->Set("Alias", "7");
    }
};

// Every question a node can be asked, for the whole tree, without recursion.
void Exercise(plx::AAValue* tree, plx::Node* note) {
    plx::MatchList context;
    context.Bind("v", "1", 2);
    (void)tree->Value(note, context);
    (void)tree->GetDouble(note, context);
    (void)tree->GetNum(note, context);
    (void)tree->GetDate(note, context);
    (void)tree->ResultType(note, context);
    (void)tree->IsValid(note);
    (void)tree->Error();
    (void)tree->SingleArgument();
    size_t walked = 0;
    for (plx::AAValue* item = tree; item && walked < 1000; item = item->GetNextArgument(), ++walked)
        (void)item->Token();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // An untrusted document: shell commands are refused and start nothing.
    plx::fuzz::StartLogic("Europe/Berlin");
    plx::fuzz::TheWorld<Fixture>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint8_t const flags = data[0];
    std::string const text(reinterpret_cast<const char*>(data + 1), size - 1);
    Fixture& fixture = plx::fuzz::TheWorld<Fixture>();
    plx::Node* note = fixture.note;

    std::unique_ptr<plx::AAValue> tree =
        plx::AgentActionExpressionParser::Parse(text, (flags & 1) != 0);
    if (tree) {
        Exercise(tree.get(), note);
        if (flags & 2) {
            plx::MatchList context;
            (void)tree->DoAssign(fixture.scratch, note, plx::AttributeToken("$Badge"), context);
            (void)tree->DoAssign(fixture.scratch, note, plx::AttributeToken("Tags"), context);
        }
    }
    (void)plx::Action::Evaluate(note, text);
    (void)plx::Action::Evaluate(nullptr, text);
    // Values replaced by the assignments are freed on the main queue, as in the program.
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
