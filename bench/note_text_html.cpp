// One note of 20,000 paragraphs (prose with bold and italic words, bullet lists two levels deep,
// numbered lists, headings, and text links to other notes every few paragraphs) converted to
// HTML, beside a floor in the same run: one entity-filter pass over the same text. The ratio of
// the two ("ratio", in thread CPU time) is what to watch. Most of the conversion is reading the
// note's stored styled text back, which every styled read does.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ThreadClock.h"
#include "export/ExportTemplate.h"
#include "export/HTMLEncoder.h"
#include "export/HTMLMarkup.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/AttributedString.h"

namespace plx {
namespace {

// Builds one long styled note, then times three operations on it in each iteration: conversion to
// HTML, the entity filter over the plain text, and reading the styled text back. The text is
// assembled as UTF-16 with a list of style runs, stored in the note, and only then linked, because
// the links are offsets into it. The three times come from a thread clock read between the steps
// and are summed apart; the counters are ratios of those sums. The benchmark's own time column
// covers all three steps together.
constexpr int kParagraphs = 20000;

struct World {
    World() {
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        note = Node::Create("long note", root, nullptr, 0, 0, false);
        note->Set("TextFontSize", std::string("12"));
        std::vector<Node*> targets;
        // Starting from the note itself makes the targets its younger siblings, each created after
        // the one before.
        Node* previous = note;
        for (int i = 0; i < 10; ++i) {
            previous =
                Node::Create(("target " + std::to_string(i)).c_str(), root, previous, 0, 0, false);
            targets.push_back(previous);
        }

        std::u16string text;
        std::vector<platform::AttributedString::Run> runs;
        // Offset and length of each italic word, in UTF-16 units of the text.
        std::vector<std::pair<size_t, size_t>> anchors;
        platform::TextAttributes plain;
        plain.fontName = "Helvetica";
        plain.fontSize = 12;
        // The run is recorded before the text grows, so its start is the old length and the runs
        // adjoin without gaps. "Heading 0\n" gives the run 0, 10, and the next run starts at 10.
        // Lengths are taken after conversion, since an accented letter is two bytes in UTF-8 but
        // one unit here.
        auto add = [&](std::string const& piece, platform::TextAttributes const& attributes) {
            std::u16string const units = platform::Utf8ToUtf16(piece);
            runs.push_back({{text.size(), units.size()}, attributes});
            text += units;
        };
        platform::TextAttributes bold = plain;
        bold.bold = true;
        platform::TextAttributes italic = plain;
        italic.italic = true;
        platform::TextAttributes heading = plain;
        heading.fontSize = 18;
        for (int p = 0; p < kParagraphs; ++p) {
            std::string const n = std::to_string(p);
            // Each ten paragraphs hold one heading, three of prose, two bullets, one nested
            // bullet, two numbered items and one indented paragraph.
            switch (p % 10) {
                case 0:
                    add("Heading " + n + "\n", heading);
                    break;
                case 1:
                case 2:
                case 3:
                    add("Paragraph " + n + " has ", plain);
                    add("bold words", bold);
                    add(" & some ", plain);
                    // Must come just before the italic word is added, while the text's length is
                    // still the word's start; 6 is the length of "italic". In paragraph 1 that
                    // start is 10 + 16 + 10 + 8 = 44.
                    anchors.emplace_back(text.size(), 6);
                    add("italic", italic);
                    add(" text with <angle> brackets and caf\xC3\xA9s.\n", plain);
                    break;
                case 4:
                case 5:
                    add("* item " + n + " with ", plain);
                    add("bold", bold);
                    add("\n", plain);
                    break;
                case 6:
                    add("** nested item " + n + "\n", plain);
                    break;
                case 7:
                case 8:
                    add("# numbered " + n + "\n", italic);
                    break;
                default:
                    add("\tAn indented paragraph " + n + ".\n", plain);
                    break;
            }
        }
        platform::AttributedString const styled =
            platform::AttributedString::FromRuns(text, std::move(runs));
        NodeText(note).SetRTFD(&styled);
        // Taken from the same styled string, so the filter works on the very text that the
        // conversion reads.
        plainText = styled.String();
        // Prose comes in threes, so every third anchor gives one link per ten paragraphs: 6,000
        // anchors make 2,000 links. As 3 and 10 share no factor, the targets come round as 0, 3,
        // 6, 9, 2 and so on, and all ten are used.
        for (size_t i = 0; i < anchors.size(); i += 3) {
            Link* link = NodeLinks(note).CreateLink(note, targets[i % targets.size()]);
            link->BeTextLink(static_cast<int>(anchors[i].first),
                             static_cast<int>(anchors[i].second), -1, 0);
        }
    }

    Hypertext doc;
    Node* note = nullptr;
    std::string plainText;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_NoteTextHtml(benchmark::State& state) {
    World& world = TheWorld();
    // Made ahead of the loop, so none of the timings include it.
    ExportTemplate const exportTemplate(std::string("^text^"), nullptr, nullptr);
    double convert = 0;
    double filter = 0;
    double read = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        // Each clock reading ends one step and starts the next. The three results live to the end
        // of the loop body, so freeing them falls outside the measured spans, while the temporary
        // HTMLMarkup is destroyed before t1 and is counted.
        double const t0 = bench::ThreadSeconds();
        std::string const html = HTMLMarkup(world.note, world.note, &exportTemplate, 0).ToString();
        double const t1 = bench::ThreadSeconds();
        std::string const floor =
            HTMLEncoder::EntityFilter(world.plainText, HTMLEscape::Ampersands::kKeepEntities,
                                      HTMLEncoder::Markup::kInCodeOnly);
        double const t2 = bench::ThreadSeconds();
        platform::AttributedString const styled = NodeText(world.note).CreateAttributedString();
        double const t3 = bench::ThreadSeconds();
        benchmark::DoNotOptimize(styled.Length());
        benchmark::DoNotOptimize(html.data());
        benchmark::DoNotOptimize(floor.data());
        bytes = html.size();
        convert += t1 - t0;
        filter += t2 - t1;
        read += t3 - t2;
    }
    // A ratio of sums, so longer iterations weigh more than they would in a mean of ratios. It is
    // 0 if the filter's time was too short to register.
    state.counters["ratio"] = filter > 0 ? convert / filter : 0;
    // The part of the ratio that is reading the stored styled text back.
    state.counters["read_ratio"] = filter > 0 ? read / filter : 0;
    state.counters["html_bytes"] = static_cast<double>(bytes);
    state.counters["text_bytes"] = static_cast<double>(world.plainText.size());
}
// Real time governs the iteration count and the time column; the ratios still come from the thread
// clock.
BENCHMARK(BM_NoteTextHtml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plx
