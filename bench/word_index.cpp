// The word index: counting the words of 1 MB of text (Lynx::Scan) beside ICU's lowercasing and a
// split of the same text with nothing counted; rebuilding the document index of 10,000 notes
// (Hypertext::PrepareLynx, one Merge per note) and one similar-notes query over them, each beside
// one std::map look-up per word per note. Compare BM_IndexText with BM_IndexTextFloor,
// BM_MergeDocument with BM_MergeFloor and BM_SimilarNotes with BM_SimilarFloor.

#include <benchmark/benchmark.h>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/Hypertext.h"
#include "model/Lynx.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

constexpr std::size_t kNotes = 10000;
constexpr std::size_t kWordsPerNote = 60;

// Made-up words of three to nine letters, a few with capitals and accents.
std::vector<std::string> Vocabulary(std::size_t count) {
    std::mt19937 random(7);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) {
        std::string word;
        std::size_t const length = 3 + random() % 7;
        for (std::size_t k = 0; k < length; ++k) word += static_cast<char>('a' + random() % 26);
        if (i % 10 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        if (i % 37 == 0) word += "\xC3\xA9";
        words.push_back(word);
    }
    return words;
}

// Words with a Zipf-like spread, separated by blanks and now and then punctuation.
std::string Text(std::vector<std::string> const& vocabulary, std::size_t words, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        std::size_t const pick = (random() % vocabulary.size()) * (random() % vocabulary.size()) /
                                 vocabulary.size();
        text += vocabulary[pick];
        text += i % 11 == 10 ? ". " : (i % 5 == 4 ? ", " : " ");
    }
    return text;
}

std::string const& Megabyte() {
    static std::string const text = [] {
        std::vector<std::string> const vocabulary = Vocabulary(20000);
        std::string made;
        while (made.size() < (1u << 20)) made += Text(vocabulary, 1000, made.size());
        return made;
    }();
    return text;
}

void BM_IndexText(benchmark::State& state) {
    std::string const& text = Megabyte();
    Lynx index;
    for (auto _ : state) {
        index.Scan(text);
        benchmark::DoNotOptimize(index.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// ICU's lowercasing and a walk that finds the words, counting none.
void BM_IndexTextFloor(benchmark::State& state) {
    std::string const& text = Megabyte();
    for (auto _ : state) {
        icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(text);
        lowered.toLower(icu::Locale::getRoot());
        std::size_t words = 0;
        bool inWord = false;
        for (int32_t i = 0; i < lowered.length();) {
            UChar32 const c = lowered.char32At(i);
            i += U16_LENGTH(c);
            bool const letter = u_isalpha(c);
            if (letter && !inWord) ++words;
            inWord = letter;
        }
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

struct World {
    World() {
        std::vector<std::string> const vocabulary = Vocabulary(5000);
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        Node* elder = nullptr;
        for (std::size_t i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("nt", root, elder, 0, 0, false);
            // Without a document object the index is rebuilt at once.
            NodeText(note).SetText(Text(vocabulary, kWordsPerNote, static_cast<unsigned>(i)));
            notes.push_back(note);
            elder = note;
        }
        doc.PrepareLynx();
        for (auto const& [word, count] : *doc.GetLynx()) counts.emplace(word, count);
        for (Node* note : notes) {
            std::map<std::string, int32_t>& own = words.emplace_back();
            for (auto const& [word, count] : *note->GetLynx()) own.emplace(word, count);
        }
    }

    Hypertext doc;
    std::vector<Node*> notes;
    std::map<std::string, int32_t> counts;
    // Each note's words and counts as a plain map.
    std::vector<std::map<std::string, int32_t>> words;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

void BM_MergeDocument(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) world.doc.PrepareLynx();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kNotes));
}

// One look-up in a map of the document's words for each word of each note.
void BM_MergeFloor(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        std::size_t found = 0;
        for (Node* note : world.notes)
            for (auto const& entry : *note->GetLynx()) found += world.counts.count(entry.first);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kNotes));
}

void BM_SimilarNotes(benchmark::State& state) {
    World& world = TheWorld();
    Node* const query = world.notes[kNotes / 2];
    for (auto _ : state) benchmark::DoNotOptimize(query->GetLynx()->MostSimilarTo(query, 10, false));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kNotes));
}

// One look-up in each note's index for each word of the query's.
void BM_SimilarFloor(benchmark::State& state) {
    World& world = TheWorld();
    Lynx const& query = *world.notes[kNotes / 2]->GetLynx();
    for (auto _ : state) {
        std::size_t found = 0;
        for (auto const& candidate : world.words)
            for (auto const& entry : query) found += candidate.count(entry.first);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kNotes));
}

BENCHMARK(BM_IndexText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexTextFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimilarNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimilarFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
