#include "model/Lynx.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <utility>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "model/WordList.h"

namespace plx {
namespace {

// The last prototype of the chain; a chain that comes back on itself ends where it does.
Node const* ChainEnd(Node const* prototype) {
    std::set<Node const*> seen;
    while (seen.insert(prototype).second) {
        Node const* next = prototype->GetPrototype();
        if (!next) break;
        prototype = next;
    }
    return prototype;
}

double Weight(Node const* note) {
    return static_cast<double>(NodeText(note).GetText().size() + note->Name().size() + 50);
}

}  // namespace

Lynx::Lynx(Lynx const& other) : indexing_(other.indexing_.load()) {
    if (other.counts_) counts_ = std::make_unique<WordCounts>(*other.counts_);
}

Lynx& Lynx::operator=(Lynx const& other) {
    if (this == &other) return *this;
    indexing_ = other.indexing_.load();
    counts_ = other.counts_ ? std::make_unique<WordCounts>(*other.counts_) : nullptr;
    return *this;
}

Lynx::WordCounts const& Lynx::Counts() const {
    static WordCounts const none;
    return counts_ ? *counts_ : none;
}

Lynx::WordCounts& Lynx::MutableCounts() {
    if (!counts_) counts_ = std::make_unique<WordCounts>();
    return *counts_;
}

void Lynx::IndexNode(Node* note) {
    if (!indexing_ || !note || note->IsAlias()) return;
    ++indexed_;
}

int Lynx::Get(std::string const& word) const {
    WordCounts const& counts = Counts();
    auto const found = counts.find(word);
    return found == counts.end() ? 0 : found->second;
}

void Lynx::SetCount(std::string const& word, int count) {
    if (count > 0)
        MutableCounts()[word] = count;
    else if (counts_)
        counts_->erase(word);
}

void Lynx::Add(Lynx const* other) {
    if (!other || other->Counts().empty()) return;
    // Adding an index to itself inserts no word, so walking it while adding is safe.
    WordCounts& counts = MutableCounts();
    for (auto const& [word, count] : other->Counts()) counts[word] += count;
}

void Lynx::ForSection(Node const* note) {
    counts_.reset();
    if (!note) return;
    ModelHold hold(note->Lock());
    std::vector<Node const*> waiting{note};
    while (!waiting.empty()) {
        Node const* next = waiting.back();
        waiting.pop_back();
        if (next->IsAlias()) continue;
        Add(next->GetLynx());
        for (Node const* child = NodeFacade(next).Son(); child; child = NodeFacade(child).Brother())
            waiting.push_back(child);
    }
}

std::vector<WordRecord> Lynx::CommonWords(int count, WordList const& stopList) const {
    std::vector<WordRecord> records;
    if (count < 1) return records;
    for (auto const& [word, times] : Counts())
        if (!stopList.Has(word)) records.emplace_back(word, times);
    // Stable over the map's byte order, so equal counts keep their words in that order.
    std::stable_sort(records.begin(), records.end(),
                     [](WordRecord const& a, WordRecord const& b) { return a > b; });
    if (records.size() > static_cast<size_t>(count)) records.resize(static_cast<size_t>(count));
    return records;
}

std::vector<WordRecord> Lynx::CommonWordsAlphabetically(int count, WordList const& stopList) const {
    std::vector<WordRecord> records = CommonWords(count, stopList);
    std::sort(records.begin(), records.end(), &WordRecord::byName);
    return records;
}

double Lynx::Similarity(Lynx const& candidate, Lynx const& document, int noteCount) const {
    if (candidate.Counts().empty() || noteCount <= 0) return 0;
    double const k = noteCount >= 12 ? 3 : 0;
    double const share = 1.0 / static_cast<double>(candidate.Counts().size());
    double sum = 0;
    for (auto const& [word, times] : Counts()) {
        if (candidate.Get(word) < 1) continue;
        double const d = std::max(document.Get(word), 1);
        sum += share * std::log(static_cast<double>(noteCount) / (d + k));
    }
    return sum;
}

double Lynx::TextLengthFactor(Node const* a, Node const* b) {
    double const x = Weight(a);
    double const y = Weight(b);
    return x * y / (std::sqrt(x * x + y * y) * (x + y));
}

double Lynx::PrototypeFactor(Node const* a, Node const* b) {
    Node const* first = a->GetPrototype();
    Node const* second = b->GetPrototype();
    if (!first && !second) return 1.0;
    if (first == second) return 2.0;
    if (!first || !second) return 0.75;
    return ChainEnd(first) == ChainEnd(second) ? 1.25 : 0.75;
}

bool Lynx::IsExportable(Node const* note) { return NodeExport(note).CanBeExported(); }

NodeVector Lynx::MostSimilarTo(Node const* note, int count, bool exportableOnly) const {
    NodeVector result;
    if (!note || count < 1) return result;
    Hypertext* const document = note->GetHypertext();
    if (!document || !document->GetRoot()) return result;
    ModelHold hold(document->Lock());
    Lynx const empty;
    Lynx const* const documentIndex = document->GetLynx() ? document->GetLynx() : &empty;
    int const noteCount = document->CellCount();
    std::vector<std::pair<double, Node*>> scored;
    Node* const root = document->GetRoot();
    for (Node* candidate = root->Next(); candidate; candidate = candidate->Next()) {
        if (candidate == note || candidate->IsAlias() || candidate->IsAdornment() ||
            candidate->IsSeparator())
            continue;
        Lynx const* const index = candidate->GetLynx();
        if (!index || (exportableOnly && !IsExportable(candidate))) continue;
        double const score = Similarity(*index, *documentIndex, noteCount) *
                             TextLengthFactor(note, candidate) * PrototypeFactor(note, candidate);
        if (score >= kLeastScore) scored.emplace_back(score, candidate);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](auto const& a, auto const& b) { return a.first > b.first; });
    for (auto const& [score, candidate] : scored) {
        if (static_cast<int>(result.size()) >= count) break;
        result.push_back(candidate);
    }
    return result;
}

}  // namespace plx
