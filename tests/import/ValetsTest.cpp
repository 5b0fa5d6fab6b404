/*
 * Checks the two valets that exchange records with other applications: DevonThinkValet writes
 * notes as a property list, and DeliciousMonsterValet reads a book record into a note. The helpers
 * build and take apart property lists with libplist, so the valets' output is judged by a separate
 * parser. The export tests run under the model lock, the book tests import straight into a note,
 * and the last tests go through ImportManager with a source that has its own pasteboard.
 */
#include "import/DeliciousMonsterValet.h"
#include "import/DevonThinkValet.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <fstream>
#include <memory>

#include "ImportFilesFixture.h"
#include "attributes/BuiltInPrototypes.h"
#include "import/ImportManager.h"
#include "import/ImportSource.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextSelection.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/Image.h"
#include "platform/core/Pasteboard.h"
#include "startup/CoreServices.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

// Freeing a root frees everything below it. Only roots are therefore put into a Plist; items
// fetched from one are borrowed and must not be freed.
struct FreePlist {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, FreePlist>;

Plist Parse(std::string const& bytes) {
    // Stays null when the bytes do not parse, so the caller gets an empty Plist.
    plist_t parsed = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &parsed);
    return Plist(parsed);
}

std::string StringAt(plist_t dict, char const* key) {
    plist_t item = plist_dict_get_item(dict, key);
    if (!item || plist_get_node_type(item) != PLIST_STRING) return "<none>";
    uint64_t length = 0;
    // The pointer leads into the node itself, so the text is copied into the result while the
    // dictionary is still there.
    char const* text = plist_get_string_ptr(item, &length);
    return std::string(text, length);
}

std::vector<std::string> Keys(plist_t dict) {
    std::vector<std::string> keys;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &key, &value);
        // A null key marks the end. Each key handed out is a copy that the caller frees, and the
        // iterator is freed after the loop.
        if (!key) break;
        keys.push_back(key);
        free(key);
    }
    free(it);
    // Sorted, so that the comparison does not depend on the order in which the dictionary gives
    // out its keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A book record as the library application writes it, as an XML property list.
std::string BookRecord(bool cover, std::string const& coverBytes = {}) {
    // The dictionary takes over each value set in it, so freeing this root at the end of the
    // function releases them all.
    Plist dict(plist_new_dict());
    plist_dict_set_item(dict.get(), "isbn", plist_new_string("9780262510875"));
    plist_dict_set_item(dict.get(), "creatorsCompositeString", plist_new_string("Abelson, Sussman"));
    plist_dict_set_item(dict.get(), "title", plist_new_string("Structure"));
    plist_dict_set_item(dict.get(), "publishersCompositeString", plist_new_string("MIT Press"));
    // A number and not a string; the importer has to turn it into the text "320".
    plist_dict_set_item(dict.get(), "pages", plist_new_uint(320));
    plist_dict_set_item(dict.get(), "type", plist_new_string("Book"));
    plist_dict_set_item(dict.get(), "uuidString", plist_new_string("U-1"));
    // Without a cover the key is missing altogether, which is not the same as a cover with no
    // bytes.
    if (cover)
        plist_dict_set_item(dict.get(), "coverImageTinyImageData",
                            plist_new_data(coverBytes.data(), coverBytes.size()));
    char* xml = nullptr;
    uint32_t length = 0;
    // The buffer belongs to libplist: it is copied by its length and then given back through the
    // library's own function.
    plist_to_xml(dict.get(), &xml, &length);
    std::string result(xml, length);
    plist_to_xml_free(xml);
    return result;
}

class Valets : public test::ImportFilesFixture {};

TEST_F(Valets, RecordsAreAnArrayInTheCopiedOrderWithTheNotesFields) {
    Node* first = NodeMaker(doc.get()).Make("First", root, nullptr, 0, 0);
    Node* second = NodeMaker(doc.get()).Make("Second", root, nullptr, 0, 0);
    first->Set("Tags", std::string("red;blue"));
    NodeText(second).SetText("second text");
    std::optional<std::string> bytes;
    {
        // The notes are read under the model lock. The inner block ends the hold before the checks
        // begin.
        ModelHold hold(doc->Lock());
        bytes = DevonThinkValet(NodeVector{first, second}).PropertyList();
    }
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("<plist version=\"1.0\">"), std::string::npos);
    // Owns the whole tree; the items a, b and tags below point into it.
    Plist const records = Parse(*bytes);
    ASSERT_EQ(plist_get_node_type(records.get()), PLIST_ARRAY);
    ASSERT_EQ(plist_array_get_size(records.get()), 2u);
    plist_t a = plist_array_get_item(records.get(), 0);
    plist_t b = plist_array_get_item(records.get(), 1);
    EXPECT_EQ(StringAt(a, "Name"), "First");
    EXPECT_EQ(StringAt(b, "Text"), "second text");
    // Without RTF or RTFD text: five keys only.
    EXPECT_EQ(Keys(b), (std::vector<std::string>{"Created", "Name", "Tags", "Text", "URL"}));
    // The attribute is the one string "red;blue", but the record holds an array of two strings, so
    // item 1 is blue.
    plist_t tags = plist_dict_get_item(a, "Tags");
    ASSERT_EQ(plist_array_get_size(tags), 2u);
    uint64_t length = 0;
    EXPECT_STREQ(plist_get_string_ptr(plist_array_get_item(tags, 1), &length), "blue");
}

// Real-world check: plistutil reads the records.
TEST_F(Valets, PlistutilReadsTheRecords) {
    // Characters with a meaning in XML, followed here from the valet's output through the binary
    // form and back.
    Node* note = NodeMaker(doc.get()).Make("Note <&>", root, nullptr, 0, 0);
    std::optional<std::string> bytes;
    {
        ModelHold hold(doc->Lock());
        bytes = DevonThinkValet(NodeVector{note}).PropertyList();
    }
    ASSERT_TRUE(bytes);
    test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // plistutil opens it.
    std::ofstream(folder.Path("records.plist")) << *bytes;
    test::ToolRun const run = test::RunTool(
        {"plistutil", "-i", folder.Path("records.plist"), "-o", folder.Path("records.bin")});
    // Skips only when the tool could not be run. If it ran and refused the file, the status check
    // below fails.
    if (!run.ran) GTEST_SKIP() << "plistutil is not installed";
    EXPECT_EQ(run.status, 0) << run.output;
    test::ToolRun const back = test::RunTool(
        {"plistutil", "-i", folder.Path("records.bin"), "-o", "-"});
    EXPECT_NE(back.output.find("Note &lt;&amp;&gt;"), std::string::npos) << back.output;
}

TEST_F(Valets, CopyingPutsTheRecordsOnThePasteboard) {
    InstallCoreServices();
    Node* note = NodeMaker(doc.get()).Make("Copied", root, nullptr, 0, 0);
    // Copy is given only the item to fill; which notes it writes is settled by this selection.
    HypertextSelection(doc.get()).Select(NodeVector{note});
    platform::PasteboardItem item;
    {
        ModelHold hold(doc->Lock());
        HypertextConstructionHelp(doc.get()).Copy(item);
    }
    std::string const records = item.DataForType(DevonThinkValet::kFlavor);
    EXPECT_NE(records.find("Copied"), std::string::npos) << records;
}

TEST_F(Valets, ABookRecordFillsTheNote) {
    EXPECT_TRUE(DeliciousMonsterValet().Import(BookRecord(false), target));
    EXPECT_EQ(target->GetString("ISBN"), "9780262510875");
    EXPECT_EQ(target->GetString("Authors"), "Abelson, Sussman");
    EXPECT_EQ(target->GetString("BookTitle"), "Structure");
    // The title goes to two places, BookTitle and the note's own name.
    EXPECT_EQ(target->GetString("Name"), "Structure");
    EXPECT_EQ(target->GetString("Publisher"), "MIT Press");
    EXPECT_EQ(target->GetString("Pages"), "320");
    EXPECT_EQ(target->GetString("RefType"), "Book");
    EXPECT_EQ(target->GetString("UUID"), "U-1");
    // No "/Prototypes/Reference" here: the prototype is left as it was.
    EXPECT_EQ(NodeFacade(target).GetPrototype(), nullptr);
    // Data that holds no record must be reported with false, since callers go by the result.
    EXPECT_FALSE(DeliciousMonsterValet().Import("", target));
    EXPECT_FALSE(DeliciousMonsterValet().Import("not a property list", target));
}

TEST_F(Valets, ABookTakesTheReferencePrototypeWhenTheDocumentHasOne) {
    // Asking for the prototype is what provides it; without this line Import would leave the
    // note's prototype unset, as in the test above.
    Node* reference = BuiltInPrototypes(doc.get()).ForReference();
    ASSERT_TRUE(reference);
    DeliciousMonsterValet().Import(BookRecord(false), target);
    EXPECT_EQ(NodeFacade(target).GetPrototype(), reference);
}

// A cover is attached only when its bytes decode as a picture.
TEST_F(Valets, ACoverPictureFollowsTheTextOnlyWhenItIsOne) {
    NodeText(target).SetText("notes");
    // Sixteen bytes: two by two pixels of four bytes each.
    std::string const png = platform::Image::EncodePNG(std::string(4 * 2 * 2, '\x40'), 2, 2);
    DeliciousMonsterValet().Import(BookRecord(true, png), target);
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    EXPECT_EQ(text.String().substr(0, 5), "notes");
    ASSERT_EQ(text.Attachments().size(), 1u);
    // The attachment holds the record's own bytes, not a picture encoded again.
    EXPECT_EQ(text.Attachments().front().second->contents, png);

    Node* other = NodeMaker(doc.get()).Make("other", root, nullptr, 0, 0);
    NodeText(other).SetText("plain");
    DeliciousMonsterValet().Import(BookRecord(true, "not a picture"), other);
    EXPECT_TRUE(NodeText(other).CreateAttributedString().Attachments().empty());
    EXPECT_EQ(NodeText(other).GetText(), "plain");
}

// An import source with a pasteboard of its own, so the tests do not depend on the system's. Item
// adds one pasteboard item, which may carry several kinds of data, and returns the source so that
// calls can be chained. ImportManager gets a pointer to the source, so the source is declared
// before it.
class ValetSource : public ImportSource {
public:
    platform::Pasteboard const* GetPasteboard() const override { return &pasteboard; }
    ValetSource& Item(std::vector<std::pair<std::string, std::string>> const& entries) {
        platform::PasteboardItem item;
        for (auto const& [kind, data] : entries) item.SetData(kind, data);
        pasteboard.WriteItems({item});
        return *this;
    }
    platform::Pasteboard pasteboard;
};

TEST_F(Valets, PastedBooksFillOneNoteEachWithTheirUrls) {
    ValetSource source;
    source.Item({{DeliciousMonsterValet::kFlavor, BookRecord(false)},
                 {platform::PasteboardItem::kURLType, "https://example.org/1"}});
    // A record that does not read makes no note (an empty one is not kept as if imported).
    source.Item({{DeliciousMonsterValet::kFlavor, "not a record"}});
    source.Item({{DeliciousMonsterValet::kFlavor, BookRecord(false)}});
    ImportManager manager(&source, target, root);
    EXPECT_TRUE(manager.Import());
    // Three items but two readable books: the first fills the target itself, and the second gets
    // the other note.
    ASSERT_EQ(manager.Targets().size(), 2u);
    EXPECT_EQ(target->GetString("URL"), "https://example.org/1");
    EXPECT_EQ(manager.Targets()[1]->GetString("Pages"), "320");
}

// The pasted record's identifier is encoded as data, never evaluated as an expression.
TEST_F(Valets, ARecordIdentifierBecomesAnEncodedItemLink) {
    // The part after AB-12 has the look of an assignment to the note's name, which would show if
    // the string were run.
    std::string const record =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>AB-12 $Name=\"x\"</string>"
        "</array></plist>";
    ValetSource source;
    source.Item({{"DevonThinkPro2RecordPboardType", record}});
    ImportManager manager(&source, target, root);
    manager.DevonThinkURL();
    // The space becomes %20, the dollar sign %24, the equals sign %3d and the quotation mark %22;
    // letters, digits and the hyphen pass as they are.
    EXPECT_EQ(target->GetString("URL"), "x-devonthink-item://AB-12%20%24Name%3d%22x%22");
    // The name is unchanged, so the assignment in the identifier had no effect.
    EXPECT_EQ(target->GetString("Name"), "untitled");
    // A dictionary where the array should be holds no identifier, and no link is made.
    EXPECT_FALSE(DevonThinkValet::ItemURL("<plist version=\"1.0\"><dict/></plist>"));
}

}  // namespace
}  // namespace plx
