/*
 * Checks that importing a Scrivener project builds the expected notes, attributes, text and links
 * in a Hypertext. The fixture puts project XML and item files into an in-memory package,
 * ScrivReader::ImportTo turns them into notes under the root, and the tests find those notes by
 * name. Many tests share kScrivProject, so an edit made there for one of them can change what the
 * others find. The tests at the end check colour and range parsing directly and read a package
 * from a folder on disk.
 */
#include "import/ScrivReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "action/PlxError.h"
#include "import/ScrivFolderPackage.h"
#include "import/ScrivMemoryPackage.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/LinkManager.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

// Items are tied to files by ID: item 2 uses the "Files/Docs/2" files that Package() adds, item 3
// its synopsis. Several entries lead nowhere on purpose, such as keyword 99 and reference 404, and
// others repeat, such as keyword 10 and OnAdd. The item titled "Scene one" must be looked up as
// "Renamed", because its custom field replaces the title.
std::string const kScrivProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<ScrivenerProject>
  <Binder>
    <BinderItem ID="1" Type="DraftFolder">
      <Title>Draft</Title>
      <MetaData><LabelID>2</LabelID><StatusID>5</StatusID><IncludeInCompile>Yes</IncludeInCompile>
        <PageBreakBefore>yes</PageBreakBefore></MetaData>
      <CorkboardAndOutliner><CorkboardSettings><FreeformMode>Yes</FreeformMode>
        <FreeformCorkboardDocuments>
          <IndexCardBinderID Position="12,30">2</IndexCardBinderID>
          <Other Position="1,1">3</Other>
        </FreeformCorkboardDocuments></CorkboardSettings></CorkboardAndOutliner>
      <Children>
        <BinderItem ID="2" Type="Text">
          <Title>Scene one</Title>
          <MetaData><FileExtension>rtf</FileExtension>
            <CustomMetaData>
              <MetaDataItem><FieldID>Mood</FieldID><Value>dark</Value></MetaDataItem>
              <MetaDataItem><FieldID>Name</FieldID><Value>Renamed</Value></MetaDataItem>
              <MetaDataItem><FieldID>OnAdd</FieldID><Value>$Name="x"</Value></MetaDataItem>
              <MetaDataItem><FieldID>HTMLExportCommand</FieldID><Value>rm -rf x</Value></MetaDataItem>
              <MetaDataItem><FieldID>OnAdd</FieldID><Value>again</Value></MetaDataItem>
              <MetaDataItem><FieldID>Subtitle</FieldID></MetaDataItem>
            </CustomMetaData></MetaData>
          <Keywords><KeywordID>10</KeywordID><KeywordID>11</KeywordID><KeywordID>10</KeywordID>
            <KeywordID>99</KeywordID></Keywords>
          <References>
            <Reference BinderID="" Destination="https://example.com/a"/>
            <Reference BinderID="3" Destination="[Internal Link]"/>
            <Reference BinderID="404" Destination="[Internal Link]"/>
          </References>
        </BinderItem>
        <BinderItem ID="3" Type="Text"><Title>Scene two</Title>
          <Keywords><KeywordID>13</KeywordID></Keywords></BinderItem>
        <BinderItem ID="../../outside" Type="Text"><Title>Escape</Title></BinderItem>
        <BinderItem ID="4" Type="Image"><MetaData><FileExtension>png</FileExtension></MetaData></BinderItem>
      </Children>
    </BinderItem>
    <BinderItem ID="9" Type="Folder"><Title>Templates</Title></BinderItem>
  </Binder>
  <LabelSettings><Title>Label</Title><DefaultLabelID>3</DefaultLabelID>
    <Labels><Label ID="2" Color="1 0 0.5">Red-ish</Label><Label ID="3" Color="0 0 0">Plain</Label></Labels>
  </LabelSettings>
  <StatusSettings><DefaultStatusID>1</DefaultStatusID>
    <StatusItems><Status ID="5">First Draft</Status></StatusItems></StatusSettings>
  <Keywords>
    <Keyword ID="10"><Title>Plot</Title><Children>
      <Keyword ID="11"><Title>Scene</Title><Children>
        <Keyword ID="12"><Title>Deep</Title><Children>
          <Keyword ID="13"><Title>Deepest</Title></Keyword></Children></Keyword></Children></Keyword>
    </Children></Keyword>
  </Keywords>
  <CustomMetaDataSettings><MetaDataField ID="Mood"/><MetaDataField ID="Subtitle"/></CustomMetaDataSettings>
  <TemplateFolderID>9</TemplateFolderID>
</ScrivenerProject>
)";

// Each range is a start and a length in the characters of kScrivText. "4,3" covers "cat". "20,50"
// would run to 70 in a text of 29, so 9 characters remain.
std::string const kScrivLinks = R"(<Links><ScrivenerLinks><TextLinks>
  <LinkID Range="4,3">3</LinkID>
  <LinkID Range="20,50">3</LinkID>
  <LinkID Range="40,3">3</LinkID>
  <LinkID Range="1,1">404</LinkID>
</TextLinks></ScrivenerLinks></Links>)";

// "The cat sat on the mat today." is 29 characters.
std::string const kScrivText = "{\\rtf1\\ansi The cat sat on the mat today.}";

class ScrivReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<Hypertext>();
        root = doc->GetRoot();
    }
    // The document goes first, so that anything its destruction puts on the main queue is also run
    // here and does not wait for the next test.
    void TearDown() override {
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // The argument replaces the project XML only; the item files stay the same. A test with its
    // own project therefore uses IDs 2 and 3 to reach them, and may add further files to the
    // returned package.
    std::shared_ptr<ScrivMemoryPackage> Package(std::string const& project = kScrivProject) {
        auto package = std::make_shared<ScrivMemoryPackage>();
        package->Add("Book.scrivx", project);
        package->Add("Files/Docs/2.rtf", kScrivText);
        package->Add("Files/Docs/2_synopsis.txt", "A short synopsis");
        package->Add("Files/Docs/2_notes.rtf", "{\\rtf1\\ansi My notes}");
        package->Add("Files/Docs/2.links", kScrivLinks);
        package->Add("Files/Docs/3_synopsis.txt", "Second synopsis");
        // What the escaping ID would reach were paths taken as written.
        package->Add("outside_synopsis.txt", "secret");
        package->Add("Files/outside_synopsis.txt", "secret");
        return package;
    }
    // The reader is gone when this returns, so the tests see only what it left in doc.
    void Import(std::shared_ptr<ScrivPackage const> package) {
        ScrivReader reader(std::move(package));
        reader.ImportTo(doc.get());
    }
    // Walks the tree with a stack, starting at the root. The child pushed last is looked at first,
    // so of two siblings with one name the later is returned. The result is null when no note
    // matches; tests that use it without an ASSERT rely on the name being there.
    Node* Named(std::string const& name) const {
        std::vector<Node*> pending{root};
        while (!pending.empty()) {
            Node* note = pending.back();
            pending.pop_back();
            if (note->Name() == name) return note;
            for (Node* c = note->Son(); c; c = c->Brother()) pending.push_back(c);
        }
        return nullptr;
    }
    // Returns text links and whole-note links together; callers tell them apart by GetSourceStart,
    // which is negative for a link not anchored in text.
    std::vector<Link*> LinksFrom(Node* note) const {
        LinkBundle bundle = doc->Links()->ListLinksFrom(note, true);
        std::vector<Link*> links;
        for (size_t i = 0; i < bundle.size(); ++i) links.push_back(bundle.at(int(i)));
        return links;
    }

    std::unique_ptr<Hypertext> doc;
    // Owned by doc, so it must not be used once TearDown has reset the document.
    Node* root = nullptr;
};

TEST_F(ScrivReaderTest, BinderBecomesNotesInOrder) {
    Import(Package());
    Node* draft = root->Son();
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->Name(), "Draft");
    EXPECT_EQ(draft->GetString("ScrivenerID"), "1");
    EXPECT_EQ(draft->GetString("ScrivenerType"), "DraftFolder");
    std::vector<std::string> children;
    for (Node* c = draft->Son(); c; c = c->Brother()) children.push_back(c->Name());
    // A custom field "Name" renames its note; an item without a title keeps an empty name.
    EXPECT_EQ(children, (std::vector<std::string>{"Renamed", "Scene two", "Escape", ""}));
    Node* templates = draft->Brother();
    ASSERT_NE(templates, nullptr);
    // The project's TemplateFolderID is 9, the ID of this item, and no other item carries the
    // flag.
    EXPECT_TRUE(templates->GetBoolean("ScrivenerTemplateFolder"));
    EXPECT_FALSE(draft->GetBoolean("ScrivenerTemplateFolder"));
}

TEST_F(ScrivReaderTest, MetadataLabelsStatusesAndFlags) {
    Import(Package());
    Node* draft = Named("Draft");
    ASSERT_NE(draft, nullptr);
    // LabelID 2 and StatusID 5 are looked up in the project's LabelSettings and StatusSettings,
    // which supply the names checked below.
    EXPECT_EQ(draft->GetDouble("ScrivenerLabelID"), 2);
    EXPECT_EQ(draft->GetString("ScrivenerLabel"), "Red-ish");
    // The colour text is red, blue, green: "1 0 0.5" is red 65535, green 32767, blue 0 (the
    // note's colour keeps eight bits a channel).
    PColor color = draft->GetColor("Color");
    EXPECT_EQ(color.Red(), 65535);
    // Dividing by 257 brings a 16-bit channel down to 8 bits, since 65535 / 257 is 255. Both sides
    // become 127, where comparing the full values could fail on the lost low bits.
    EXPECT_EQ(color.Green() / 257, 32767 / 257);
    EXPECT_EQ(color.Blue(), 0);
    EXPECT_EQ(draft->GetString("ScrivenerStatus"), "First Draft");
    EXPECT_TRUE(draft->GetBoolean("ScrivenerIncludeInCompile"));
    EXPECT_FALSE(draft->GetBoolean("ScrivenerPageBreakBefore"));  // "yes" is not "Yes"
    EXPECT_TRUE(draft->GetBoolean("ScrivenerFreeformFlag"));

    // Without "LabelID": the default label, and the colour left alone.
    Node* scene = Named("Renamed");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetDouble("ScrivenerLabelID"), 3);
    EXPECT_EQ(scene->GetString("ScrivenerLabel"), "Plain");
    // The default status is 1, but the project lists only status 5, so there is no name to store.
    EXPECT_EQ(scene->GetString("ScrivenerStatus"), "");
    EXPECT_EQ(scene->GetString("ScrivenerFileExtension"), "rtf");
    // An item without "MetaData" gets no label.
    EXPECT_EQ(Named("Scene two")->GetString("ScrivenerLabel"), "");
}

TEST_F(ScrivReaderTest, CorkboardPlacesTenTimesThePosition) {
    Import(Package());
    Node* scene = Named("Renamed");
    // The card's Position is "12,30", which gives 120 and 300. It stands in the settings of the
    // Draft item and is matched to this note by its binder ID, 2.
    EXPECT_EQ(scene->GetDouble("Xpos"), 120);
    EXPECT_EQ(scene->GetDouble("Ypos"), 300);
    EXPECT_EQ(scene->GetDouble("Width"), 10);
    EXPECT_EQ(scene->GetDouble("Height"), 6);
    // Item 3 also has a Position, but in an element called Other, which must not count as a card.
    // A height other than 6 shows that the note was not placed.
    EXPECT_NE(Named("Scene two")->GetDouble("Height"), 6);
}

TEST_F(ScrivReaderTest, KeywordsInOrderOnceAndFoundAtAnyDepth) {
    Import(Package());
    // The item lists 10, 11, 10 and 99. The second 10 is dropped, 99 matches no keyword, and 11 is
    // found although it is nested below 10.
    EXPECT_EQ(Named("Renamed")->GetString("ScrivenerKeywords"), "Plot;Scene");
    // Keyword 13 lies four levels down, and only its own title is used, not those of the keywords
    // above it.
    EXPECT_EQ(Named("Scene two")->GetString("ScrivenerKeywords"), "Deepest");
}

TEST_F(ScrivReaderTest, TextSynopsisAndNotesComeFromTheItemFiles) {
    Import(Package());
    Node* scene = Named("Renamed");
    EXPECT_EQ(NodeText(scene).GetText(), "The cat sat on the mat today.");
    EXPECT_TRUE(NodeText(scene).HasRTF());
    // The RTF holds no spacing commands, so these two values come from the importer.
    EXPECT_EQ(scene->GetDouble("LineSpacing"), 120);
    EXPECT_EQ(scene->GetDouble("ParagraphSpacing"), 10);
    // The project also has a custom item for Subtitle, but without a Value, and it does not wipe
    // out the synopsis.
    EXPECT_EQ(scene->GetString("Subtitle"), "A short synopsis");
    EXPECT_EQ(scene->GetString("ScrivenerNote"), "My notes");
    // The notes file is kept twice, as plain text and as RTF. The RTF is only searched for its
    // words, so the test does not depend on its exact bytes.
    EXPECT_NE(scene->GetString("ScrivenerNoteRTF").find("My notes"), std::string::npos);
    // No ".rtf": no text, yet the synopsis is read.
    Node* second = Named("Scene two");
    EXPECT_EQ(NodeText(second).GetText(), "");
    EXPECT_EQ(second->GetString("Subtitle"), "Second synopsis");
}

TEST_F(ScrivReaderTest, AnIDHoldingDotDotReadsNothingOutsideItsFolder) {
    Import(Package());
    Node* escape = Named("Escape");
    ASSERT_NE(escape, nullptr);
    // The ID is stored as written; it is only refused as part of a path.
    EXPECT_EQ(escape->GetString("ScrivenerID"), "../../outside");
    // Package() puts a file reading "secret" at both places this ID could lead to, so an empty
    // Subtitle shows that neither was read.
    EXPECT_EQ(escape->GetString("Subtitle"), "");
    ScrivReader reader(Package());
    // Resolved, this path would be "/outside_synopsis.txt", which the package does hold. The empty
    // answer is therefore a refusal and not a missing file.
    EXPECT_EQ(reader.FileDataFor("/Files/Docs/../../outside_synopsis.txt"), "");
    // A single dot is refused too, although it would not leave the folder.
    EXPECT_EQ(reader.FileDataFor("/Files/./outside_synopsis.txt"), "");
    // Empty steps between slashes are skipped. This also proves that the file refused one line
    // above is really there.
    EXPECT_EQ(reader.FileDataFor("//Files//outside_synopsis.txt"), "secret");
    EXPECT_FALSE(reader.FileWrapperFor("/Files/Docs/missing"));
}

TEST_F(ScrivReaderTest, CustomFieldsDeclareStringsAndRefuseActionsAndCommands) {
    Import(Package());
    Attribute const* mood = doc->GetAttribute("Mood");
    // Stops the test before mood is used, should the field not have been declared.
    ASSERT_TRUE(AttributeInfo(doc.get()).HasAttribute("Mood"));
    EXPECT_EQ(mood->GetType(), AttributeType::kString);
    Node* scene = Named("Renamed");
    EXPECT_EQ(scene->GetString("Mood"), "dark");
    // Both OnAdd items are refused, so neither "$Name" text nor "again" reaches the note.
    EXPECT_EQ(scene->GetString("OnAdd"), "");
    EXPECT_EQ(scene->GetString("HTMLExportCommand"), "");
    // One error names each refused field once.
    PlxErrorList* errors = doc->ErrorList();
    // Three items were refused, two of them for the same field, yet the list holds a single error.
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Error(0)->GetKind(), PlxError::Kind::kImportRefused);
    std::string const message = errors->Message(0);
    EXPECT_NE(message.find("OnAdd, HTMLExportCommand"), std::string::npos) << message;
    // Starts one character past the first hit, so a second mention would be found. Were the name
    // missing altogether this would pass, which is why the check above comes first.
    EXPECT_EQ(message.find("OnAdd", message.find("OnAdd") + 1), std::string::npos) << message;
}

TEST_F(ScrivReaderTest, TextLinksAreClampedToTheSourceText) {
    Import(Package());
    Node* scene = Named("Renamed");
    Node* second = Named("Scene two");
    std::vector<Link*> links = LinksFrom(scene);
    std::vector<std::pair<int32_t, int32_t>> anchors;
    for (Link* link : links) {
        // Item 3 is also the target of a reference, and that link has no place in the text; it is
        // left to the next test.
        if (link->GetSourceStart() < 0) continue;
        EXPECT_EQ(link->DestNode(), second);
        anchors.emplace_back(link->GetSourceStart(), link->GetSourceLength());
    }
    // "20,50" ends at the text's end; "40,3" starts past it and makes no link; an unknown
    // target makes none.
    EXPECT_EQ(anchors, (std::vector<std::pair<int32_t, int32_t>>{{4, 3}, {20, 9}}));
}

TEST_F(ScrivReaderTest, ReferencesBecomeURLsAndLinks) {
    Import(Package());
    Node* scene = Named("Renamed");
    // The reference with an empty BinderID supplies the URL. Those with a BinderID are taken as
    // links to notes instead.
    EXPECT_EQ(scene->GetString("URL"), "https://example.com/a");
    int plain = 0;
    for (Link* link : LinksFrom(scene)) {
        if (link->GetSourceStart() >= 0) continue;
        ++plain;
        EXPECT_EQ(link->DestNode(), Named("Scene two"));
        EXPECT_EQ(link->Name(), "*untitled");
    }
    // Of the two internal references only the one to item 3 makes a link, because no item has ID
    // 404.
    EXPECT_EQ(plain, 1);
}

// The project declares the field Mood but has no Binder. The import must leave the document as it
// was and not even add the attribute.
TEST_F(ScrivReaderTest, NoBinderImportsNothing) {
    Import(
        Package("<ScrivenerProject><CustomMetaDataSettings><MetaDataField ID=\"Mood\"/>"
                "</CustomMetaDataSettings></ScrivenerProject>"));
    EXPECT_EQ(root->Son(), nullptr);
    EXPECT_FALSE(AttributeInfo(doc.get()).HasAttribute("Mood"));
}

// The XML breaks off inside the second item's opening tag. The first item is complete by then and
// must survive the parse error.
TEST_F(ScrivReaderTest, MalformedProjectImportsWhatWasRead) {
    Import(
        Package("<ScrivenerProject><Binder><BinderItem ID=\"1\" Type=\"Text\"><Title>Kept"
                "</Title></BinderItem><BinderItem"));
    ASSERT_NE(root->Son(), nullptr);
    EXPECT_EQ(root->Son()->Name(), "Kept");
}

// The first item has ID 2 so that it picks up the shared text and links file, whose links point to
// ID 3. Both notes with that ID read the same synopsis, but a link can lead to only one of them.
TEST_F(ScrivReaderTest, DuplicateIDsLinkToTheLaterNoteAndShareFiles) {
    auto package = Package(R"(<ScrivenerProject><Binder>
      <BinderItem ID="2" Type="Text"><Title>Source</Title></BinderItem>
      <BinderItem ID="3" Type="Text"><Title>First</Title></BinderItem>
      <BinderItem ID="3" Type="Text"><Title>Second</Title></BinderItem>
      <BinderItem ID="6" Type="Text"><Title>Unreadable</Title></BinderItem>
      <BinderItem ID="5" Type="Image"><Title>Picture</Title>
        <MetaData><FileExtension>/../../secret</FileExtension></MetaData></BinderItem>
    </Binder></ScrivenerProject>)");
    package->Add("Files/Docs/6.rtf", "not rich text");
    Import(package);
    // Text that does not read as RTF leaves the note without text; the spacing is still set.
    EXPECT_EQ(NodeText(Named("Unreadable")).GetText(), "");
    EXPECT_EQ(Named("Unreadable")->GetDouble("LineSpacing"), 120);
    EXPECT_EQ(Named("First")->GetString("Subtitle"), "Second synopsis");
    EXPECT_EQ(Named("Second")->GetString("Subtitle"), "Second synopsis");
    std::vector<Link*> links = LinksFrom(Named("Source"));
    // As with the full project, two of the four ranges in kScrivLinks make links.
    ASSERT_EQ(links.size(), 2u);
    for (Link* link : links) EXPECT_EQ(link->DestNode(), Named("Second"));
    // A picture item carries its attributes and nothing more.
    EXPECT_EQ(NodeText(Named("Picture")).GetText(), "");
}

// Covers the text forms of colours and ranges on their own, without a package. Half of 65535 is
// 32767.5, which is cut to 32767 and not rounded up.
TEST(ScrivLabelsTest, RangesAndColoursReadLikeStreams) {
    PColor label = ScrivLabels::ColorFrom("1 0 0.5");
    EXPECT_EQ(label.Red(), 65535);
    EXPECT_EQ(label.Green(), 32767);
    EXPECT_EQ(label.Blue(), 0);
    EXPECT_EQ(ScrivLinkMemo(nullptr, "15,7", "x").start, 15);
    EXPECT_EQ(ScrivLinkMemo(nullptr, "15,7", "x").length, 7);
    // Blanks around either number are skipped.
    EXPECT_EQ(ScrivLinkMemo(nullptr, " 15 , 7", "x").length, 7);
    // Text without a number gives an empty range at 0; a bad length, as in "3,x", gives length 0.
    EXPECT_EQ(ScrivLinkMemo(nullptr, "abc", "x").start, 0);
    EXPECT_EQ(ScrivLinkMemo(nullptr, "abc", "x").length, 0);
    EXPECT_EQ(ScrivLinkMemo(nullptr, "3,x", "x").length, 0);
    // The words are red, blue, green. "bad" makes blue 0 but does not end the reading, so 7 is
    // still taken for green.
    PColor color = ScrivLabels::ColorFrom("0.5 bad 7");
    EXPECT_EQ(color.Red(), 32767);
    EXPECT_EQ(color.Green(), 65535);  // out of range is held at full
    EXPECT_EQ(color.Blue(), 0);
}

TEST(ScrivPackageTest, FolderPackageFollowsNoLinkOutOfIt) {
    test::TempFolder temp;
    namespace fs = std::filesystem;
    fs::path package = temp.Root() / "Book.scriv";
    fs::create_directories(package / "Files" / "Docs");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. It lies beside the package folder, not in it.
    std::ofstream(temp.Root() / "secret.txt") << "secret";
    std::ofstream(package / "Files" / "Docs" / "1_synopsis.txt") << "inside";
    fs::create_symlink(temp.Root() / "secret.txt", package / "Files" / "Docs" / "2_synopsis.txt");
    // This link stays inside the package and must be followed, so what counts is where a link
    // leads, not that it is one.
    fs::create_symlink(package / "Files" / "Docs" / "1_synopsis.txt",
                       package / "Files" / "Docs" / "3_synopsis.txt");
    ScrivReader reader(std::make_shared<ScrivFolderPackage>(package));
    EXPECT_EQ(reader.FileDataFor("/Files/Docs/1_synopsis.txt"), "inside");
    EXPECT_EQ(reader.FileDataFor("/Files/Docs/2_synopsis.txt"), "");
    EXPECT_EQ(reader.FileDataFor("/Files/Docs/3_synopsis.txt"), "inside");

    Hypertext document;
    EXPECT_FALSE(ImportScrivenerProject(temp.Root() / "secret.txt", &document));
    // The folder holds no project file and still gives true, so the result does not tell whether
    // any notes were made.
    EXPECT_TRUE(ImportScrivenerProject(package, &document));
}

}  // namespace
}  // namespace plx
