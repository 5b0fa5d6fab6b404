#include "attributes/ActionLanguageStandIn.h"

namespace plx {
namespace {

ActionLanguageStandIn::Compiler& InstalledCompiler() {
    static ActionLanguageStandIn::Compiler compiler;
    return compiler;
}

ActionLanguageStandIn::ExpressionParser& InstalledParser() {
    static ActionLanguageStandIn::ExpressionParser parser;
    return parser;
}

}  // namespace

Action::~Action() = default;

Action* Action::Create(std::string const& text) {
    auto const& compile = InstalledCompiler();
    return compile ? compile(text) : nullptr;
}

AAValue* Action::Parse(std::string const& text, bool) {
    auto const& parse = InstalledParser();
    return parse ? parse(text) : nullptr;
}

AAValue::~AAValue() = default;

void ActionLanguageStandIn::Install(Compiler compiler, ExpressionParser parser) {
    InstalledCompiler() = std::move(compiler);
    InstalledParser() = std::move(parser);
}

}  // namespace plx
