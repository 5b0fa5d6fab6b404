#include "action/AAAttributeValue.h"

#include "action/ExpressionToken.h"
#include "attributes/Attribute.h"
#include "model/HTPath.h"
#include "model/Node.h"

namespace plx {
namespace {

constexpr int kDateType = 5;

std::string NameOf(std::string text) {
    if (!text.empty() && text.front() == '$') text.erase(0, 1);
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

}  // namespace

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

std::string AAAttributeValue::Value(Node* note, MatchList& context) {
    Node* source = Source(note, context);
    if (!source) return {};
    if (!binding_.IsDeclaredFor(source)) return "$" + Name();
    if (readsOriginal_) source = source->GetOriginal();
    std::string text = source->GetString(binding_.For(source));
    if (ResultType(note, context) == kDateType) return STime::For(text, note).AsShortString();
    return text;
}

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
