/*
 * Makes typed values from text and supplies the base class's fallback answers. Create with a type
 * code picks the maker for that type; codes without a case go on to the untyped Create, which
 * looks for a legacy tag before settling for a string value. Makers either adopt a new object or
 * clone one from SharedValues, and Retain and Delete move the count that both carry. The base
 * conversions build on one another, mainly on AsString and AsDouble, so overriding one of those in
 * a subclass changes several answers.
 */
#include "attributes/Value.h"

#include "attributes/ActionPool.h"
#include "attributes/AttributeType.h"
#include "attributes/ColorValue.h"
#include "attributes/DateValue.h"
#include "attributes/DoubleValue.h"
#include "attributes/FileValue.h"
#include "attributes/IntervalValue.h"
#include "attributes/LongValue.h"
#include "attributes/RectValue.h"
#include "attributes/StringValue.h"
#include "attributes/UnsignedValue.h"
#include "attributes/ValueNumbers.h"
#include "foundation/Parser.h"
#include "foundation/SetList.h"
#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"
#include "platform/core/Log.h"

#include <cmath>
#include <limits>
#include <typeinfo>

namespace plx {
namespace {

// The values every document shares. Made once, on first use from any thread, and never freed:
// each keeps the one reference the process holds.
struct SharedValues {
    // These are built with their constructors, not with makers such as ForBoolean: those call
    // Shared, which would re-enter the initialization of its own static.
    Value* const yes = new CountedBooleanValue(true);
    Value* const no = new CountedBooleanValue(false);
    Value* const one = new CountedLongValue(1);
    Value* const zero = new CountedLongValue(0);
    Value* const never = new DateValue(STime::Never());
    Value* const empty = new CountedStringValue(std::string());
    ActionPool* const actionPool = new ActionPool;
};

SharedValues const& Shared() {
    // The static is only a pointer, so no destructor runs at exit and borrowed shared values stay
    // valid while other statics are torn down.
    static SharedValues const* const shared = new SharedValues;
    return *shared;
}

// A number attribute's text: a double when it has a "." or an "e", a hexadecimal unsigned after
// "#", otherwise a whole number; thousands separators are dropped. What a double value writes
// must read back as that double: a whole number beyond 32 bits is a double (3e9 is written
// 3000000000), and so are "nan", "inf" and "-inf".
ValueRef NumberFromText(std::string const& text) {
    // Most numbers are short whole ones ("12", "-3"): at most nine digits fit 32 bits, so they
    // are read at once, to the value the general reading below would make of them.
    if (std::size_t const sign = !text.empty() && text[0] == '-' ? 1 : 0;
        text.size() > sign && text.size() - sign <= 9) {
        // Nine digits reach at most 999999999, so the sum cannot overflow. "-12" gives 12 and is
        // negated below; "12 km" stops at the blank, so at is short of the end and the general
        // reading takes over.
        int32_t magnitude = 0;
        std::size_t at = sign;
        for (; at < text.size() && ascii::IsDigit(text[at]); ++at)
            magnitude = magnitude * 10 + (text[at] - '0');
        if (at == text.size()) return Value::ForInt(sign ? -magnitude : magnitude);
    }
    if (text.find('.') != std::string::npos || text.find('e') != std::string::npos)
        return Value::ForDouble(value_numbers::ReadDouble(Parser::Strip(text, ',')));
    // What a double that is no finite number writes.
    if (text == "nan" || text == "inf" || text == "-inf")
        return Value::ForDouble(value_numbers::ReadDouble(text));
    if (!text.empty() && text[0] == '#')
        return Value::ForUnsigned(value_numbers::ReadHex(std::string_view(text).substr(1)));
    std::string const digits = Parser::Strip(text, ',');
    // Read as a double first to see whether 32 bits are enough: "3,000,000,000" loses its commas,
    // reads as 3e9 and becomes a double, while "2,147,483,647" still fits and becomes a whole
    // number.
    double const wide = value_numbers::ReadWideLong(digits);
    bool const beyond =
        wide > std::numeric_limits<int32_t>::max() || wide < std::numeric_limits<int32_t>::min();
    // A run of digits too long for a finite double falls through to ReadLong, which holds it at
    // the 32-bit limit.
    if (beyond && std::isfinite(wide)) return Value::ForDouble(wide);
    return Value::ForInt(value_numbers::ReadLong(digits));
}

}  // namespace

Value::Value() = default;

Value::~Value() { check_ = 0; }

// --- Makers ---

// Values are counted inside themselves: made with new, handed out through ValueRef::Adopt, freed by
// the last Delete.

ValueRef Value::Create(int type, std::string const& text) {
    switch (type) {
        case AttributeType::kColor:
            return ForColor(text);
        case AttributeType::kFile:
            return ForFile(text);
        case AttributeType::kAction:
            return ForAction(text);
        case AttributeType::kDate:
            return ForDate(text);
        case AttributeType::kInterval:
            return ForInterval(text);
        case AttributeType::kNumber:
            return NumberFromText(text);
        case AttributeType::kBoolean:
            return ForBoolean(StringValue::TextIsTrue(text));
        case AttributeType::kUnsigned:
            // The number is read here because ForUnsigned with a text expects a tagged form: it
            // would skip "12" as the tag and give 0.
            return ForUnsigned(value_numbers::ReadUnsigned(text));
        case AttributeType::kSet:
            // Parsing and joining again gives the set's text the form SetList writes, and the
            // result then takes the untyped path.
            return Create(SetList(text, ';').ToString(";"));
        default:
            return Create(text);
    }
}

ValueRef Value::Create(int type, UnicodeString const& text) {
    if (type == AttributeType::kFile) return ForFile(text);
    return Create(type, text.UTF8());
}

ValueRef Value::Create(std::string const& text) {
    // Every old form's tag begins with one of these capitals: most texts need no first word.
    static_assert(kRectangleTag[0] == 'R' && kDateTag[0] == 'D' && kColorTag[0] == 'C' &&
                  kDoubleTag[0] == 'D' && kIntegerTag[0] == 'L');
    std::size_t lead = 0;
    while (lead < text.size() && ascii::IsSpace(text[lead])) ++lead;
    // An empty or all-blank text also leaves here, before text[lead] could be read past the end.
    if (lead == text.size() || std::string_view("RDCL").find(text[lead]) == std::string_view::npos)
        return StringValue::CreateFor(text);
    // The tag must stand as a word of its own: "  Long[ 12 ]" gives "Long[" and a LongValue,
    // whereas "Long[12]" is one word, matches no tag and stays a string.
    std::string_view const word = FirstWord(text);
    if (word == kRectangleTag) return ValueRef::Adopt(new RectValue(text));
    // Goes through ForDate rather than straight to DateValue, so that a never time still answers
    // the shared object and a quoted expression is still recognised.
    if (word == kDateTag) return ForDate(text);
    if (word == kColorTag) return ValueRef::Adopt(new ColorValue(text));
    if (word == kDoubleTag) return ValueRef::Adopt(new DoubleValue(text));
    if (word == kIntegerTag) return ValueRef::Adopt(new LongValue(text));
    return StringValue::CreateFor(text);
}

// Skips the tag test of Create, so an action text that happens to begin with "Long[" is still kept
// as text.
ValueRef Value::ForAction(std::string const& text) { return StringValue::CreateFor(text); }

ValueRef Value::CloneNullValue() { return NullStringValue()->Clone(); }

ValueRef Value::ForBoolean(bool flag) { return (flag ? True() : False())->Clone(); }

ValueRef Value::ForInt(int number) {
    if (number == 1) return One()->Clone();
    if (number == 0) return Zero()->Clone();
    return ValueRef::Adopt(new LongValue(number));
}

ValueRef Value::ForInt(std::string const& text) {
    // Any tag OldTypeTag knows leads to LongValue's text constructor. Other text goes by its
    // leading integer: "12 km" gives 12, and "1" the shared one.
    if (OldTypeTag(text) != 0) return ValueRef::Adopt(new LongValue(text));
    return ForInt(value_numbers::ReadLong(text));
}

ValueRef Value::ForUnsigned(unsigned number) { return ValueRef::Adopt(new UnsignedValue(number)); }

ValueRef Value::ForUnsigned(std::string const& text) {
    return ValueRef::Adopt(new UnsignedValue(text));
}

ValueRef Value::ForDouble(double number) { return ValueRef::Adopt(new DoubleValue(number)); }

ValueRef Value::ForDouble(std::string const& text) {
    return ValueRef::Adopt(new DoubleValue(text));
}

ValueRef Value::ForDate(std::string const& text) {
    if (text.empty() || text == STime::never || text == "0") return Never()->Clone();
    if (size_t const first = text.find('"'); first != std::string::npos) {
        size_t const last = text.rfind('"');
        // With a single quote mark first and last coincide, and the expression runs to the end of
        // the text. For "today" in quotes, first is 0 and last is 6, so the five characters from
        // index 1 are taken.
        size_t const end = last > first ? last : text.size();
        return DateValue::ForExpression(text.substr(first + 1, end - first - 1));
    }
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        return DateValue::ForExpression(text.substr(1, text.size() - 2));
    return ForDate(STime::For(text));
}

ValueRef Value::ForDate(STime const& time) {
    if (time.IsNever()) return Never()->Clone();
    return ValueRef::Adopt(new DateValue(time));
}

ValueRef Value::ForDate(unsigned secondsSince1970) {
    // Because 0 means never, the first second of 1970 cannot be made through this overload.
    if (secondsSince1970 == 0) return Never()->Clone();
    return ValueRef::Adopt(new DateValue(double(secondsSince1970)));
}

ValueRef Value::ForToday() { return ForDate(STime::Now()); }

STime Value::AddTime(STime const& time, std::string const& amount) { return time.Add(amount); }

ValueRef Value::ForInterval(std::string const& text) {
    return ValueRef::Adopt(new IntervalValue(text));
}

ValueRef Value::ForColor(std::string const& text) { return ValueRef::Adopt(new ColorValue(text)); }

ValueRef Value::ForColor(PColor const& color) { return ValueRef::Adopt(new ColorValue(color)); }

ValueRef Value::ForRectangle(SRect const& rect) { return ValueRef::Adopt(new RectValue(rect)); }

ValueRef Value::ForFile(std::string const& path) { return ValueRef::Adopt(new FileValue(path)); }

ValueRef Value::ForFile(UnicodeString const& path) {
    return ValueRef::Adopt(new FileValue(path.UTF8()));
}

ValueRef Value::ForFile(SFile const& file) { return ValueRef::Adopt(new FileValue(file)); }

// The result is a view into the caller's text and is valid only as long as that text; a blank text
// gives an empty view.
std::string_view Value::FirstWord(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && ascii::IsSpace(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !ascii::IsSpace(text[end])) ++end;
    return text.substr(begin, end - begin);
}

// Covers fewer tags than the untyped Create: a "Rect[" text gives 0 here.
int Value::OldTypeTag(std::string const& text) {
    std::string_view const word = FirstWord(text);
    if (word == kDateTag) return AttributeType::kDate;
    if (word == kColorTag) return AttributeType::kColor;
    if (word == kDoubleTag || word == kIntegerTag) return AttributeType::kNumber;
    return 0;
}

// --- Shared values ---

Value* Value::True() { return Shared().yes; }
Value* Value::False() { return Shared().no; }
Value* Value::One() { return Shared().one; }
Value* Value::Zero() { return Shared().zero; }
Value* Value::Never() { return Shared().never; }
Value* Value::NullStringValue() { return Shared().empty; }
ActionPool& Value::TheActionPool() { return *Shared().actionPool; }
void Value::RecycleActions() { TheActionPool().Cleanup(); }

// --- References ---

Value* Value::Retain() const {
    // Relaxed order is enough: the caller already has access to a live value, and adding a
    // reference publishes nothing.
    refCount_.fetch_add(1, std::memory_order_relaxed);
    return const_cast<Value*>(this);
}

// fetch_sub answers the count before the decrement: from 2 it returns 2 and the value lives on,
// from 1 it returns 1 and the value is freed. The acquire-release order makes what other threads
// did with the value visible before the destructor runs.
void Value::Delete() const {
    if (check_ != kCheckWord) {
        platform::Log::Write(platform::Log::Level::Error, "bad value");
        return;
    }
    // The last reference frees: the count, not any one holder, owns the value.
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

// --- Base operations ---

ValueRef Value::Clone() const { return Create(AsString()); }

// Base Clone, AsFormattedString and AsXML all come through here, and base compare does by way of
// AsXML, so a kind without its own AsString logs an error from each of them.
std::string Value::AsString() const {
    platform::Log::Write(platform::Log::Level::Error,
                         "Value::AsString() called for a subtype that cant be a string?");
    return {};
}

std::string Value::AsFormattedString(std::string const&) const { return AsString(); }
SRect Value::AsRect() const { return SRect(0, 0, 0, 0); }
int32_t Value::AsLong() const { return 0; }
uint32_t Value::AsUnsignedLong() const { return 0; }
// A kind that overrides only AsDouble gets its truth from that number; NaN differs from 0 and so
// counts as true.
bool Value::AsBoolean() const { return AsDouble() != 0.0; }
PColor Value::AsColor() const { return PColor::Black(); }
double Value::AsDouble() const { return 0.0; }
STime Value::AsTime() const { return STime::Never(); }
bool Value::AsFile(SFile&) const { return false; }
SFile Value::AsFile() const { return SFile::NoFile(); }
std::string Value::AsXML() const { return AsString(); }
std::string Value::AsShortString() const { return AsXML(); }
std::string Value::AsExportString(std::string const&, Hypertext*) const { return AsXML(); }
Action* Value::AsAgentAction(Hypertext*) const { return nullptr; }
std::string Value::EvaluateFor(Node const*) const { return {}; }

int Value::compare(Value const* other) const {
    if (!other) return 1;
    // This is text order, in which "10" comes before "9"; kinds that need numeric order override
    // compare, and equal then follows it.
    int const order = AsXML().compare(other->AsXML());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int Value::compare(Value const* other, Transformer*) const { return compare(other); }

bool Value::equal(Value const* other) const { return compare(other) == 0; }

bool Value::SameAs(Value const&) const { return false; }

bool Value::AsExactNumber(double&) const { return false; }

bool Value::BorrowText(std::string_view&) const { return false; }

// Compares the dynamic classes exactly, so a derived class is not the same kind as its base.
// SameAs overrides can rely on this before a static_cast.
bool Value::SameKind(Value const& other) const { return typeid(*this) == typeid(other); }

}  // namespace plx
