#include "document/XMLWriter.h"

#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "document/XMLItem.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

enum class Context { kContent, kContentKeepQuotes, kAttribute };

// The replacement for one ASCII byte, "" to drop it, or nullptr to copy it.
const char* AsciiReplacement(unsigned char c, Context context) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\'':
            return "&apos;";
        case '"':
            return context == Context::kContentKeepQuotes ? nullptr : "&quot;";
        // A parser turns a bare carriage return into a line feed, and tabs and line feeds in
        // attribute values into blanks; references keep them as they were.
        case '\r':
            return "&#13;";
        case '\t':
            return context == Context::kAttribute ? "&#9;" : nullptr;
        case '\n':
            return context == Context::kAttribute ? "&#10;" : nullptr;
        default:
            return c < 0x20 ? "" : nullptr;
    }
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Hands `emit` the escaped text in runs: stretches of the text that need nothing, and the
// replacements between them.
template <class Emit>
void EscapeRuns(std::string_view text, Context context, Emit const& emit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = int64_t(text.size());
    int64_t copied = 0;  // bytes before this index have been emitted
    auto replace = [&](int64_t from, int64_t to, std::string_view with) {
        emit(text.substr(size_t(copied), size_t(from - copied)));
        emit(with);
        copied = to;
    };
    for (int64_t i = 0; i < length;) {
        int64_t start = i;
        if (bytes[i] < 0x80) {
            if (const char* with = AsciiReplacement(bytes[i], context)) replace(start, i + 1, with);
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            replace(start, i, kReplacementCharacter);
        else if (c == 0xFFFE || c == 0xFFFF)  // not characters in XML
            replace(start, i, "");
    }
    emit(text.substr(size_t(copied)));
}

std::string Escape(std::string_view text, Context context) {
    std::string out;
    out.reserve(text.size());
    EscapeRuns(text, context, [&out](std::string_view run) { out.append(run); });
    return out;
}

}  // namespace

XMLWriter::XMLWriter() : owned_(std::make_unique<std::ostringstream>()), stream_(owned_.get()) {}

XMLWriter::XMLWriter(std::ostringstream& stream) : stream_(&stream) {}

XMLWriter::~XMLWriter() = default;

void XMLWriter::Using(std::ostringstream& stream) {
    owned_.reset();
    stream_ = &stream;
}

void XMLWriter::XMLHeader() {
    *stream_ << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" << kLineEnd;
}

void XMLWriter::Open(std::ostream& out, std::string_view name) {
    out << '<' << name << ' ';
    openTag_.assign(name);
}

void XMLWriter::EndTag(std::ostream& out, bool inlineText) {
    out << '>';
    if (!inlineText) out << kLineEnd;
    openTag_.clear();
}

void XMLWriter::Close(std::ostream& out, std::string_view name) {
    out << "</" << name << '>' << kLineEnd;
}

void XMLWriter::Close(std::ostream& out) {
    out << " />" << kLineEnd;
    openTag_.clear();
}

void XMLWriter::Put(std::string_view text) {
    if (stream_) *stream_ << text;
}

void XMLWriter::Put(std::ostream& out, std::string_view name, std::string_view value) {
    out << name << "=\"";
    // Straight into the stream: most values need no escaping and are written as they stand.
    EscapeRuns(value, Context::kAttribute, [&out](std::string_view run) {
        if (!run.empty()) out.write(run.data(), std::streamsize(run.size()));
    });
    out << "\" ";
}

void XMLWriter::Put(std::ostream& out, std::string_view name, int32_t number) {
    out << name << "=\"" << number_text::FormatInt(number) << "\" ";
}

void XMLWriter::PutUnsigned(std::ostream& out, std::string_view name, uint32_t number) {
    out << name << "=\"" << number_text::FormatUnsigned(number) << "\" ";
}

void XMLWriter::PutDouble(std::ostream& out, std::string_view name, double number) {
    out << name << "=\"" << DoubleText(number) << "\" ";
}

void XMLWriter::PutBoolean(std::ostream& out, std::string_view name, bool flag) {
    out << name << "=\"" << (flag ? '1' : '0') << "\" ";
}

void XMLWriter::PutRect(std::ostream& out, std::string_view name, const SRect& rect) {
    Put(out, name, rect.ToString());
}

void XMLWriter::Put(std::ostream& out, std::string_view name, const RGBColor& colour) {
    out << name << "=\"" << PColor::ToString(colour) << "\" ";
}

void XMLWriter::Write(const XMLItem& top) {
    // Without recursion: a deep tree must not exhaust the stack. Each entry is an item to open,
    // or (closing set) the end tag of one whose children have been written.
    struct Step {
        const XMLItem* item;
        bool closing;
    };
    std::vector<Step> pending{{&top, false}};
    while (!pending.empty()) {
        Step step = pending.back();
        pending.pop_back();
        const XMLItem& item = *step.item;
        if (step.closing) {
            Close(item.Kind());
            continue;
        }
        Open(item.Kind());
        for (const auto& [name, value] : item.Attributes())
            if (name.find('*') == std::string::npos) Put(name, value);
        if (item.ChildCount() > 0) {
            EndTag(false);
            pending.push_back({&item, true});
            const auto& children = item.Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.push_back({*it, false});
            continue;
        }
        // Decided on the escaped text: text of dropped characters only makes an empty element.
        std::string text = ToXML(item.Text());
        if (!text.empty()) {
            EndTag(true);
            *stream_ << text;
            Close(item.Kind());
        } else {
            Close();
        }
    }
}

std::string XMLWriter::ToXML(std::string_view text, bool keepDoubleQuotes) {
    return Escape(text, keepDoubleQuotes ? Context::kContentKeepQuotes : Context::kContent);
}

std::string XMLWriter::ToXMLAttribute(std::string_view text) {
    return Escape(text, Context::kAttribute);
}

std::string XMLWriter::DoubleText(double number) {
    if (std::isnan(number)) return "nan";
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace plx
