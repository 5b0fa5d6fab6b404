#include "document/Macro.h"

#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

bool IsEscapable(char c) { return c == '"' || c == '$' || c == '\'' || c == '\\'; }

// Missing arguments up to this number vanish; higher ones stay as written, since a text that
// mentions $6 or more is more likely a price than a forgotten argument.
constexpr int kLastDroppedArgument = 5;

}  // namespace

Macro::Macro(std::string const& text) : text_(text) {}

Macro::~Macro() = default;

std::string Macro::Do(ArgList const& args) const {
    std::string const& t = text_;
    size_t const n = t.size();
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        char const c = t[i];
        if (c == '\\') {
            if (i + 1 < n && IsEscapable(t[i + 1])) {
                out += t[i + 1];
                i += 2;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (c != '$') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= n) {
            out += c;
            ++i;
            continue;
        }
        if (!ascii::IsDigit(t[i + 1])) {
            // Both are copied, so "$$1" keeps its second dollar sign as text.
            out += c;
            out += t[i + 1];
            i += 2;
            continue;
        }
        int number = t[i + 1] - '0';
        size_t next = i + 2;
        if (next < n && ascii::IsDigit(t[next])) {
            number = number * 10 + (t[next] - '0');
            ++next;
        }
        if (number < args.size()) {
            out += Parser::TrimQuotes(args.at(number));
        } else if (number > kLastDroppedArgument || (next < n && t[next] == '.')) {
            out += '$';
            out += number_text::FormatInt(number);
        }
        i = next;
    }
    return out;
}

}  // namespace plx
