/*
 * Passes both questions on to replaceable functions, one slot for each, which Install overwrites
 * together.
 */
#include "model/LinkChoice.h"

#include <utility>

namespace plx {

namespace {

// Built empty at the first call, so it is ready whenever Install runs.
LinkChoice::TextChooser& InstalledText() {
    static LinkChoice::TextChooser chooser;
    return chooser;
}

LinkChoice::PlainChooser& InstalledPlain() {
    static LinkChoice::PlainChooser chooser;
    return chooser;
}

}  // namespace

void LinkChoice::Install(TextChooser text, PlainChooser plain) {
    InstalledText() = std::move(text);
    InstalledPlain() = std::move(plain);
}

Link* LinkChoice::ShortestTextLinkAt(Node const* note, long offset, std::string const& word) {
    // Tested first because calling an empty std::function throws std::bad_function_call.
    auto const& choose = InstalledText();
    return choose ? choose(note, offset, word) : nullptr;
}

Link* LinkChoice::FirstBasicLink(Node const* note, std::string const& word) {
    auto const& choose = InstalledPlain();
    return choose ? choose(note, word) : nullptr;
}

}  // namespace plx
