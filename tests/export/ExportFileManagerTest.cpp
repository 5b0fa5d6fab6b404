/*
 * Checks how notes get the file names, folders and relative addresses of an export: stems cut to a
 * length, numbered variations for names already taken, and folders that follow the outline. Small
 * fixed outlines pin down single rules. Two tests with random outlines then compare the manager
 * with plain reference versions written here, one that keeps whole paths in a set and one that
 * climbs folder by folder. In these tests the notes are made and configured before the manager is
 * built and asked.
 */
#include "export/ExportFileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "model/NodeExport.h"
#include "model/NodeMaker.h"
#include "support/CaseName.h"

namespace plx {
namespace {

class ExportNaming : public test::ExportDocument {
protected:
    // Builds a manager for this one question, after the test has finished making its notes.
    std::string Name(Node const* note) { return ExportFileManager(doc.get()).FileNameFor(note); }
};

TEST_F(ExportNaming, SiblingsOfOneNameGetNumberedVariations) {
    Node* a = Make("Notes");
    Node* b = Make("Notes");
    Node* c = Make("Notes");
    // One manager answers for all three notes, so their names are given against each other.
    ExportFileManager const names(doc.get());
    EXPECT_EQ(names.FileNameFor(a), "Notes.html");
    EXPECT_EQ(names.FileNameFor(b), "Notes_1.html");
    EXPECT_EQ(names.FileNameFor(c), "Notes_2.html");
    EXPECT_EQ(names.LocalFileName(a), "/Notes.html");
}

struct StemCase {
    char const* label;
    char const* name;
    long maxLength;  // 0: the default
    char const* fileName;
};

class ExportNamingStems : public test::ExportDocument,
                          public ::testing::WithParamInterface<StemCase> {};

TEST_P(ExportNamingStems, Names) {
    Node* note = Make(GetParam().name);
    // A zero in the row leaves the attribute untouched, so the document's default applies.
    if (GetParam().maxLength) note->SetLong("HTMLFileNameMaxLength", GetParam().maxLength);
    EXPECT_EQ(ExportFileManager(doc.get()).FileNameFor(note), GetParam().fileName);
}

// A run of characters that cannot stay becomes one underscore: "? (" gives a single "_", and so do
// the six bytes of the name outside ASCII. The default cuts the stem to 24 characters, and a limit
// below eight is raised to eight, so 3 yields "abcdefgh".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNamingStems,
    ::testing::Values(StemCase{"punctuation_runs", "What's new? (2014)", 0,
                               "What_s_new_2014_.html"},
                      StemCase{"forty_letters", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 0,
                               "abcdefghijklmnopqrstuvwx.html"},
                      StemCase{"max_length_below_eight", "abcdefghijkl", 3, "abcdefgh.html"},
                      StemCase{"outside_ascii", "\xe6\x97\xa5\xe6\x9c\xac", 0, "_.html"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(ExportNaming, VariationsKeepBaseAndSuffixWithinTheLimit) {
    std::string const forty = "abcdefghijklmnopqrstuvwxyzabcdefghijklmn";
    Make(forty);
    Node* second = Make(forty);
    // The base gives way to the suffix: 22 letters and "_1" make up the 24 characters allowed.
    EXPECT_EQ(Name(second), "abcdefghijklmnopqrstuv_1.html");
}

// Siblings in order, each "name", "name/longest stem" or "name!" (a note that writes no page
// and so takes no name: its path is composed when asked), and the file names they get: the
// numbers start where the names taken leave them, as trying every number from 1 would.
struct SiblingsCase {
    char const* label;
    std::vector<char const*> siblings;
    std::vector<char const*> fileNames;
};

class ExportNamingSiblings : public test::ExportDocument,
                             public ::testing::WithParamInterface<SiblingsCase> {};

TEST_P(ExportNamingSiblings, Names) {
    std::vector<Node*> notes;
    for (std::string sibling : GetParam().siblings) {
        // The mark is removed before the slash is looked for, so it ends up neither in the note's
        // name nor in the number.
        bool const silent = sibling.back() == '!';
        if (silent) sibling.pop_back();
        std::size_t const slash = sibling.find('/');
        Node* note = Make(sibling.substr(0, slash));
        if (slash != std::string::npos)
            note->SetLong("HTMLFileNameMaxLength", std::stol(sibling.substr(slash + 1)));
        if (silent) {
            // Both settings are needed for a note to stay out of the naming: one that exports its
            // children still needs a name for their folder.
            note->SetBoolean("HTMLDontExport", true);
            note->SetBoolean("HTMLExportChildren", false);
        }
        notes.push_back(note);
    }
    ExportFileManager const names(doc.get());
    std::vector<std::string> got;
    for (Node* note : notes) got.push_back(names.FileNameFor(note));
    EXPECT_EQ(got,
              std::vector<std::string>(GetParam().fileNames.begin(), GetParam().fileNames.end()));
}

// In the first case the plain name is free, but number 1 belongs to the note called Notes_1, so
// the next Notes gets 2. In the last case the limit of 10 leaves eight letters before "_1", while
// the limit of 24 keeps all ten, so the two limits produce different names and count separately:
// both reach number 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNamingSiblings,
    ::testing::Values(SiblingsCase{"APlainNameTakesANumber",
                                   {"Notes_1", "Notes", "Notes", "Notes"},
                                   {"Notes_1.html", "Notes.html", "Notes_2.html", "Notes_3.html"}},
                      SiblingsCase{"ANumberTakenLater",
                                   {"Notes", "Notes", "Notes_2", "Notes"},
                                   {"Notes.html", "Notes_1.html", "Notes_2.html", "Notes_3.html"}},
                      SiblingsCase{"ANoteWithoutAPageTakesNoName",
                                   {"Notes!", "Notes", "Notes"},
                                   {"Notes.html", "Notes.html", "Notes_1.html"}},
                      SiblingsCase{"ANoteWithoutAPageTakesNoNumber",
                                   {"Notes", "Notes!", "Notes"},
                                   {"Notes.html", "Notes.html", "Notes_1.html"}},
                      SiblingsCase{
                          "EachLongestStemNumbersItsOwnWay",
                          {"abcdefghij/24", "abcdefghij/10", "abcdefghij/24", "abcdefghij/10"},
                          {"abcdefghij.html", "abcdefgh_1.html", "abcdefghij_1.html",
                           "abcdefgh_2.html"}}),
    test::CaseName());

TEST_F(ExportNaming, ExtensionsAndTheirCollisions) {
    Node* text = Make("readme");
    text->Set("HTMLExportExtension", std::string("txt"));
    // Both notes called "style" share a folder and an extension, so their whole file names
    // collide.
    Node* first = Make("style");
    first->Set("HTMLExportExtension", std::string("css"));
    Node* second = Make("style");
    second->Set("HTMLExportExtension", std::string("css"));
    ExportFileManager const names(doc.get());
    EXPECT_EQ(names.FileNameFor(text), "readme.txt");
    EXPECT_EQ(names.FileNameFor(first), "style.css");
    // Departure: a note whose extension differs from the document's gets a variation too, so
    // that no page overwrites another.
    EXPECT_EQ(names.FileNameFor(second), "style_1.css");
}

TEST_F(ExportNaming, FoldersFollowTheOutline) {
    Node* a = Make("a");
    Node* b = Make("b");
    // The two notes called "x" keep their plain names because a name has to be unique within its
    // folder, not in the whole document.
    Node* ax = Make("x", a);
    Node* bx = Make("x", b);
    ExportFileManager const names(doc.get());
    EXPECT_EQ(names.LocalFileName(ax), "/a/x.html");
    EXPECT_EQ(names.LocalFileName(bx), "/b/x.html");
    EXPECT_EQ(names.LocalFolderPath(a), "a/");
    // An empty prefix becomes "/", which is how a top-level note gets its leading slash in the
    // reference class below. A name that is nothing but an extension is kept whole.
    EXPECT_EQ(names.StripExtension(""), "/");
    EXPECT_EQ(names.StripExtension(".x"), ".x");
}

TEST_F(ExportNaming, RelativeURLs) {
    Node* alpha = Make("alpha");
    Node* beta = Make("beta", alpha);
    Node* gamma = Make("gamma", alpha);
    Node* other = Make("other");
    Node* x = Make("x", other);
    Node* deep = Make("deep", beta);
    ExportFileManager const names(doc.get());
    // The target comes first, then the page that holds the address. A page lies beside the folder
    // of its children, not in it: from alpha to beta the address enters "alpha/", and from beta
    // back to alpha it climbs one step. From deep to x it leaves the folders beta and alpha, then
    // enters "other/".
    EXPECT_EQ(names.RelativeURL(gamma, beta, ".html"), "gamma.html");
    EXPECT_EQ(names.RelativeURL(beta, alpha, ".html"), "alpha/beta.html");
    EXPECT_EQ(names.RelativeURL(alpha, beta, ".html"), "../alpha.html");
    EXPECT_EQ(names.RelativeURL(x, deep, ".html"), "../../other/x.html");
    EXPECT_EQ(names.RelativeURL(beta, beta, ".html"), "#");
}

TEST_F(ExportNaming, AnAdornmentsSubtreeIsNotNamed) {
    Node* adornment = NodeMaker(doc.get()).MakeAdornment("Band", root, root->YoungestSon());
    Node* inside = Make("inner", adornment);
    // This note has the adornment's name and still gets it without a number, since the adornment
    // has taken none.
    Node* after = Make("Band");
    ExportFileManager const names(doc.get());
    // Composed on demand, without a uniqueness test.
    EXPECT_EQ(names.LocalFileName(inside), "/Band/inner.html");
    EXPECT_EQ(names.LocalFileName(after), "/Band.html");
}

TEST_F(ExportNaming, AuxiliaryNamesAreNewPathsBesideThePage) {
    Node* alpha = Make("alpha");
    Node* beta = Make("beta", alpha);
    ExportFileManager names(doc.get());
    std::string const aux = names.AuxFileName(beta);
    EXPECT_EQ(aux, "/alpha/beta_1.html");
    // Asking again for the same note must give a new path, so a caller has to keep the name it was
    // given.
    EXPECT_NE(names.AuxFileName(beta), aux);
}

// The names as they were given when whole paths were the keys: the names must not change with
// how they are kept.
class WholePathNames {
public:
    // The manager is kept by reference and must outlive this object. The root has no name of its
    // own; the walk starts at its children with an empty prefix.
    WholePathNames(ExportFileManager const& rules, Node const* root) : rules_(rules) {
        for (Node const* note = root->Son(); note; note = note->Brother()) Add(note, "");
    }
    std::map<Node const*, std::string> names;

private:
    void Add(Node const* note, std::string const& prefix) {
        // Leaves out the note and everything below it.
        if (!NodeExport(note).IsExportable()) return;
        std::string const folder = rules_.StripExtension(prefix);
        std::string const plain = NodeExport(note).FileName();
        long const longest = std::max(8L, note->GetLong("HTMLFileNameMaxLength"));
        // The counter belongs to a folder, a plain name and a length limit together, since the
        // limit changes how a variation looks. The zero character keeps the name and the digits of
        // the limit apart. A new key starts at 0, which stands for the plain name.
        int& last = next_[folder + plain + '\0' + std::to_string(longest)];
        // Begins with the last number tried, not the one after it: a note that recorded no name
        // leaves its number free, and the next note may have it. If the number was recorded, the
        // loop below moves on.
        std::string name = last == 0 ? plain : rules_.Variation(note, last, plain);
        while (used_.count(folder + name) != 0) name = rules_.Variation(note, ++last, plain);
        NodeExport const facet(note);
        // A note that exports neither itself nor its children blocks no path and is missing from
        // the map, so callers must expect to find no entry.
        if (facet.CanBeExported() || facet.CanExportChildren()) {
            used_.insert(folder + name);
            names[note] = folder + name;
        }
        // The walk goes depth first in outline order. This matters because own file names may hold
        // slashes: a top-level "a/b" and a note b inside folder a can want the same path, and the
        // first one visited gets it.
        for (Node const* child = note->Son(); child; child = child->Brother())
            Add(child, folder + name + "/");
    }
    ExportFileManager const& rules_;
    std::set<std::string> used_;
    std::map<std::string, int> next_;
};

TEST_F(ExportNaming, NamesAreThoseOfWholePathsWhateverTheNamesHold) {
    // Dots in folders and not in names, slashes in own file names, empty names and extensions,
    // names that share a path in different ways, short longest stems.
    std::vector<std::string> const names = {
        "c", "c", "a.b", "x.y.z", "", ".", "..", "q", "abcdefghijklmnopq", "a b.c"};
    // The empty entries leave the note without an own file name, so its name is derived from its
    // title.
    std::vector<std::string> const own = {"",      "",     "",     "a/b",    "c/d.e",
                                          "a.b/c", "/top", "x//y", "c.html", "dd/"};
    std::vector<std::string> const extensions = {"", "", "", "txt", "", ".", "a.b"};
    // The fixed seed and the plain remainders give the same outlines on every run, so a failing
    // round can be repeated.
    std::mt19937 random(1405);
    for (int round = 0; round < 30; ++round) {
        // Replaces the document by an empty one. Notes of the round before are gone with it, which
        // is why the vector is declared inside the loop; the last document is left to the
        // framework's own TearDown.
        TearDown();
        SetUp();
        std::vector<Node*> notes;
        for (int n = 0; n < 120; ++n) {
            // The first note and about a quarter of the others go to the top level; the rest go
            // below a random earlier note.
            Node* parent =
                notes.empty() || random() % 4 == 0 ? nullptr : notes[random() % notes.size()];
            Node* note = Make(names[random() % names.size()], parent);
            if (std::string const& file = own[random() % own.size()]; !file.empty())
                note->Set("HTMLExportFileName", file);
            // Even rounds keep the default extension and child export, so failures there come from
            // names alone.
            if (round % 2 == 1) {
                note->Set("HTMLExportExtension", extensions[random() % extensions.size()]);
                note->SetBoolean("HTMLExportChildren", random() % 5 != 0);
            }
            if (random() % 3 == 0) note->SetLong("HTMLFileNameMaxLength", 8 + random() % 4);
            if (random() % 9 == 0) note->SetBoolean("HTMLDontExport", true);
            notes.push_back(note);
        }
        ExportFileManager const kept(doc.get());
        WholePathNames const whole(kept, root);
        for (Node* note : notes) {
            auto const found = whole.names.find(note);
            // A note without a recorded name gets a path composed on demand, which need not be
            // unique, so there is nothing to compare.
            if (found == whole.names.end()) continue;
            ASSERT_EQ(kept.LocalFileName(note), found->second) << "round " << round;
        }
    }
}

// A relative URL as it was made by climbing from the page one folder at a time and asking at each
// step whether the target lies below, with each name read from the whole path: the URLs must not
// change with how the climb is made.
std::string StepByStepURL(ExportFileManager const& names, Node const* target, Node const* page) {
    if (target == page) return "#";
    // Takes the part after the last slash and cuts it at the first dot, so "/"-separated own names
    // and extensions do not enter the address.
    auto const shortName = [&](Node const* note) {
        std::string name = names.FileNameFor(note);
        if (size_t const slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
        return name.substr(0, name.find('.'));
    };
    std::string climb;
    Node const* d = page;
    while (d && !d->IsRoot()) {
        Node const* parent = d->Father();
        // Stops below the nearest folder that holds both notes. The parent being the target does
        // not count, because the target's page lies outside its own folder: from beta to its
        // parent alpha one more step up is needed, giving "../alpha".
        if (parent && target->IsDescendedFrom(parent) && parent != target) break;
        climb += "../";
        d = parent;
    }
    std::string path = shortName(target);
    Node const* e = target;
    while (e && e != d && !e->IsRoot()) {
        e = e->Father();
        // Collects folder names upwards from the target until the folder shared with the page. For
        // siblings that is reached at once and the bare name remains; for a target below the page,
        // the loop condition ends the walk at the page, whose name has by then been added.
        if (!e || e == (d ? d->Father() : nullptr) || e->IsRoot()) break;
        path = shortName(e) + "/" + path;
    }
    // The extension is fixed, so callers must pass the same ".x" to the manager.
    return climb + path + ".x";
}

TEST_F(ExportNaming, RelativeURLsAreThoseOfTheStepByStepClimb) {
    // Chains and bushes, pages above, below and beside their targets, notes that write no page.
    std::vector<std::string> const names = {"c", "c", "a.b", "", ".", "q", "x.y.z"};
    std::mt19937 random(63);
    for (int round = 0; round < 20; ++round) {
        TearDown();
        SetUp();
        std::vector<Node*> notes;
        for (int n = 0; n < 80; ++n) {
            // Every other round mostly one deep chain.
            bool const chained = round % 2 == 1 && random() % 8 != 0;
            // A chained note goes below the one made just before it, which builds the depth; about
            // one in eight of the notes in such rounds breaks the chain.
            Node* parent = notes.empty() || (!chained && random() % 4 == 0)
                               ? nullptr
                               : chained ? notes.back() : notes[random() % notes.size()];
            Node* note = Make(names[random() % names.size()], parent);
            if (random() % 9 == 0) note->SetBoolean("HTMLDontExport", true);
            notes.push_back(note);
        }
        ExportFileManager const kept(doc.get());
        // Pairs every note with every note, itself included, so the "#" case and both directions
        // of each pair are covered.
        for (Node const* target : notes)
            for (Node const* page : notes)
                ASSERT_EQ(kept.RelativeURL(target, page, ".x"), StepByStepURL(kept, target, page))
                    << "round " << round;
    }
}

}  // namespace
}  // namespace plx
