#include "attributes/NoteModelStandIn.h"

namespace plx {
namespace {

NoteModelStandIn::ColorTranslator& InstalledTranslator() {
    static NoteModelStandIn::ColorTranslator translator;
    return translator;
}

}  // namespace

Transformer::~Transformer() = default;

std::string Transformer::operator()(std::string const& text) const { return text; }

PColor NoteModelStandIn::TranslateColorName(Hypertext* document, std::string const& name) {
    auto const& translate = InstalledTranslator();
    return translate ? translate(document, name) : PColor::Black();
}

void NoteModelStandIn::InstallColorTranslator(ColorTranslator translator) {
    InstalledTranslator() = std::move(translator);
}

}  // namespace plx
