#pragma once

// A typed attribute value: a small polymorphic object made from text according to an attribute's
// type code, asked for its contents through conversions, ordered against other values and written
// to the document file as text (AsXML).
//
// Ownership. Every value carries an atomic reference count that starts at 1. Makers and Clone
// answer a ValueRef holding that first reference; whoever keeps the value keeps the handle, and a
// keeper that replaces a value a note held hands it to the document's ValueRecyclingPool. Reads
// (Node::Get, Attribute::ValueFor, the shared values below) answer borrowed `Value const*`; a
// reader that keeps one beyond the lock under which it got it takes ValueRef::Share.
// Values never change after they are made, apart from caches filled once on first use (safely
// from any thread). Delete, Retain and every const operation may be called from any thread.
//
// Shared values. True, False, One, Zero, Never and the empty string exist once for the process and
// are never freed; makers that answer them hand out a further reference, so callers give shared
// and private values up the same way.
//
// Cloning. Clone answers an equal value of the same class: the counted classes (CountedStringValue,
// CountedLongValue, CountedBooleanValue, DateValue) answer the same object with one reference more,
// the others a new object. The value classes make their objects with new and hand them out through
// ValueRef::Adopt: the count owns them, so that is the one place raw new is theirs.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "attributes/ValueRef.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "foundation/SFile.h"
#include "foundation/STime.h"

namespace plx {

class Action;
class ActionPool;
class Hypertext;
class Node;
class Transformer;
class UnicodeString;

class Value {
public:
    // Legacy tags: the first blank-delimited word of a tagged text form such as "Long[ 12 ]".
    static constexpr std::string_view kRectangleTag = "Rect[";
    static constexpr std::string_view kDateTag = "Date[";
    static constexpr std::string_view kColorTag = "Color[";
    static constexpr std::string_view kDoubleTag = "Double[";
    static constexpr std::string_view kIntegerTag = "Long[";

    Value(Value const&) = delete;
    Value& operator=(Value const&) = delete;

    // --- Makers: each answers the caller's reference. ---

    // A value of the type code (AttributeType) from text; codes outside 0 to 12 count as string.
    static ValueRef Create(int type, std::string const& text);
    static ValueRef Create(int type, UnicodeString const& text);
    // The generic text path: a value of a legacy tagged form, or a string value.
    static ValueRef Create(std::string const& text);
    static ValueRef ForString(std::string const& text) { return Create(text); }
    // A string value holding an action text (the empty text: the shared empty string).
    static ValueRef ForAction(std::string const& text);
    static ValueRef CloneNullValue();
    static ValueRef ForBoolean(bool flag);
    // 0 and 1 answer the shared values.
    static ValueRef ForInt(int number);
    // A tagged "Long[ n ]" form, or decimal text (its leading integer; 0 when none).
    static ValueRef ForInt(std::string const& text);
    static ValueRef ForUnsigned(unsigned number);
    // A tagged form.
    static ValueRef ForUnsigned(std::string const& text);
    static ValueRef ForDouble(double number);
    // A tagged form.
    static ValueRef ForDouble(std::string const& text);
    // A date from text: "", "never" and "0" answer the shared never date; text with a double quote
    // holds a date expression between the first and the last quote, and so does text in
    // parentheses (kept unresolved until first use); any other text is read by STime::For.
    static ValueRef ForDate(std::string const& text);
    // The never time answers the shared never date.
    static ValueRef ForDate(STime const& time);
    // Seconds after 1970-01-01 00:00 UTC; 0 answers the shared never date.
    static ValueRef ForDate(unsigned secondsSince1970);
    static ValueRef ForToday();
    // Not a value: the time moved by a duration text ("3 days", "-2 weeks").
    static STime AddTime(STime const& time, std::string const& amount);
    // A duration text, as STimeInterval reads it.
    static ValueRef ForInterval(std::string const& text);
    static ValueRef ForColor(std::string const& text);
    static ValueRef ForColor(PColor const& color);
    static ValueRef ForRectangle(SRect const& rect);
    static ValueRef ForFile(std::string const& path);
    static ValueRef ForFile(UnicodeString const& path);
    static ValueRef ForFile(SFile const& file);

    // The type code that a text's legacy tag stands for ("Date[" 5, "Color[" 1, "Double[" and
    // "Long[" 2), else 0.
    static int OldTypeTag(std::string const& text);
    // The first blank-delimited word of the text.
    static std::string_view FirstWord(std::string_view text);

    // --- Shared values (borrowed: the process keeps them; Clone or Share to keep one). ---
    static Value* True();
    static Value* False();
    static Value* One();
    static Value* Zero();
    static Value* Never();
    static Value* NullStringValue();
    // The process-wide pool of compiled actions (ActionPool.h).
    static ActionPool& TheActionPool();
    // Frees compiled actions in a batch (ActionPool::Cleanup).
    static void RecycleActions();

    // --- References. ---

    // A further reference to this very object.
    Value* Retain() const;
    // Gives up one reference; the last frees the value. A value that is no longer (or never was)
    // a live value is logged as "bad value" and not touched further.
    void Delete() const;
    int RefCount() const { return refCount_.load(std::memory_order_relaxed); }

    // --- Operations. ---

    virtual ValueRef Clone() const;
    virtual std::string AsString() const;
    virtual std::string AsFormattedString(std::string const& format) const;
    virtual SRect AsRect() const;
    virtual int32_t AsLong() const;
    virtual uint32_t AsUnsignedLong() const;
    virtual bool AsBoolean() const;
    virtual PColor AsColor() const;
    virtual double AsDouble() const;
    // The number AsString's text reads as, where that text is a plain decimal (no exponent, no
    // words) that reads back as exactly this number: readers that would write the text and read
    // it again take the number instead. The base answers false (write the text).
    virtual bool AsExactNumber(double& number) const;
    // AsString's text without a copy, for kinds that keep it: valid while the value is. The base
    // answers false (ask AsString).
    virtual bool BorrowText(std::string_view& text) const;
    // The base answers the never time.
    virtual STime AsTime() const;
    // Writes the value's file into out and answers whether it exists; the base writes nothing
    // and answers false.
    virtual bool AsFile(SFile& out) const;
    // The base answers SFile::NoFile().
    virtual SFile AsFile() const;
    // The text written to the document file.
    virtual std::string AsXML() const;
    virtual std::string AsShortString() const;
    virtual std::string AsExportString(std::string const& format, Hypertext* document) const;
    // The compiled action of the value's text, kept by the value (null when none).
    virtual Action* AsAgentAction(Hypertext* document) const;
    // The value's text evaluated as an expression for the note.
    virtual std::string EvaluateFor(Node const* note) const;
    // Negative, 0 or positive. The base compares the AsXML texts byte by byte. A null other
    // counts as less than every value.
    virtual int compare(Value const* other) const;
    // The base ignores the transformer.
    virtual int compare(Value const* other, Transformer* transformer) const;
    int compare(Value const& other) const { return compare(&other); }
    virtual bool equal(Value const& other) const { return equal(&other); }
    virtual bool equal(Value const* other) const;
    // Whether the other value is of the same kind and answers every question as this one does,
    // so that a holder may keep either. The base answers false: only kinds that know say so.
    virtual bool SameAs(Value const& other) const;

protected:
    Value();
    virtual ~Value();

    // The other value is of this very class.
    bool SameKind(Value const& other) const;

    // -1, 0 or 1 for a three-way comparison result.
    template <typename T>
    static int Order(T const& a, T const& b) {
        return a < b ? -1 : (b < a ? 1 : 0);
    }

private:
    static constexpr uint32_t kCheckWord = 42;
    uint32_t check_ = kCheckWord;
    mutable std::atomic<int32_t> refCount_{1};
};

}  // namespace plx
