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

bool MatchList::HasBinding(std::string const& name) const { return bindings_.count(name) != 0; }

std::string MatchList::Lookup(std::string const& name) const {
    auto found = bindings_.find(name);
    return found == bindings_.end() ? std::string() : found->second;
}

void MatchList::Bind(std::string const& name, std::string const& value) { bindings_[name] = value; }

Action::~Action() = default;

void Action::Apply(Node*, MatchList&) {}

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
