// Arbitrary bytes as a note's text, name and string-valued user attribute (split at the first two
// bytes' positions), indexed; then the document's index, Get, common words, similar notes, a stop
// list read from the bytes, SkipMarkup over them, and the bytes as a book number. Beyond not
// crashing: every counted word is at least three bytes long and holds no blank and no ASCII
// digit; a book number's forms are empty or of their length.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "attributes/AttributeType.h"
#include "foundation/ISBN.h"
#include "model/Hypertext.h"
#include "model/Lynx.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "model/WordList.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace {

struct Fixture {
    std::unique_ptr<plx::Hypertext> document = std::make_unique<plx::Hypertext>();
    plx::Node* note = nullptr;
    plx::Node* other = nullptr;
    Fixture() {
        plx::NodeMaker(document.get()).MakeAttribute("Mood", "User", true, plx::AttributeType::kString);
        note = plx::Node::Create("Note", document->GetRoot(), nullptr, 0, 0, false);
        other = plx::Node::Create("Other", document->GetRoot(), note, 0, 0, false);
        plx::NodeText(other).SetText("other words of another note, some shared");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void CheckWords(plx::Lynx const& index) {
    for (auto const& [word, count] : index) {
        if (word.size() < 3) __builtin_trap();
        for (char c : word)
            if (c == ' ' || (c >= '0' && c <= '9')) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::platform::Log::SetSink([](plx::platform::Log::Level, std::string const&) {});
    Shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const bytes(reinterpret_cast<const char*>(data), size);
    size_t const first = size > 0 ? data[0] % (size + 1) : 0;
    size_t const second = size > 1 ? first + data[1] % (size - first + 1) : first;
    Fixture& fixture = Shared();
    plx::Node* const note = fixture.note;
    plx::NodeText(note).SetText(bytes.substr(0, first));
    note->SetName(bytes.substr(first, second - first));
    note->Set("Mood", bytes.substr(second));
    plx::Lynx const& index = *note->GetLynx();
    CheckWords(index);
    fixture.document->PrepareLynx();
    CheckWords(*fixture.document->GetLynx());

    index.Get(bytes);
    index.CommonWords(10);
    plx::WordList stop;
    std::istringstream words(bytes);
    stop.FromStream(words);
    index.CommonWords(5, stop);
    index.CommonWordsAlphabetically(5, stop);
    index.MostSimilarTo(note, 5, false);
    index.MostSimilarTo(note, 5, true);
    plx::Lynx::MostSimilarTo(bytes, fixture.document.get(), 5);
    plx::Lynx section;
    section.ForSection(fixture.document->GetRoot());
    CheckWords(section);
    std::istringstream markup(bytes);
    while (markup) index.SkipMarkup(markup);
    std::istringstream blanks(bytes);
    blanks >> std::noskipws;
    index.SkipMarkup(blanks);

    plx::ISBN isbn(bytes);
    std::string const ten = isbn.isbn10();
    std::string const thirteen = isbn.isbn13();
    if (!ten.empty() && ten.size() != 10) __builtin_trap();
    if (!thirteen.empty() && thirteen.size() != 13) __builtin_trap();
    if (isbn.isValid() == ten.empty()) __builtin_trap();
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
