/*
 * Builds word clouds and lists of similar notes from word indexes. ExportValue asks the virtual
 * CommonWords for counted words, scales each count to a size class and passes the word to
 * ExportWord, which writes markup only where the class changes. The two functions share
 * pendingEnd_ and currentClass_, which last only for one export and are reset at its start.
 * MarkupSimilar keeps no such state: it ranks notes against a copy of the index and frames the
 * resulting links with its arguments.
 */
#include "export/MarkupCloud.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <sstream>

#include "attributes/ValueNumbers.h"
#include "export/ExportTemplate.h"
#include "foundation/HTMLEscape.h"
#include "foundation/SFile.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Lynx.h"
#include "model/Node.h"

namespace plx {
namespace {

std::string ClassMarkup(Node const* note, int sizeClass, char const* which) {
    return note->GetString("HTMLCloud" + std::to_string(sizeClass) + which);
}

}  // namespace

int32_t MarkupCloud::GetMaxWords() const {
    if (Arguments().size() >= 2) return value_numbers::ReadLong(Arguments().at(1));
    return kDefaultMaxWords;
}

void MarkupCloud::InitializeStopList(Hypertext const* document) const {
    SFile const file = SFile::ConfigFile(kStopListFile);
    if (!file.Exists()) return;
    stopList_.FromFile(file);
    stopList_.For(document);
}

std::vector<WordRecord> MarkupCloud::CommonWords(Node const* note,
                                                 ExportTemplate const* exportTemplate,
                                                 int32_t maxWords) const {
    Node const* source = GetNode(note, exportTemplate, false);
    if (!source) return {};
    InitializeStopList(source->GetHypertext());
    // The agent queue swaps a rebuilt index in under the model lock.
    ModelHold hold(source->Lock());
    Lynx const* index = source->GetLynx();
    if (!index) return {};
    return index->CommonWordsAlphabetically(maxWords, stopList_);
}

std::vector<WordRecord> MarkupCloudSection::CommonWords(Node const* note,
                                                        ExportTemplate const* exportTemplate,
                                                        int32_t maxWords) const {
    Node const* source = GetNode(note, exportTemplate, false);
    if (!source) return {};
    InitializeStopList(source->GetHypertext());
    // This index is built for the one call and thrown away, so a section's words are gathered anew
    // for each export.
    Lynx section;
    section.ForSection(source);
    return section.CommonWords(maxWords, StopList());
}

int32_t MarkupCloudDocument::GetMaxWords() const {
    if (Arguments().size() >= 1) return value_numbers::ReadLong(Arguments().at(0));
    return kDefaultMaxWords;
}

std::vector<WordRecord> MarkupCloudDocument::CommonWords(Node const* note, ExportTemplate const*,
                                                         int32_t maxWords) const {
    if (!note) return {};
    InitializeStopList(note->GetHypertext());
    ModelHold hold(note->Lock());
    Lynx const* index = HypertextFacade(note).GetLynx();
    if (!index) return {};
    return index->CommonWordsAlphabetically(maxWords, StopList());
}

void MarkupCloud::ExportWord(std::ostream& out, std::string const& word, std::string const& start,
                             std::string const& end, int sizeClass) const {
    // currentClass_ is only read here; the caller sets it after each word. Were it not updated, a
    // run of equal classes would open its markup again at each word. For the first word
    // pendingEnd_ is empty, so nothing is closed.
    if (sizeClass != currentClass_) {
        out << pendingEnd_ << ' ' << start << ' ';
        pendingEnd_ = end;
    }
    out << word << ' ';
}

std::string MarkupCloud::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    int32_t const maxWords = GetMaxWords();
    Node const* source = GetNode(note, exportTemplate, false);
    if (!source) return {};
    std::vector<WordRecord> const words = CommonWords(note, exportTemplate, maxWords);
    if (words.empty()) return {};
    int32_t least = words.front().count;
    int32_t most = words.front().count;
    for (WordRecord const& record : words) {
        least = std::min(least, record.count);
        most = std::max(most, record.count);
    }
    // Square roots keep a few very frequent words from pushing the rest into the lowest class.
    // With counts from 1 to 16, low is 1 and scale is 4 / 3.1, about 1.29: a count of 4 gives 1.29
    // and k = 1, a count of 9 gives 2.58 and k = 3, and 16 gives 3.87 and k = 4.
    double const low = std::sqrt(static_cast<double>(least));
    // The 0.1 keeps the divisor above zero when all counts are equal; each word then gets k = 0,
    // the smallest class.
    double const scale = 4.0 / (std::sqrt(static_cast<double>(most)) + 0.1 - low);
    // Both members outlive the call, so they are reset first. No k equals -1, which makes the
    // first word open its markup.
    pendingEnd_.clear();
    currentClass_ = -1;
    std::ostringstream out;
    for (WordRecord const& record : words) {
        int const k = static_cast<int>(
            std::round((std::sqrt(static_cast<double>(record.count)) - low) * scale));
        // The scaled value stays just below 4, so k runs from 0 to 4 and the markup classes from 1
        // to 5. A narrow spread may not reach the top: counts of 1 and 2 give k = 0 and k = 3,
        // classes 1 and 4.
        int const sizeClass = k >= 0 && k <= 3 ? k + 1 : kSizeClasses;
        ExportWord(out, record.word, ClassMarkup(source, sizeClass, "Start"),
                   ClassMarkup(source, sizeClass, "End"), k);
        currentClass_ = k;
    }
    // ExportWord closes a run only when another class follows, so the last run has to be closed
    // here.
    out << pendingEnd_ << ' ';
    pendingEnd_.clear();
    return out.str();
}

MarkupSimilar::MarkupSimilar(std::string name, std::string argumentText)
    : MarkupNodeRelative(std::move(name), std::move(argumentText)) {
    int const given = Arguments().size();
    // Arguments count by position and a missing one leaves its default, so changing the suffix
    // means giving the five before it as well.
    if (given >= 2) count_ = value_numbers::ReadLong(TrimQuotes(Arguments().at(1)));
    if (given >= 3) prefix_ = TrimQuotes(Arguments().at(2));
    if (given >= 4) itemPrefix_ = TrimQuotes(Arguments().at(3));
    if (given >= 5) itemSuffix_ = TrimQuotes(Arguments().at(4));
    if (given >= 6) suffix_ = TrimQuotes(Arguments().at(5));
}

NodeVector MarkupSimilar::Similar(Node const* source) const {
    if (!source) return {};
    // Asked of a copy taken under the model lock, under which the agent queue swaps a rebuilt
    // index in.
    std::unique_ptr<Lynx const> copy;
    {
        ModelHold hold(source->Lock());
        Lynx const* index = source->GetLynx();
        if (!index) return {};
        copy = std::make_unique<Lynx const>(*index);
    }
    // The search runs on the copy after the hold has ended, so this hold covers the copying alone
    // and not the ranking.
    return copy->MostSimilarTo(source, count_, true);
}

bool MarkupSimilar::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    return !Similar(GetNode(note, exportTemplate, false)).empty();
}

std::string MarkupSimilar::ExportValue(Node const* note,
                                       ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate) return {};
    Node const* source = GetNode(note, exportTemplate, false);
    if (!source) return {};
    NodeVector const similar = Similar(source);
    // The frame is written even when no note is listed, giving the prefix followed directly by the
    // suffix.
    std::string out = EvaluateArgument(prefix_, note, exportTemplate);
    for (Node const* listed : similar) {
        if (!IsExported(listed)) continue;
        // The item framing is evaluated for the note being exported, not for the listed one.
        out += EvaluateArgument(itemPrefix_, note, exportTemplate);
        out += "<a href=\"" + HTMLEscape::AttributeValue(URLFor(listed, note, exportTemplate)) +
               "\" >";
        out += EntityFilter(listed->Name(), note, exportTemplate) + "</a>";
        out += EvaluateArgument(itemSuffix_, note, exportTemplate);
    }
    out += EvaluateArgument(suffix_, note, exportTemplate);
    return out;
}

}  // namespace plx
