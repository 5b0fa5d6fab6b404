#include "attributes/ActionLanguageStandIn.h"

#include <cctype>
#include <memory>
#include <mutex>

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

std::string Action::Evaluate(Node const* note, std::string const& expression, MatchList&,
                             bool caseSensitive) {
    try {
        std::unique_ptr<AAValue> value(Parse(expression, caseSensitive));
        if (value) return value->Value(note);
    } catch (...) {
        // Reported as the syntax error below.
    }
    return "syntax error: " + expression;
}

void Action::Do(Node* note, MatchList& matches, std::string const& text) {
    std::unique_ptr<Action> action;
    try {
        action.reset(Create(text));
    } catch (...) {
        return;
    }
    if (action) action->Apply(note, matches);
}

LogicalResult::LogicalResult(std::string const& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    false_ = lower.empty() || lower == "false" || lower == "0";
}

AAValue::~AAValue() = default;

namespace {

std::mutex& ReportLock() {
    static std::mutex lock;
    return lock;
}

std::vector<HypertextError::Report>& ReportList() {
    static std::vector<HypertextError::Report> reports;
    return reports;
}

}  // namespace

void HypertextError::AddAutofetchError(void const* document, std::string const& error,
                                       Node const* note, std::string const& url) {
    std::lock_guard<std::mutex> hold(ReportLock());
    ReportList().push_back({document, error, note, url});
}

std::vector<HypertextError::Report> HypertextError::Reports() {
    std::lock_guard<std::mutex> hold(ReportLock());
    return ReportList();
}

void HypertextError::Clear() {
    std::lock_guard<std::mutex> hold(ReportLock());
    ReportList().clear();
}

void ActionLanguageStandIn::Install(Compiler compiler, ExpressionParser parser) {
    InstalledCompiler() = std::move(compiler);
    InstalledParser() = std::move(parser);
}

}  // namespace plx
