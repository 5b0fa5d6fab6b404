// Outlines nested past the depth the document file reads back: every importer that nests makes
// the notes past it at the limit, after the notes before them, and says so once. A departure:
// every outline was to become a note inside its outer one, which made documents that saved but
// never opened again, and past some thousands of levels overflowed the stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "action/PlxError.h"
#include "import/FreemindReader.h"
#include "import/ImportManager.h"
#include "import/ImportTestSupport.h"
#include "import/Importable.h"
#include "import/OPMLReader.h"
#include "import/ScrivMemoryPackage.h"
#include "import/ScrivReader.h"
#include "import/TabbedTextReader.h"
#include "import/TaskpaperReader.h"
#include "model/NestingLimit.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

// The name of the note at that level of the outline (the first level is 1).
std::string LevelName(int level) { return "L" + std::to_string(level); }

void ImportOpml(Node* target, int levels, test::TempFolder const&) {
    std::string body;
    for (int i = 1; i <= levels; ++i) body += "<outline text=\"" + LevelName(i) + "\">";
    for (int i = 1; i <= levels; ++i) body += "</outline>";
    OPMLReader reader(target);
    ASSERT_TRUE(reader.Parse("<opml version=\"2.0\"><head/><body>" + body + "</body></opml>"))
        << reader.ErrorMessage();
}

void ImportFreemind(Node* target, int levels, test::TempFolder const&) {
    std::string body;
    for (int i = 1; i <= levels; ++i) body += "<node TEXT=\"" + LevelName(i) + "\">";
    for (int i = 1; i <= levels; ++i) body += "</node>";
    FreemindReader reader(target);
    ASSERT_TRUE(reader.Parse("<map version=\"1.0.1\">" + body + "</map>")) << reader.ErrorMessage();
}

// One line a level, each a tab deeper than the one before.
std::string IndentedLines(int levels, std::string const& mark) {
    std::string text;
    for (int i = 1; i <= levels; ++i)
        text += std::string(size_t(i - 1), '\t') + mark + LevelName(i) + "\n";
    return text;
}

void ImportTabbedText(Node* target, int levels, test::TempFolder const&) {
    TabbedTextReader reader(target, nullptr);
    std::string const text = IndentedLines(levels, "");
    ASSERT_TRUE(reader.CanRead(text));
    reader.Parse(text);
}

void ImportTaskpaper(Node* target, int levels, test::TempFolder const&) {
    TaskpaperReader reader(target, nullptr);
    std::string const text = IndentedLines(levels, "- ");
    ASSERT_TRUE(reader.CanRead(text));
    reader.Parse(text);
}

// A project goes into the document's root.
void ImportScrivener(Node* target, int levels, test::TempFolder const&) {
    std::string binder;
    for (int i = 1; i <= levels; ++i)
        binder += "<BinderItem ID=\"" + std::to_string(i) + "\" Type=\"Folder\"><Title>" +
                  LevelName(i) + "</Title><Children>";
    for (int i = 1; i <= levels; ++i) binder += "</Children></BinderItem>";
    auto package = std::make_shared<ScrivMemoryPackage>();
    package->Add("Deep.scrivx",
                 "<ScrivenerProject><Binder>" + binder + "</Binder></ScrivenerProject>");
    ScrivReader(package).ImportTo(target->GetHypertext());
}

// Folders one inside the other, the outermost imported into the target (which takes its name):
// the levels are the folders inside it.
void ImportFolders(Node* target, int levels, test::TempFolder const& temp) {
    // One at a time: the library's create_directories refuses a path this long.
    std::string path = temp.MakeFolder("top");
    for (int i = 1; i <= levels; ++i) std::filesystem::create_directory(path += "/a");
    ImportManager manager(target, target->Father());
    std::unique_ptr<Importable> item =
        Importable::CreateForFile(std::make_unique<SFile>(temp.Path("top")));
    manager.ImportIt(*item);
    ASSERT_TRUE(manager.IsValid());
}

struct DeepImportCase {
    std::string name;
    void (*import)(Node* target, int levels, test::TempFolder const& temp);
    // The outline lands in the document's root, not in the target.
    bool intoRoot;
    // Every note is named after its level (folders are all "a").
    bool named;
    // How deep the target lies; the root's children lie at depth 1.
    int targetDepth;
    int levels;
};

class DeepImportTest : public ::testing::TestWithParam<DeepImportCase> {
protected:
    test::ReaderDocument doc;
    test::TempFolder temp{"plx-deep-import"};
};

TEST_P(DeepImportTest, NotesPastTheLimitFollowTheNoteAtItAndAnErrorSaysSo) {
    DeepImportCase const& c = GetParam();
    // The target moves down a chain of notes to lie at its depth.
    Node* above = doc.document->GetRoot();
    for (int depth = 1; depth < c.targetDepth; ++depth)
        above = NodeMaker(doc.document.get()).Make("above", above, nullptr);
    if (above != doc.document->GetRoot()) NodePosition(doc.target).DoMoveTo(above, nullptr);
    ASSERT_EQ(NestingLimit::DepthOf(doc.target), c.targetDepth);
    c.import(doc.target, c.levels, temp);
    Node* const base = c.intoRoot ? doc.document->GetRoot() : doc.target;
    Node* const first = c.intoRoot ? doc.target->Brother() : base->Son();
    ASSERT_NE(first, nullptr);
    int const baseDepth = NestingLimit::DepthOf(base);
    int count = 0;
    int deepest = 0;
    std::vector<std::string> misnamed;
    for (Node* n = first; n && n != base->Sentinel(); n = n->Next()) {
        ++count;
        deepest = std::max(deepest, NestingLimit::DepthOf(n));
        std::string const expected = c.named ? LevelName(count) : std::string("a");
        if (n->Name() != expected && misnamed.size() < 3) misnamed.push_back(n->Name());
    }
    EXPECT_EQ(count, c.levels);
    EXPECT_TRUE(misnamed.empty()) << "first out of order: " << misnamed.front();
    bool const past = baseDepth + c.levels > NestingLimit::kDeepest;
    EXPECT_EQ(deepest, std::min(baseDepth + c.levels, NestingLimit::kDeepest));
    PlxErrorList* errors = doc.document->ErrorList();
    int flattened = 0;
    for (int i = 0; i < errors->Count(); ++i) {
        if (errors->Error(i)->GetKind() != PlxError::Kind::kImportFlattened) continue;
        ++flattened;
        EXPECT_EQ(errors->GetNode(i), c.intoRoot ? base : doc.target);
        EXPECT_NE(errors->Message(i).find(std::to_string(NestingLimit::kDeepest)),
                  std::string::npos);
    }
    EXPECT_EQ(flattened, past ? 1 : 0);
}

constexpr int kPast = NestingLimit::kDeepest + 5;
// A target this deep takes ten levels to pass the limit by five.
constexpr int kNearTheLimit = NestingLimit::kDeepest - 5;

INSTANTIATE_TEST_SUITE_P(
    Importers, DeepImportTest,
    ::testing::Values(DeepImportCase{"OpmlShallow", &ImportOpml, false, true, 1, 4},
                      DeepImportCase{"Opml", &ImportOpml, false, true, 1, kPast},
                      DeepImportCase{"OpmlNearTheLimit", &ImportOpml, false, true, kNearTheLimit,
                                     10},
                      DeepImportCase{"Freemind", &ImportFreemind, false, true, 1, kPast},
                      DeepImportCase{"TabbedText", &ImportTabbedText, false, true, 1, kPast},
                      DeepImportCase{"Taskpaper", &ImportTaskpaper, false, true, 1, kPast},
                      DeepImportCase{"Scrivener", &ImportScrivener, true, true, 1, kPast},
                      // Folders nested a thousand deep take seconds to walk.
                      DeepImportCase{"Folders", &ImportFolders, false, false, kNearTheLimit, 10}),
    [](auto const& info) { return info.param.name; });

}  // namespace
}  // namespace plx
