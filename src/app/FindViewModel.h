#pragma once

// The search behind the find popover and the rows of its result table. A search matches an ICU
// regular expression against the names and texts of every note of the document and sorts the
// notes that match into those the view can show ("in this view") and all others, each list in
// the document's order. The table has a heading row above each list, always both:
//
//   row 0            "%ld of %ld results in this view"   (r, r + o)
//   rows 1 … r       the notes in view
//   row r + 1        "%ld other results (%ld total)"     (o, r + o)
//   rows r + 2 …     the other notes
//
// Each match runs under the regular-expression engine's time limit; a search that reaches it
// counts as no match, so a pattern that would backtrack for ever cannot hang the program. An
// invalid pattern, an empty one or no container finds nothing.
//
// Main thread only; a search walks the document under its model lock.

#include <unicode/regex.h>

#include <memory>
#include <string>

#include "app/PlxFindOptions.h"
#include "model/NodeVector.h"

namespace plx {

class Hypertext;
class PlxLocatable;

class FindViewModel {
public:
    // The engine's time limit for one match, in its own steps (a few milliseconds each).
    static constexpr int32_t kMatchTimeLimit = 20;

    FindViewModel();

    PlxFindOptions& Options() { return *findOptions_; }
    PlxFindOptions const& Options() const { return *findOptions_; }
    void SetOptions(std::unique_ptr<PlxFindOptions> options);

    // Passed through to the options.
    bool FindName() const { return findOptions_->findName; }
    void SetFindName(bool on) { findOptions_->findName = on; }
    bool FindText() const { return findOptions_->findText; }
    void SetFindText(bool on) { findOptions_->findText = on; }
    bool CaseSensitive() const { return findOptions_->caseSensitive; }
    void SetCaseSensitive(bool on) { findOptions_->caseSensitive = on; }
    std::string const& FindString() const { return findOptions_->findString; }
    void SetFindString(std::string text) { findOptions_->findString = std::move(text); }
    std::shared_ptr<PlxLocatable> const& MapView() const { return findOptions_->mapView; }

    bool FindAliases() const { return findAliases_; }
    void SetFindAliases(bool on) { findAliases_ = on; }

    // Takes the note as the container only while the options carry no view.
    void SetParent(Node* note);
    // The options' container, else the note given to SetParent.
    Node* Parent() const;
    Hypertext* GetHypertext() const;
    // The view's locator: the view itself while it shows a container; null otherwise.
    PlxLocatable* Locator() const;

    // The compiled pattern; null for an invalid or empty one.
    std::unique_ptr<icu::RegexPattern> Regex() const;
    // Matches in the note's name, else in its text (see the options); 0 for no match.
    int MatchesInNode(Node const* note, icu::RegexPattern const& regex) const;
    // Non-overlapping matches in the whole text, empty ones counted; 0 when the engine gave up.
    static int CountMatches(icu::RegexPattern const& regex, std::string const& text);

    void Search();
    bool HasResults() const { return !resultsInView_.empty() || !otherResults_.empty(); }
    NodeVector const& ResultsInView() const { return resultsInView_; }
    NodeVector const& OtherResults() const { return otherResults_; }

    int NumberOfRows() const;
    bool IsGroupRow(int row) const;
    // The note of a result row; null for a heading row or a row outside the table.
    Node* ResultAtRow(int row) const;
    // A heading's text, or the note's display name.
    std::string TextForRow(int row) const;

private:
    std::unique_ptr<PlxFindOptions> findOptions_;
    NodeVector resultsInView_;
    NodeVector otherResults_;
    bool findAliases_ = false;
    Node* node_ = nullptr;
};

}  // namespace plx
