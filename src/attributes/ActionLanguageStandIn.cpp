#include "attributes/ActionLanguageStandIn.h"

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

bool ActionLanguageStandIn::Compile(std::string const& text, std::unique_ptr<Action>& out) {
    auto const& compile = InstalledCompiler();
    if (!compile) return false;
    out.reset(compile(text));
    return true;
}

bool ActionLanguageStandIn::ParseInstalled(std::string const& text, std::unique_ptr<AAValue>& out) {
    auto const& parse = InstalledParser();
    if (!parse) return false;
    out.reset(parse(text));
    return true;
}

}  // namespace plx
