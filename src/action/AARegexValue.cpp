/*
 * Tests an attribute's text against a pattern that is compiled once, in Create, and reused for
 * each note. Value reads the text from the note's original under the model lock. Set attributes
 * are checked for the pattern as an item; other texts go to Matches, which uses a byte comparison
 * where the pattern and the text allow it and the regular expression otherwise. Both routes must
 * append the same entries to the match list, because later expressions read them by position.
 */
#include "action/AARegexValue.h"

#include "action/AAInvalid.h"
#include "action/AttributeToken.h"
#include "action/MatchList.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Value.h"
#include "foundation/SetList.h"
#include "model/HTPath.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "platform/core/Ascii.h"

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
        // Compiling throws on a bad pattern; the error becomes a node of its own, so callers get a
        // node in either case.
        return std::make_unique<AAInvalid>(error.what());
    }
}

// The pattern parameter has been moved from by the time plain_ is built, so plain_ reads the
// member pattern_ and must stay declared after it.
AARegexValue::AARegexValue(std::string const& attribute, std::string pattern, boost::regex regex,
                           bool caseSensitive)
    : AAStringValue(attribute),
      pattern_(std::move(pattern)),
      regex_(std::move(regex)),
      caseSensitive_(caseSensitive),
      plain_(PlainFormOf(pattern_)) {}

// Strips one leading "^" and one trailing "$" and accepts the rest only if it has no special
// character. "^cat$" gives "cat" with both anchors set; "a.c" gives nothing. An escaped dollar, as
// in "cat\$", loses its "$" here but is still refused, because the backslash stays in the body.
std::optional<AARegexValue::PlainPattern> AARegexValue::PlainFormOf(std::string const& pattern) {
    std::string_view body = pattern;
    PlainPattern plain;
    if (!body.empty() && body.front() == '^') {
        plain.atStart = true;
        body.remove_prefix(1);
    }
    if (!body.empty() && body.back() == '$') {
        plain.atEnd = true;
        body.remove_suffix(1);
    }
    // A pattern of anchors alone, or an empty one, has no text to compare and is left to the
    // regular expression.
    if (body.empty()) return std::nullopt;
    // Bytes outside ASCII would be folded by the regular expression's locale, not ours.
    constexpr std::string_view kSpecial = "\\.[](){}*+?|^$";
    for (char const c : body)
        if (static_cast<unsigned char>(c) >= 0x80 || c < ' ' || kSpecial.find(c) != kSpecial.npos)
            return std::nullopt;
    plain.text = std::string(body);
    return plain;
}

std::size_t AARegexValue::FindPlain(std::string_view text) const {
    std::string_view const wanted = plain_->text;
    // Without this check the unsigned subtraction for last would wrap round on a text shorter than
    // the pattern.
    if (wanted.size() > text.size()) return std::string_view::npos;
    auto const same = [this](std::string_view part, std::string_view literal) {
        return caseSensitive_ ? part == literal : ascii::EqualsIgnoreCase(part, literal);
    };
    // The last offset at which the pattern still fits: for "cat" in "tomcat" it is 6 - 3 = 3, the
    // one place "cat$" has to be compared. With both anchors it must be 0, meaning equal lengths.
    std::size_t const last = text.size() - wanted.size();
    if (plain_->atStart) {
        if (plain_->atEnd && last != 0) return std::string_view::npos;
        return same(text.substr(0, wanted.size()), wanted) ? 0 : std::string_view::npos;
    }
    if (plain_->atEnd) return same(text.substr(last), wanted) ? last : std::string_view::npos;
    if (caseSensitive_) return text.find(wanted);
    for (std::size_t at = 0; at <= last; ++at)
        if (same(text.substr(at, wanted.size()), wanted)) return at;
    return std::string_view::npos;
}

bool AARegexValue::Matches(std::string_view text, MatchList& context) const {
    // "^" and "$" also match at line breaks: such texts go to the regular expression.
    if (plain_ && text.find_first_of("\n\r\f") == std::string_view::npos) {
        std::size_t const at = FindPlain(text);
        if (at == std::string_view::npos) return false;
        // A plain pattern has no groups, so the match itself is the single entry, taken from the
        // text to keep the text's own case.
        context.push_back(std::string(text.substr(at, plain_->text.size())));
        return true;
    }
    boost::cmatch match;
    try {
        if (!boost::regex_search(text.data(), text.data() + text.size(), match, regex_))
            return false;
    } catch (std::exception const&) {
        return false;  // too complex to decide counts as no match
    }
    // Entry 0 is the whole match. A group that took no part is appended as an empty text, so that
    // the groups after it keep their numbers.
    for (size_t i = 0; i < match.size(); ++i)
        context.push_back(match[i].matched ? match[i].str() : std::string());
    return true;
}

std::string AARegexValue::Value(Node* note, MatchList& context) {
    if (!note) return kFalse;
    Node* const original = note->GetOriginal();
    Attribute const* const attribute = AttributeFor(original);
    // The text is read borrowed, under the lock, as Node::GetString would read it.
    ModelHold hold(original->Lock());
    ::plx::Value const* value = original->GetHypertext() ? original->Get(attribute) : nullptr;
    std::string_view text = "";
    // Declared outside the branch because text may view it: it has to live as long as the matching
    // below.
    std::string written;
    if (value && !value->BorrowText(text)) {
        written = value->AsString();
        text = written;
    }
    if (AttributeFor(note)->IsSet())
        return SetList(std::string(text)).Has(pattern_) ? kTrue : kFalse;
    return Matches(text, context) ? kTrue : kFalse;
}

// The attribute name in text_ is looked up on the target, and the path is resolved from the target
// too. On success the found note's value is stored but the pattern is returned, not the value;
// otherwise the name is both stored and returned. A null target changes nothing.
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
