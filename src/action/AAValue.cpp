/*
 * Gives expression nodes their shared behaviour. A derived class supplies Value, and the number,
 * truth, date and text readings here are made from that text unless overridden. Nodes own the next
 * one on their chain and are freed through Dispose. DoAssign evaluates a node and stores the text
 * in a facet, a set attribute, a binding or a plain attribute. The number readers at the end take
 * the leading part they understand and give 0 when there is none, so malformed text does not raise
 * an error.
 */
#include "action/AAValue.h"

#include <charconv>
#include <climits>
#include <limits>
#include <vector>

#include "action/AABinaryOperator.h"
#include "action/AttributeToken.h"
#include "action/ExpressionToken.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "attributes/AttributeInfo.h"
#include "graphics/PColor.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"

namespace plx {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The index of the first character that is not blank, or the size of the text when all are.
size_t SkipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// The date components a facet changes, and the colour channels.
using DateChange = STime (STime::*)(int) const;

// Pairs a facet name with the STime method that returns a date with that one component changed, so
// SetFacet needs one loop instead of six branches.
struct DateFacet {
    char const* name;
    DateChange change;
};

constexpr DateFacet kDateFacets[] = {
    {"year", &STime::ForYear}, {"month", &STime::ForMonth},   {"day", &STime::ForDay},
    {"hour", &STime::ForHour}, {"minute", &STime::ForMinute}, {"second", &STime::ForSecond},
};

}  // namespace

// --- The date cache ---

AAValue::DateCache::DateCache() : expires_(STime::Never()), date_(STime::Never()) {}

AAValue::DateCache::DateCache(STime const& date) : DateCache() { Set(date); }

void AAValue::DateCache::Set(STime const& date) {
    valid_ = true;
    // The lifetime counts from the moment of storing, not from the date stored.
    expires_ = STime::Now().Add("5 minutes");
    date_ = date;
}

bool AAValue::DateCache::IsCached() {
    if (!valid_) return false;
    if (STime::Now() > expires_) {
        // Once expired, the entry stays invalid until the next Set, and later calls return without
        // reading the clock.
        valid_ = false;
        return false;
    }
    return true;
}

// --- Nodes ---

AAValue::AAValue(std::string token) : token_(std::move(token)) {}

AAValue::AAValue(ExpressionToken const& token) : AAValue(token.AsString()) {}

AAValue::~AAValue() { Dispose(std::move(next_)); }

// Frees a node without recursion along its chain. For a chain a, b, c, destroying a calls Dispose
// for b, which only queues it; the loop then destroys b, which queues c. The stack depth stays the
// same however long the chain is, where plain nested destructors would go one level deeper per
// node.
void AAValue::Dispose(std::unique_ptr<AAValue> node) {
    // The outermost call frees nodes from a list; nested destructors only add to it.
    thread_local std::vector<std::unique_ptr<AAValue>>* pending = nullptr;
    if (!node) return;
    if (pending) {
        pending->push_back(std::move(node));
        return;
    }
    std::vector<std::unique_ptr<AAValue>> list;
    pending = &list;
    list.push_back(std::move(node));
    while (!list.empty()) {
        // The node leaves the list before it is destroyed, because its destructor may push onto
        // the same list and move its storage.
        std::unique_ptr<AAValue> last = std::move(list.back());
        list.pop_back();
        last.reset();
    }
    // The list is about to go out of scope; clearing the pointer makes the next outer call start
    // its own.
    pending = nullptr;
}

std::string AAValue::Value(Node*, MatchList&) { return {}; }

double AAValue::GetDouble(Node* note, MatchList& context) {
    std::string const value = Value(note, context);
    if (value.empty()) return 0.0;
    // The true text has no digits for ReadDouble to find, so it is mapped to 1 first.
    if (value == kTrue) return 1.0;
    return ReadDouble(value);
}

double AAValue::AsOperandNumber(Node* note, MatchList& context) {
    return AABinaryOperator::OperandNumber(Value(note, context));
}

bool AAValue::AsTruth(Node* note, MatchList& context) {
    return LogicalResult(Value(note, context)).IsTrue();
}

// The view points into scratch, so it holds only as long as the caller keeps that string alive and
// unchanged.
std::string_view AAValue::TextFor(Node* note, MatchList& context, std::string& scratch) {
    scratch = Value(note, context);
    return scratch;
}

bool AAValue::IsValid(Node const*) const { return true; }

std::string AAValue::Error() const { return error_; }

int AAValue::GetNum(Node* note, MatchList& context) { return NumberFor(Value(note, context)); }

STime AAValue::GetDate(Node* note, MatchList& context) { return STime::For(Value(note, context)); }

int AAValue::ResultType(Node*, MatchList&) const { return kNoType; }

int AAValue::Priority() const { return kDefaultPriority; }

// A plain node is its own left and right operand. Code that descends through Left or Right must
// stop when a node returns itself, or it would not end.
AAValue* AAValue::Left() const { return const_cast<AAValue*>(this); }

AAValue* AAValue::Right() const { return const_cast<AAValue*>(this); }

// With no operand slot of its own, a plain node puts a left operand on its chain, replacing what
// followed.
void AAValue::SetLeft(std::unique_ptr<AAValue> node) { SetNext(std::move(node)); }

// The node is owned by this call and has no place to go, so it is freed.
void AAValue::SetRight(std::unique_ptr<AAValue> node) { Dispose(std::move(node)); }

// Null although Right returns this node: a node cannot hand over ownership of itself.
std::unique_ptr<AAValue> AAValue::TakeRight() { return nullptr; }

void AAValue::SetNext(std::unique_ptr<AAValue> node) {
    // The new node is linked before the old chain is freed, so next_ never points at something
    // being destroyed.
    std::unique_ptr<AAValue> old = std::move(next_);
    next_ = std::move(node);
    Dispose(std::move(old));
}

std::string AAValue::Token() const { return token_; }

AAValue* AAValue::GetArgument() const { return nullptr; }

AAValue* AAValue::GetNextArgument() const { return next_.get(); }

bool AAValue::SingleArgument() const {
    AAValue const* argument = GetArgument();
    return argument && !argument->GetNextArgument();
}

bool AAValue::IsNumeric(std::string const& text) const { return TextIsNumeric(text); }

// Checks the form only, so "", "-" and "." pass, while "+3" and "1e5" do not.
bool AAValue::TextIsNumeric(std::string_view text) {
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (IsDigit(c)) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == '-' && i == 0) continue;
        return false;
    }
    return true;
}

int AAValue::NumberFor(std::string const& text) const {
    if (text.empty()) return 0;
    // The mark must be the very first character: "#ff" gives 255, but " #ff" goes to ReadInt and
    // gives 0.
    if (text[0] == '#') return ReadHex(std::string_view(text).substr(1));
    return ReadInt(text);
}

// --- Assignment ---

std::string AAValue::DoAssign(Node* target, Node* source, AttributeToken const& token,
                              MatchList& context) {
    std::string const name = token.Name();
    std::string const value = Value(source, context);
    // The targets are tried in a fixed order: facet, set attribute, binding, plain attribute. The
    // first that applies takes the value and the others stay untouched.
    if (!token.Facet().empty()) return SetFacet(target, token, value);
    if (target && AttributeInfo(target).IsSetAttribute(name)) {
        target->SetSet(name, value);
        // Returns what the note now holds, which may differ from the value given to SetSet.
        return target->GetString(name);
    }
    if (context.HasBinding(name)) {
        context.Bind(name, value, kNoType);
        return value;
    }
    // Without a target nothing is stored, but the value is still returned.
    if (target) target->Set(name, value);
    return value;
}

std::string AAValue::SetFacet(Node* target, AttributeToken const& token, std::string const& value) {
    if (!target) return {};
    std::string const name = token.Name();
    std::string const facet = token.Facet();
    int const n = NumberFor(value);
    for (DateFacet const& date : kDateFacets) {
        if (facet != date.name) continue;
        // Reads the stored date, changes one component through the method pointer and writes the
        // whole date back, so assigning 5 to month passes 5 to ForMonth.
        target->SetTime(name, (target->GetDate(name).*date.change)(n));
        return target->GetString(name);
    }
    bool const channel = facet == "red" || facet == "green" || facet == "blue";
    bool const hsv = facet == "hue" || facet == "saturation" || facet == "brightness";
    // A facet that is neither a date component nor a colour part changes nothing and gives the
    // empty text.
    if (!channel && !hsv) return {};
    PColor color = HypertextFacade(target).TranslateColor(target->GetString(name));
    if (channel) {
        // Multiplying by 257 spreads 0 to 255 evenly over 0 to 65535: 255 becomes 65535 and 128
        // becomes 32896.
        unsigned const scaled = static_cast<unsigned>(n) * 257u;
        unsigned red = color.Red(), green = color.Green(), blue = color.Blue();
        (facet == "red" ? red : facet == "green" ? green : blue) = scaled;
        color = PColor(red, green, blue);
    } else {
        double hue = 0, saturation = 0, brightness = 0;
        // All three parts are read first, so the two that are not assigned go back into the new
        // colour as they were.
        color.ToHSV(hue, saturation, brightness);
        (facet == "hue" ? hue : facet == "saturation" ? saturation : brightness) = n;
        color = PColor::HSV(hue, saturation, brightness);
    }
    target->Set(name, color.AsString());
    return target->GetString(name);
}

// --- Reading numbers ---

double AAValue::ReadDouble(std::string_view text) {
    size_t i = SkipBlanks(text);
    size_t const start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // A lone sign or point, or text that starts with a letter, ends here as 0.
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent counts only when a digit follows: "2e3" is 2000, while "2em" is read as 2
        // and the rest ignored.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    std::string_view number = text.substr(start, i - start);
    // std::from_chars accepts a minus sign but not a leading plus.
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    double result = 0.0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Stream extraction gives the largest finite number, or zero for underflow.
        bool const negative = number[0] == '-';
        // The same error code reports overflow and underflow, so the exponent's sign is used to
        // tell them apart: "1e-999" gives 0 and "1e999" the largest double.
        bool const tiny = number.find("e-") != std::string_view::npos ||
                          number.find("E-") != std::string_view::npos;
        if (tiny) return 0.0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return error == std::errc() ? result : 0.0;
}

int AAValue::ReadInt(std::string_view text) {
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    while (i < text.size() && IsDigit(text[i])) {
        any = true;
        // Digits are dropped once value passes LLONG_MAX / 100, which keeps the multiplication
        // from overflowing. By then value is far beyond the int range, so the limits below still
        // give the right end.
        if (value <= LLONG_MAX / 100) value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (!any) return 0;
    if (negative) value = -value;
    // Out-of-range numbers stop at the nearest limit: "99999999999" gives INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int AAValue::ReadHex(std::string_view text) {
    size_t i = SkipBlanks(text);
    unsigned long long value = 0;
    while (i < text.size() && IsHexDigit(text[i])) {
        char const c = text[i++];
        // Setting bit 0x20 turns an upper-case letter into lower case: 'F' becomes 'f', 5 past
        // 'a', so the digit is 15.
        unsigned const digit = IsDigit(c) ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        value = value * 16 + digit;
        // Holding value at UINT_MAX after each digit leaves room for the next multiplication by
        // 16, however long the text is.
        if (value > UINT_MAX) value = UINT_MAX;
    }
    // Values above INT_MAX keep their bits and turn negative: "ffffffff" gives -1.
    return static_cast<int>(static_cast<unsigned>(value));
}

}  // namespace plx
