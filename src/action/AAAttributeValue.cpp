#include "action/AAAttributeValue.h"

#include "action/ExpressionToken.h"
#include "attributes/AttributeInfo.h"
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
    : AAValue(token), path_(std::move(path)), name_(NameOf(token.AsString())) {}

Node* AAAttributeValue::Source(Node* note, MatchList& context) const {
    if (!note) return nullptr;
    if (path_.empty()) return note;
    return HTPath::Get(note, path_, context);
}

std::string AAAttributeValue::Value(Node* note, MatchList& context) {
    Node* source = Source(note, context);
    if (!source) return {};
    if (!AttributeInfo(source).HasAttribute(name_)) return "$" + name_;
    if (name_ == "Name") source = source->GetOriginal();
    std::string text = source->GetString(name_);
    if (ResultType(note, context) == kDateType) return STime::For(text, note).AsShortString();
    return text;
}

STime AAAttributeValue::GetDate(Node* note, MatchList& context) {
    Node* source = Source(note, context);
    if (!source || !AttributeInfo(source).HasAttribute(name_)) return STime::Never();
    STime date = source->GetDate(name_);
    if (date.IsNever()) return STime::For(source->GetString(name_));
    return date;
}

int AAAttributeValue::ResultType(Node* note, MatchList&) const {
    if (!note) return kNoType;
    return AttributeInfo(note).GetAttributeType(name_);
}

bool AAAttributeValue::IsValid(Node const* note) const {
    if (AttributeInfo(note).HasAttribute(name_)) return true;
    SetError("No attribute named $" + name_);
    return false;
}

}  // namespace plx
