/*
 * Cuts a piece out of a text by byte offsets, with one shared routine behind the function form and
 * the dot form. The two differ only in where they find their operands: the function chains text,
 * start and length as successive arguments, while the dot form has the text on its left and chains
 * the length behind the start.
 */
#include "action/AASubstring.h"

#include <algorithm>

#include "action/ActionCatalogue.h"
#include "action/NodeCode.h"
#include "foundation/Utf8.h"

#include "attributes/AttributeType.h"

namespace plx {
AASubstring::AASubstring(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("substr", std::move(argument), catalogue::PriorityOf(node::kSubstring)) {}

std::string AASubstring::Value(Node* note, MatchList& context) {
    AAValue* text = GetArgument();
    if (!text) return kFalse;
    AAValue* start = text->GetNextArgument();
    return Cut(text->Value(note, context), start, start ? start->GetNextArgument() : nullptr, note,
               context);
}

int AASubstring::ResultType(Node*, MatchList&) const { return AttributeType::kString; }

std::string AASubstring::Cut(std::string const& text, AAValue* start, AAValue* length, Node* note,
                             MatchList& context) {
    long long const size = static_cast<long long>(text.size());
    long long from = start ? start->GetNum(note, context) : 0;
    // In "hello", a start of -3 becomes 2, and with length 2 the piece is "ll". A start of -9
    // becomes -4 and is clamped to 0.
    if (from < 0) from += size;
    from = std::clamp(from, 0LL, size);
    long long to = size;
    // A negative length counts as 0, and the length is limited to the bytes left after the start,
    // so the end stays within the text.
    if (length)
        to = from + std::min<long long>(std::max(length->GetNum(note, context), 0), size - from);
    size_t const first = utf8::CharacterStart(text, static_cast<size_t>(from));
    // Both ends move back alike, so the end never falls before the start. A two-byte character cut
    // in half by the end is left out whole.
    size_t const last = utf8::CharacterStart(text, static_cast<size_t>(to));
    return text.substr(first, last - first);
}

AADotSubstring::AADotSubstring(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> start)
    : AABinaryOperator(".substr", std::move(receiver), std::move(start),
                       catalogue::PriorityOf(node::kDotSubstring)) {}

std::string AADotSubstring::Value(Node* note, MatchList& context) {
    AAValue* receiver = Left();
    AAValue* start = Right();
    if (!receiver || !start) return kFalse;
    return AASubstring::Cut(receiver->Value(note, context), start, start->GetNextArgument(), note,
                            context);
}

int AADotSubstring::ResultType(Node*, MatchList&) const { return AttributeType::kString; }

}  // namespace plx
