/*
 * Reads an attribute of a note, or of the note a path leads to, and answers it as text, number,
 * truth or date. Value is the reference answer: it finds the source note, checks that the name is
 * declared, follows an alias to its original for $Name, and copies the text out under the model
 * lock. The number, truth and text readers go through WithPlainValue, which hands them the stored
 * value under that lock, and fall back on the base class where PlainReadOf finds that Value would
 * answer something else. A change to what Value returns therefore has to be matched in
 * PlainReadOf.
 */
#include "action/AAAttributeValue.h"

#include "action/AABinaryOperator.h"
#include "action/ExpressionToken.h"
#include "action/LogicalResult.h"
#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "model/HTPath.h"
#include "model/ModelLock.h"
#include "model/Node.h"

namespace plx {
namespace {

constexpr int kDateType = 5;

// Strips at most one leading "$" and one trailing ";", so "$Color;" gives "Color" and a bare
// "Color" stays as it is.
std::string NameOf(std::string text) {
    if (!text.empty() && text.front() == '$') text.erase(0, 1);
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

// The note's value of the declaration, borrowed: valid while the caller holds the note's model
// lock. Null when the note has none (read as the empty text), and, as Node::GetString reads,
// outside a document. What Node::Get answers, without taking the lock again.
Value const* Borrowed(Attribute const* attribute, Node const* read) PLX_REQUIRES(read->Lock()) {
    if (!read->Document() || !attribute) return nullptr;
    return attribute->ValueFor(read);
}

}  // namespace

// readsOriginal_ is computed from binding_, so binding_ has to stay declared before it in the
// class: members are initialized in the order of declaration.
AAAttributeValue::AAAttributeValue(ExpressionToken const& token, std::string path)
    : AAValue(token),
      path_(std::move(path)),
      binding_(NameOf(token.AsString())),
      readsOriginal_(binding_.Name() == "Name") {}

Node* AAAttributeValue::Source(Node* note, MatchList& context) const {
    if (!note) return nullptr;
    if (path_.empty()) return note;
    return HTPath::Get(note, path_, context);
}

// On a null return the caller's attribute may be left unset, so it has meaning only beside a note.
Node* AAAttributeValue::PlainReadOf(Node* note, MatchList& context,
                                    Attribute const*& attribute) const {
    Node* source = Source(note, context);
    if (!source) return nullptr;
    Attribute const* declared = binding_.DeclaredFor(source);
    if (!declared) return nullptr;
    // ResultType asks the note's declaration: the source's, unless a path led elsewhere.
    if ((source == note ? declared : binding_.For(note))->GetType() == kDateType) return nullptr;
    Node* read = readsOriginal_ ? source->GetOriginal() : source;
    // An original is a different note from its alias, so the binding is asked again for it instead
    // of reusing the alias's declaration.
    attribute = read == source ? declared : binding_.For(read);
    return read;
}

std::string AAAttributeValue::Value(Node* note, MatchList& context) {
    Node* source = Source(note, context);
    if (!source) return {};
    if (!binding_.IsDeclaredFor(source)) return "$" + Name();
    if (readsOriginal_) source = source->GetOriginal();
    std::string text;
    {
        // The block ends the hold before the date is written; the text is a copy by then, so
        // nothing borrowed outlives the lock.
        ModelHold hold(source->Lock());
        if (::plx::Value const* value = Borrowed(binding_.For(source), source))
            text = value->AsString();
    }
    // The type is asked of the note, not of the source the path led to; PlainReadOf makes the same
    // choice so that both agree on what counts as a date.
    if (ResultType(note, context) == kDateType) return STime::For(text, note).AsShortString();
    return text;
}

template <class Use, class Otherwise>
auto AAAttributeValue::WithPlainValue(Node* note, MatchList& context, Holding holding, Use use,
                                      Otherwise otherwise) const {
    Attribute const* attribute = nullptr;
    Node* read = PlainReadOf(note, context, attribute);
    if (!read) return otherwise();
    // A view returned under this read's own hold would dangle once the hold ends, so without the
    // caller's hold the read goes the other way.
    if (holding == Holding::kCallers && !read->Lock().HeldByCurrentThread()) return otherwise();
    ModelHold hold(read->Lock());
    return use(Borrowed(attribute, read));
}

double AAAttributeValue::AsOperandNumber(Node* note, MatchList& context) {
    return WithPlainValue(
        note, context, Holding::kOwn,
        [](::plx::Value const* value) {
            // The number starts at 0, which is what a note without a value gives. A value with no
            // exact number is written out and read by the rules for operand texts, quotes and
            // dates included.
            double number = 0.0;
            if (!value || value->AsExactNumber(number)) return number;
            return AABinaryOperator::OperandNumber(value->AsString());
        },
        [&] { return AAValue::AsOperandNumber(note, context); });
}

bool AAAttributeValue::AsTruth(Node* note, MatchList& context) {
    return WithPlainValue(
        note, context, Holding::kOwn,
        [](::plx::Value const* value) {
            // Truth is decided on the text in both cases; borrowing only spares the copy.
            std::string_view text;
            if (!value) return false;
            if (value->BorrowText(text)) return LogicalResult::TextIsTrue(text);
            return LogicalResult::TextIsTrue(value->AsString());
        },
        [&] { return AAValue::AsTruth(note, context); });
}

std::string_view AAAttributeValue::TextFor(Node* note, MatchList& context, std::string& scratch) {
    // The caller's hold keeps the borrowed text valid after this read's own ends.
    return WithPlainValue(
        note, context, Holding::kCallers,
        [&](::plx::Value const* value) -> std::string_view {
            std::string_view text;
            if (!value) return text;
            if (value->BorrowText(text)) return text;
            // A value that cannot lend its text is written into the caller's scratch, which must
            // live as long as the returned view.
            scratch = value->AsString();
            return scratch;
        },
        [&] { return AAValue::TextFor(note, context, scratch); });
}

// A missing source or an undeclared name gives Never. If the stored date is Never, the attribute's
// text is parsed instead.
STime AAAttributeValue::GetDate(Node* note, MatchList& context) {
    Node* source = Source(note, context);
    if (!source || !binding_.IsDeclaredFor(source)) return STime::Never();
    STime date = source->GetDate(Name());
    if (date.IsNever()) return STime::For(source->GetString(binding_.For(source)));
    return date;
}

int AAAttributeValue::ResultType(Node* note, MatchList&) const {
    if (!note) return kNoType;
    return binding_.For(note)->GetType();
}

bool AAAttributeValue::IsValid(Node const* note) const {
    if (binding_.IsDeclaredFor(note)) return true;
    SetError("No attribute named $" + Name());
    return false;
}

}  // namespace plx
