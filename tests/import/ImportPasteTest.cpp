// Import of what a paste or a drop offers: the manager with a source, its order of types, names
// from pasted text, further notes for several items, and the items for pasted strings.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "import/ImportFilesFixture.h"
#include "import/ImportManager.h"
#include "import/ImportSource.h"
#include "import/ImportTestSupport.h"
#include "import/Importable.h"
#include "import/ImportableImageFile.h"
#include "import/ImportableRTF.h"
#include "import/ImportableRTFFile.h"
#include "import/ImportableText.h"
#include "import/ImportableTextFile.h"
#include "import/ImportableURL.h"
#include "import/ImportableVCard.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "platform/core/Image.h"
#include "platform/core/Pasteboard.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using platform::PasteboardItem;
using test::operator<<;
namespace type = pasteboardtype;

// A pasteboard of its own, as the map's holders read theirs.
class PasteSource : public ImportSource {
public:
    // The pointer leads into this object, so a source must live as long as whatever reads it. The
    // tests therefore declare the source before the manager that gets its address.
    platform::Pasteboard const* GetPasteboard() const override { return &pasteboard; }
    // One item per call, each holding the given types and strings.
    PasteSource& Item(std::vector<std::pair<std::string, std::string>> const& entries) {
        PasteboardItem item;
        for (auto const& [kind, data] : entries) item.SetData(kind, data);
        // Chained calls build up one pasteboard of several items: the tests with three URLs or
        // three files rely on WriteItems adding to what earlier calls wrote. With no entries, an
        // item without types is still written.
        pasteboard.WriteItems({item});
        return *this;
    }
    platform::Pasteboard pasteboard;
};

// The pixel data is 4 * 2 * 4 = 32 bytes, four for each pixel of a 4 by 2 picture. A string of
// another length would not match the size passed beside it.
std::string PastePNG() { return platform::Image::EncodePNG(std::string(4 * 2 * 4, '\x40'), 4, 2); }

// The lines end in CRLF. The card test compares the note's text with this constant, so it also
// checks that the import leaves the line ends as they are.
constexpr char kCard[] = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada Lovelace\r\nEND:VCARD\r\n";

class ImportPasteTest : public test::ImportFilesFixture {
protected:
    // Hands the manager back after the import, so that a test can still ask it for Targets,
    // DontCreate and IsValid. Pass a named source rather than a temporary, because the manager is
    // given its address and outlives this call. The result is optional, for tests that look only
    // at the notes.
    std::unique_ptr<ImportManager> Run(PasteSource const& source, bool* result = nullptr) {
        auto manager = std::make_unique<ImportManager>(&source, target, root);
        bool const imported = manager->Import();
        if (result) *result = imported;
        return manager;
    }
};

// --- Names from pasted text ---------------------------------------------------------------------

struct NameCase {
    char const* name;
    std::string text;
    std::string expected;
};

// Needs no document: ChooseName is asked on a manager that has neither target nor container, so
// the name has to come from the text alone.
class ChooseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChooseNameTest, NamesAPastedText) {
    ImportManager manager(nullptr, nullptr);
    EXPECT_EQ(manager.ChooseName(GetParam().text), GetParam().expected);
}

// Gives runs of an exact length, so that the cuts at 100 and from 255 can be counted off in the
// cases.
std::string Repeat(char c, size_t n) { return std::string(n, c); }

// The first case has 8 units and stays whole despite its full stop. The b case has 99 + 2 + 49 =
// 150 units: the cut at 100 leaves one blank at the end, which trimming removes. In the d case the
// full stop is at index 265 and the blank at 260, so the name ends at the blank. In the f case the
// blank at 10 is too early, and the name ends before the comma at 301.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChooseNameTest,
    ::testing::Values(
        NameCase{"NineUnitsOrFewerStayWholeAndUntrimmed", " a. b c ", " a. b c "},
        NameCase{"ALeadingLineFeedGivesTheEmptyName", "\nlonger than nine", ""},
        NameCase{"CutAtTheFirstSentenceEndAndTrimmed", "  Hello world! And more.", "Hello world"},
        NameCase{"ACarriageReturnEndsTheName", "First line\rsecond", "First line"},
        NameCase{"WithoutSentenceEndAHundredOrFewerStay", Repeat('a', 100), Repeat('a', 100)},
        NameCase{"WithoutSentenceEndALongTextIsCutAtAHundred",
                 Repeat('b', 99) + "  " + Repeat('c', 49), Repeat('b', 99)},
        NameCase{"ALateSentenceEndGivesWayToABlankFrom255", Repeat('d', 260) + " tail. x",
                 Repeat('d', 260)},
        NameCase{"ALateSentenceEndStaysWithoutABlank", Repeat('e', 300) + ".x", Repeat('e', 300)},
        NameCase{"AnEarlyBlankDoesNotCountForALateEnd",
                 Repeat('f', 10) + " " + Repeat('g', 290) + ",tail. x",
                 Repeat('f', 10) + " " + Repeat('g', 290)},
        // 99 units and a character of two units across the cut: it is left out whole.
        NameCase{"ACharacterCutInTwoAtAHundredIsLeftOut",
                 Repeat('h', 99) + "\xF0\x9F\x98\x80" + Repeat('i', 20), Repeat('h', 99)},
        // Units, not bytes: nine two-byte letters are nine units.
        NameCase{"LengthsCountUTF16Units",
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}),
    test::CaseName());

// --- Items for pasted strings --------------------------------------------------------------------

struct CreateCase {
    char const* name;
    std::string type;
    // What typeid refers to lives until the program ends, so the address stored in the case list
    // stays good while the tests run.
    std::type_info const* expected;  // null: no item
};

class CreateByTypeTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateByTypeTest, ChoosesTheItemByPasteboardType) {
    std::unique_ptr<Importable> item = Importable::Create("value", GetParam().type);
    // A case without an expected type ends here, since the comparison below dereferences both the
    // item and the expected type.
    if (!GetParam().expected) {
        EXPECT_EQ(item, nullptr);
        return;
    }
    ASSERT_NE(item, nullptr);
    // On a reference to a polymorphic object typeid gives the dynamic type. The class must match
    // exactly: a class derived from the expected one would fail here, where a dynamic_cast would
    // accept it.
    Importable const& made = *item;
    EXPECT_EQ(typeid(made), *GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CreateByTypeTest,
    ::testing::Values(CreateCase{"VCard", type::kVCard, &typeid(ImportableVCard)},
                      CreateCase{"RTF", PasteboardItem::kRtfType, &typeid(ImportableRTF)},
                      CreateCase{"URL", type::kURL, &typeid(ImportableURL)},
                      CreateCase{"PlainText", PasteboardItem::kStringType, &typeid(ImportableText)},
                      CreateCase{"ImageGivesNone", type::kImage, nullptr},
                      CreateCase{"UnknownGivesNone", "com.example.other", nullptr},
                      // "value" names no file that exists.
                      CreateCase{"FileURLOfNoFileGivesNone", type::kFileURL, nullptr}),
    test::CaseName());

TEST_F(ImportPasteTest, AFileURLGivesTheItemForTheFileItNames) {
    // Both the folder and the file have a blank in their names. It goes into the URL unescaped,
    // and the file still has to be found.
    std::string const path = temp.Make("notes dir/a b.txt", "text");
    std::unique_ptr<Importable> item = Importable::Create("file://" + path, type::kFileURL);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(dynamic_cast<ImportableTextFile*>(item.get()));
    // Escapes are decoded; a plain path is taken as written.
    std::string const escaped = temp.Make("c%20d.rtf", "{\\rtf1 x}");
    // The file on disk is really called c%20d.rtf, so its percent sign is written as %25 in the
    // URL. Decoding c%2520d.rtf once gives that name; decoding it twice would look for "c d.rtf",
    // which does not exist.
    item = Importable::CreateForFileURL("file://" + temp.Path("c%2520d.rtf"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(dynamic_cast<ImportableRTFFile*>(item.get()));
    EXPECT_NE(Importable::CreateForFileURL(escaped), nullptr);
    EXPECT_EQ(Importable::CreateForFileURL("file://" + temp.Path("missing.txt")), nullptr);
}

// --- The manager's import ---------------------------------------------------------------------

TEST_F(ImportPasteTest, PlainTextNamesTheTargetAndBecomesItsText) {
    PasteSource source;
    // The text is longer than nine units, so its name stops before the first full stop, while the
    // note's text keeps both sentences.
    source.Item({{PasteboardItem::kStringType, "A first sentence. And a second one."}});
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    EXPECT_FALSE(manager->DontCreate());
    EXPECT_EQ(Name(target), "A first sentence");
    EXPECT_EQ(Text(target), "A first sentence. And a second one.");
    EXPECT_EQ(manager->Targets(), NodeVector{target});
}

TEST_F(ImportPasteTest, ThreeURLItemsFillThePlaceholderAndTwoNewNotesInARow) {
    // With this note the root holds two children before the import. The first new note therefore
    // lands at 3 × 2 = 6 and the second, with one more child before it, at 3 × 3 = 9.
    Make("Other");
    PasteSource source;
    source.Item({{type::kURL, "https://a.example/"}, {type::kURLName, "Example"}})
        .Item({{type::kURL, "https://b.example/"}})
        .Item({{type::kURL, "https://c.example/"}});
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    // A URL item itself reports nothing imported: the manager counts it.
    EXPECT_FALSE(manager->IsValid());
    NodeVector const targets = manager->Targets();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], target);
    // Each new note after the previous one, at 3 × the container's children before it.
    EXPECT_EQ(targets[1]->ElderBrother(), targets[0]);
    EXPECT_EQ(targets[2]->ElderBrother(), targets[1]);
    EXPECT_EQ(NodeFacade(targets[1]).GetDouble("Xpos"), 3.0 * 2);
    EXPECT_EQ(NodeFacade(targets[2]).GetDouble("Xpos"), 3.0 * 3);
    EXPECT_EQ(NodeFacade(targets[2]).GetDouble("Ypos"), 0.0);
    // Only the first item carries a title, yet all three notes must have it, whereas each keeps
    // the URL of its own item.
    std::vector<std::string> urls;
    for (Node* note : targets) {
        urls.push_back(NodeFacade(note).GetString("URL"));
        EXPECT_EQ(Name(note), "Example");
    }
    EXPECT_EQ(urls, (std::vector<std::string>{"https://a.example/", "https://b.example/",
                                              "https://c.example/"}));
}

TEST_F(ImportPasteTest, WithoutATitleLaterURLNotesKeepTheNameNew) {
    PasteSource source;
    source.Item({{type::kURL, "https://a.example/"}}).Item({{type::kURL, "https://b.example/"}});
    auto manager = Run(source);
    ASSERT_EQ(manager->Targets().size(), 2u);
    // The placeholder keeps the name it had before the import, and the note made for the second
    // item keeps the one it was made with. Neither takes its URL as a name.
    EXPECT_EQ(Name(manager->Targets()[0]), "untitled");
    EXPECT_EQ(Name(manager->Targets()[1]), "new");
}

TEST_F(ImportPasteTest, FilesAreImportedUntilOneNamesNoFile) {
    std::string const a = temp.Make("a.txt", "alpha");
    std::string const c = temp.Make("c.txt", "gamma");
    PasteSource source;
    // The file in the middle does not exist and ends the import, so c.txt is left out although it
    // is there. The result is still true, because a.txt had been read by then.
    source.Item({{type::kFileURL, "file://" + a}})
        .Item({{type::kFileURL, "file://" + temp.Path("gone.txt")}})
        .Item({{type::kFileURL, "file://" + c}});
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    EXPECT_EQ(manager->Targets(), NodeVector{target});
    EXPECT_EQ(Name(target), "a.txt");
    // The target is the root's only child, so the item that failed has not left an empty note
    // behind.
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"a.txt"});
}

TEST_F(ImportPasteTest, ThreeFilesGiveThreeNotes) {
    PasteSource source;
    // Each file holds its own name as text, and Make returns the path that goes into the URL. The
    // order of the items must become the order of the notes, with the placeholder taking the first
    // file.
    for (char const* name : {"one.txt", "two.txt", "three.txt"})
        source.Item({{type::kFileURL, "file://" + temp.Make(name, name)}});
    auto manager = Run(source);
    ASSERT_EQ(manager->Targets().size(), 3u);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"one.txt", "two.txt", "three.txt"}));
}

struct NothingCase {
    char const* name;
    // The same pairs of type and data that PasteSource::Item takes, so a case can be handed on
    // unchanged.
    std::vector<std::pair<std::string, std::string>> entries;
};

// Takes the parameter through WithParamInterface, because the fixture already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class ImportNothingTest : public ImportPasteTest,
                          public ::testing::WithParamInterface<NothingCase> {};

// Promised mail, DEVONthink records and calendar events find nothing on this system; neither do a
// book record that does not read (counted as nothing rather than as an empty import), data of no
// known type or a file URL of no file.
TEST_P(ImportNothingTest, NothingImportableSaysDontCreate) {
    PasteSource source;
    source.Item(GetParam().entries);
    // Starts as true, so the false expected below has to come from Import.
    bool imported = true;
    auto manager = Run(source, &imported);
    EXPECT_FALSE(imported);
    EXPECT_TRUE(manager->DontCreate());
    EXPECT_EQ(Name(target), "untitled");
    // The target is listed even when nothing came in, so a caller cannot tell success from
    // Targets; DontCreate and the result of Import tell it.
    EXPECT_EQ(manager->Targets(), NodeVector{target});
}

// The Empty case is one item that offers no types, not a pasteboard without items.
INSTANTIATE_TEST_SUITE_P(
    Sources, ImportNothingTest,
    ::testing::Values(NothingCase{"PromisedMail", {{type::kFilesPromise, "x"}}},
                      NothingCase{"DevonThinkRecord", {{type::kDevonThinkPro2Record, "<plist/>"}}},
                      NothingCase{"CalendarEvent", {{type::kCalendarEvent, "a/b"}}},
                      NothingCase{"DeliciousLibrary", {{type::kDeliciousLibrary, "x"}}},
                      NothingCase{"UnknownType", {{"com.example.other", "x"}}},
                      NothingCase{"FileOfNoFile", {{type::kFileURL, "file:///nonexistent/x.txt"}}},
                      NothingCase{"ImageThatDoesNotRead", {{type::kImage, "not a picture"}}},
                      NothingCase{"Empty", {}}),
    test::CaseName());

TEST_F(ImportPasteTest, AURLAloneCountsAsImported) {
    PasteSource source;
    source.Item({{type::kURL, "https://only.example/"}});
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    EXPECT_FALSE(manager->DontCreate());
    EXPECT_EQ(NodeFacade(target).GetString("URL"), "https://only.example/");
}

TEST_F(ImportPasteTest, AVCardFillsTheNoteAndGivesItThePersonPrototype) {
    PasteSource source;
    // The item offers a card and a plain string together. The note's text must be the whole card,
    // so the card goes before the string.
    source.Item({{type::kVCard, kCard}, {PasteboardItem::kStringType, "Ada"}});
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    EXPECT_EQ(Text(target), kCard);
    // The prototype is asserted before its name is read, since a note without a prototype gives
    // null here.
    Node* prototype = NodeFacade(target).GetPrototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(Name(prototype), "Person");
}

TEST_F(ImportPasteTest, AVCardItemThatHoldsNoCardIsNotValid) {
    ImportableVCard item("no card here");
    ImportManager manager(target, root);
    // Handing the item straight to ImportIt goes round the pasteboard and its order of types. The
    // test keeps the item, so it can ask the item itself whether it read.
    manager.ImportIt(item);
    EXPECT_FALSE(item.IsValid());
    EXPECT_EQ(NodeFacade(target).GetPrototype(), nullptr);
}

TEST_F(ImportPasteTest, RichTextKeepsItsRTFAndThePlainTextDoesNotReplaceIt) {
    std::string const rtf = "{\\rtf1\\ansi {\\b Bold} words.}";
    PasteSource source;
    // The plain string says the same as the rich text. Were it imported afterwards as well, HasRTF
    // would no longer hold. "Bold words." has 11 units, more than the nine that stay whole, so the
    // name loses its full stop.
    source.Item({{PasteboardItem::kRtfType, rtf}, {PasteboardItem::kStringType, "Bold words."}});
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    EXPECT_TRUE(NodeText(target).HasRTF());
    EXPECT_EQ(Text(target), "Bold words.");
    EXPECT_EQ(Name(target), "Bold words");
    EXPECT_EQ(manager->Targets(), NodeVector{target});
}

TEST_F(ImportPasteTest, RichTextWhoseTextIsAnOutlineAlsoGetsTheOutlineNotes) {
    // Each \par ends a line and each \tab indents the next by one level, so B and C become
    // children of A, and D stands beside A.
    ImportableRTF item("{\\rtf1\\ansi A\\par\\tab B\\par\\tab C\\par D}");
    ImportManager manager(target, root);
    manager.ImportIt(item);
    EXPECT_TRUE(item.IsValid());
    EXPECT_TRUE(NodeText(target).HasRTF());
    EXPECT_EQ(test::Outline(target), "A\n  B\n  C\nD\n");
    EXPECT_EQ(Name(target), "imported outline");
    EXPECT_EQ(NodeFacade(target).GetDouble("Width"), 5.0);
}

TEST_F(ImportPasteTest, APictureIsAnAdornmentOnAMapAndTheTextElsewhere) {
    PasteSource source;
    source.Item({{type::kImage, PastePNG()}});
    // This permission is what separates the two halves of the test. The second source never gets
    // it, and there the picture goes into the note's text.
    source.SetAllowAdornments(true);
    bool imported = false;
    auto manager = Run(source, &imported);
    EXPECT_TRUE(imported);
    ASSERT_EQ(manager->Targets().size(), 1u);
    Node* adornment = manager->Targets()[0];
    EXPECT_NE(adornment, target);
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_EQ(NodeFacade(adornment).GetDouble("Width"), 10.0);
    // The placeholder was not used for the picture. It stays in the document but hidden, and
    // Targets names the adornment in its place.
    EXPECT_TRUE(target->IsHidden());

    // The second half needs a placeholder of its own, as the first one is hidden by now.
    Node* other = Make("untitled");
    PasteSource plain;
    plain.Item({{type::kImage, PastePNG()}});
    ImportManager elsewhere(&plain, other, root);
    EXPECT_TRUE(elsewhere.Import());
    EXPECT_TRUE(NodeText(other).HasRTFD());
}

TEST_F(ImportPasteTest, CanPasteWhatImportUses) {
    struct Case {
        char const* type;
        bool canPaste;
    };
    for (Case c : {Case{PasteboardItem::kStringType, true}, Case{PasteboardItem::kRtfType, true},
                   Case{type::kURL, true}, Case{type::kVCard, true}, Case{type::kImage, true},
                   Case{type::kFileURL, false}, Case{type::kDevonThink2Record, false},
                   Case{type::kFilesPromise, false}, Case{"com.example.other", false}}) {
        PasteSource source;
        // The data is "x" throughout, which is neither a card nor a picture. Those types are still
        // expected to be pasteable, so the answer goes by the type offered and not by whether the
        // data reads.
        source.Item({{c.type, "x"}});
        ImportManager manager(&source, nullptr, nullptr);
        // All types share one test, so the type is printed to show which of them failed.
        EXPECT_EQ(manager.CanPaste(), c.canPaste) << c.type;
    }
    // Without a source there is no pasteboard to look at; both calls must answer false and not
    // touch the null pointers.
    ImportManager none(nullptr, nullptr, nullptr);
    EXPECT_FALSE(none.CanPaste());
    EXPECT_FALSE(none.Import());
}

TEST_F(ImportPasteTest, TheManagerStartsWithTheSourcesAdornmentPermission) {
    PasteSource source;
    source.SetAllowAdornments(true);
    // A new manager is built after each change of the source, so this checks the value a manager
    // starts with, not whether a living one follows its source.
    EXPECT_TRUE(ImportManager(&source, target, root).AllowAdornments());
    source.SetAllowAdornments(false);
    EXPECT_FALSE(ImportManager(&source, target, root).AllowAdornments());
}

TEST_F(ImportPasteTest, BytesThatAreNotUTF8ReachTheNoteAsReplacementCharacters) {
    PasteSource source;
    // The byte FF never occurs in UTF-8, and C3 would need a continuation byte where a blank
    // follows. Each gives one U+FFFD, three bytes in the expected text, and the blank after C3 is
    // kept.
    source.Item({{PasteboardItem::kStringType, std::string("ab\xFF\xC3 cd")}});
    Run(source);
    EXPECT_EQ(Text(target), "ab\xEF\xBF\xBD\xEF\xBF\xBD cd");
}

}  // namespace
}  // namespace plx
