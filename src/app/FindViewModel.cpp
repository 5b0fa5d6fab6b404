/*
 * Compiles the find string into an ICU pattern, tests the document's notes against it and lays the
 * matches out as table rows. Search fills two lists, and the row methods compute their answers
 * from the sizes of those lists on each call, so rows change meaning with every search. Changing
 * the options or the container leaves the lists as they were until Search runs again. The
 * container picks the document to search, while the locator decides which list a match joins.
 */
#include "app/FindViewModel.h"

#include <unicode/unistr.h>

#include <initializer_list>

#include "app/PlxLocatable.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeName.h"
#include "model/NodeText.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// The localised heading with its "%ld" places filled in order.
std::string Heading(std::string const& key, std::initializer_list<size_t> numbers) {
    // Places are filled by position, so a translation must keep the numbers in the same order.
    // Surplus places stay as "%ld" and surplus numbers are dropped.
    std::string text = platform::Localized(key);
    auto number = numbers.begin();
    for (size_t at = text.find("%ld"); at != std::string::npos && number != numbers.end();
         at = text.find("%ld", at)) {
        std::string const digits = std::to_string(*number++);
        text.replace(at, 3, digits);
        // Steps past the digits so that the next look-up starts behind them.
        at += digits.size();
    }
    return text;
}

}  // namespace

FindViewModel::FindViewModel() : findOptions_(std::make_unique<PlxFindOptions>()) {}

void FindViewModel::SetOptions(std::unique_ptr<PlxFindOptions> options) {
    findOptions_ = options ? std::move(options) : std::make_unique<PlxFindOptions>();
}

void FindViewModel::SetParent(Node* note) {
    if (!findOptions_->ParentNode()) node_ = note;
}

Node* FindViewModel::Parent() const {
    Node* shown = findOptions_->ParentNode();
    // The options' container wins even over a note set earlier, which stays in node_ as the
    // fallback.
    return shown ? shown : node_;
}

Hypertext* FindViewModel::GetHypertext() const { return NodeFacade(Parent()).GetHypertext(); }

PlxLocatable* FindViewModel::Locator() const {
    PlxLocatable* view = findOptions_->mapView.get();
    return view && view->Parent() ? view : nullptr;
}

std::unique_ptr<icu::RegexPattern> FindViewModel::Regex() const {
    if (findOptions_->findString.empty()) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    uint32_t const flags = findOptions_->caseSensitive ? 0 : UREGEX_CASE_INSENSITIVE;
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(findOptions_->findString), flags, where, status));
    if (U_FAILURE(status)) return nullptr;
    return pattern;
}

int FindViewModel::CountMatches(icu::RegexPattern const& regex, std::string const& text) {
    // The matcher refers to this string without copying it, so it must outlive the matcher.
    icu::UnicodeString const input = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(regex.matcher(input, status));
    if (U_FAILURE(status)) return 0;
    matcher->setTimeLimit(kMatchTimeLimit, status);
    int count = 0;
    // After an empty match the engine moves on by one character, so empty matches are counted
    // and never hold the search in place.
    while (matcher->find(status)) ++count;
    // Reaching the time limit (or any other failure) counts as no match at all.
    return U_FAILURE(status) ? 0 : count;
}

int FindViewModel::MatchesInNode(Node const* note, icu::RegexPattern const& regex) const {
    if (!note || NodeFacade(note).IsRoot()) return 0;
    int found = 0;
    if (findOptions_->findName) found = CountMatches(regex, NodeText(note).Name());
    // The text counts only when the name gave nothing: 2 matches in the name and 5 in the text
    // return 2, not 7.
    if (found == 0 && findOptions_->findText) found = CountMatches(regex, NodeText(note).GetText());
    return found;
}

void FindViewModel::Search() {
    platform::AssertMainThread();
    // Cleared before the early returns, so that a search that cannot run leaves no rows from the
    // previous one.
    resultsInView_.clear();
    otherResults_.clear();
    Hypertext* document = GetHypertext();
    if (!document || findOptions_->findString.empty()) return;
    std::unique_ptr<icu::RegexPattern> const regex = Regex();
    if (!regex) return;
    PlxLocatable* locator = Locator();
    ModelHold hold(document->Lock());
    // The whole document, in tree order from the root, whatever container the view shows.
    HypertextFacade(document).Apply([&](Node* note) {
        // Deleted notes stay in the tree, hidden, until the document lets them go.
        if (note->IsHidden()) return;
        if (!findAliases_ && NodeFacade(note).IsAlias()) return;
        if (MatchesInNode(note, *regex) == 0) return;
        if (locator && locator->CanLocate(note))
            resultsInView_.push_back(note);
        else
            otherResults_.push_back(note);
    });
}

int FindViewModel::NumberOfRows() const {
    // The 2 stands for the headings, which are there even when nothing was found.
    return int(resultsInView_.size() + otherResults_.size() + 2);
}

bool FindViewModel::IsGroupRow(int row) const {
    return row == 0 || row == int(resultsInView_.size()) + 1;
}

Node* FindViewModel::ResultAtRow(int row) const {
    int const inView = int(resultsInView_.size());
    if (row < 1 || IsGroupRow(row) || row >= NumberOfRows()) return nullptr;
    // With 2 notes in view and 3 others, row 2 is resultsInView_[1], row 3 the second heading and
    // row 4 otherResults_[0].
    return row <= inView ? resultsInView_[size_t(row - 1)]
                         : otherResults_[size_t(row - inView - 2)];
}

std::string FindViewModel::TextForRow(int row) const {
    size_t const inView = resultsInView_.size();
    size_t const total = inView + otherResults_.size();
    // Must come before the IsGroupRow test, which is also true for row 0.
    if (row == 0) return Heading("%ld of %ld results in this view", {inView, total});
    if (IsGroupRow(row))
        return Heading("%ld other results (%ld total)", {otherResults_.size(), total});
    Node* note = ResultAtRow(row);
    return note ? NodeName(note).NSDisplayName() : std::string();
}

}  // namespace plx
