#include "action/AARegexValue.h"

#include "action/AAInvalid.h"
#include "action/AttributeToken.h"
#include "action/MatchList.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "foundation/SetList.h"
#include "model/HTPath.h"
#include "model/Node.h"

namespace plx {

std::unique_ptr<AAValue> AARegexValue::Create(std::string const& attribute,
                                              std::string const& pattern, bool caseSensitive) {
    boost::regex::flag_type flags = boost::regex::perl;
    if (!caseSensitive) flags |= boost::regex::icase;
    try {
        boost::regex regex(pattern, flags);
        // The constructor is private: make_unique cannot reach it.
        return std::unique_ptr<AAValue>(
            new AARegexValue(attribute, pattern, std::move(regex), caseSensitive));
    } catch (std::exception const& error) {
        return std::make_unique<AAInvalid>(error.what());
    }
}

AARegexValue::AARegexValue(std::string const& attribute, std::string pattern, boost::regex regex,
                           bool caseSensitive)
    : AAStringValue(attribute),
      pattern_(std::move(pattern)),
      regex_(std::move(regex)),
      caseSensitive_(caseSensitive) {}

std::string AARegexValue::Value(Node* note, MatchList& context) {
    if (!note) return kFalse;
    Node* const original = note->GetOriginal();
    std::string const text = original->GetString(AttributeFor(original));
    if (AttributeFor(note)->IsSet()) return SetList(text).Has(pattern_) ? kTrue : kFalse;
    boost::smatch match;
    try {
        if (!boost::regex_search(text, match, regex_)) return kFalse;
    } catch (std::exception const&) {
        return kFalse;  // too complex to decide counts as no match
    }
    for (size_t i = 0; i < match.size(); ++i)
        context.push_back(match[i].matched ? match[i].str() : std::string());
    return kTrue;
}

std::string AARegexValue::DoAssign(Node* target, Node*, AttributeToken const& token,
                                   MatchList& context) {
    if (!target) return text_;
    if (AttributeInfo(target).HasAttribute(text_)) {
        if (Node* found = HTPath::Get(target, pattern_, context)) {
            target->Set(token.Name(), found->GetString(text_));
            return pattern_;
        }
    }
    target->Set(token.Name(), text_);
    return text_;
}

}  // namespace plx
