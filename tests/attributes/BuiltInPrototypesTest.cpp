/*
 * Checks BuiltInPrototypes against a document that holds the whole built-in attribute table. A
 * parameterised test makes one prototype per case through a stored call and compares it with a
 * list of expected values, assembled by small helpers from shared and case-specific parts. The
 * remaining tests cover what lies around those values: where the container and its notes are
 * placed, what repeated calls and look-ups by name answer, and what happens when the document may
 * not be edited. The fixture is set up afresh for each test, so the first request for a prototype
 * creates it and later requests in the same test find it.
 */
#include "attributes/BuiltInPrototypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/BuiltDocument.h"
#include "editing/NodeCleanupAction.h"
#include "model/Adornment.h"
#include "model/Content.h"
#include "model/NodeDefaults.h"
#include "model/NodePosition.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using test::BuiltDocument;

// One value a built-in prototype must hold, read back in its own kind.
struct Expected {
    // The kind selects the getter the test reads with. kNotDeclared is the exception: it asks the
    // document for the attribute and reads nothing from the prototype.
    enum class Kind { kText, kNumber, kFlag, kNotDeclared };
    std::string attribute;
    Kind kind;
    // Compared only for kText; the other kinds leave it empty.
    std::string text;
    // Serves both kNumber and kFlag, where a flag is held as 1.0 or 0.0. Text() leaves it out and
    // relies on the default of 0.
    double number = 0;
};

Expected Text(std::string attribute, std::string text) {
    return {std::move(attribute), Expected::Kind::kText, std::move(text)};
}
Expected Number(std::string attribute, double number) {
    return {std::move(attribute), Expected::Kind::kNumber, {}, number};
}
Expected Flag(std::string attribute, bool flag) {
    // The flag is widened to a double here and turned back with "!= 0" in the test, so
    // Flag("NoSpelling", true) travels as 1.0.
    return {std::move(attribute), Expected::Kind::kFlag, {}, flag ? 1.0 : 0.0};
}
// Not among the built-in attributes: the setting takes effect only where a document declares it.
Expected NotDeclared(std::string attribute) {
    return {std::move(attribute), Expected::Kind::kNotDeclared, {}, 0};
}

// One built-in prototype: the name it must carry, the call that makes it and the values it must
// hold.
struct PrototypeCase {
    std::string name;
    // A call and not a node, because the cases are listed outside any test while the document
    // exists only once the fixture has been set up.
    std::function<Node*(BuiltInPrototypes&)> make;
    std::vector<Expected> values;
};

// GoogleTest prints a parameter through this operator when it reports a case; without it the
// report would show the raw bytes of the struct. It must stay in the namespace of PrototypeCase to
// be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, PrototypeCase const& c) { return out << c.name; }

// Shared by HTML Template and Code. The kText branch also asks HasImmediate, so each of the six
// must be set on the prototype itself and not merely read as empty.
std::vector<Expected> const kEmptyParagraphs = {
    Text("HTMLParagraphStart", ""),         Text("HTMLParagraphEnd", ""),
    Text("HTMLFirstParagraphStart", ""),    Text("HTMLFirstParagraphEnd", ""),
    Text("HTMLIndentedParagraphStart", ""), Text("HTMLIndentedParagraphEnd", "")};

// Takes the first list by value, so the shared constants are never changed by appending. Nothing
// is replaced: an attribute present in both lists would be checked twice, against both values.
std::vector<Expected> With(std::vector<Expected> values, std::vector<Expected> const& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// The second part shared by HTML Template and Code. With it the template case checks 5 own values,
// 6 paragraph texts, these 8 and its OnAdd, 20 in all; Code checks 3 + 6 + 8 = 17.
std::vector<Expected> const kCodeLook = {
    Flag("NoSpelling", true),     Flag("SmartQuotes", false),      Number("ParagraphSpacing", 0),
    Number("LineSpacing", 100),   Text("TextFont", "Andale Mono"), NotDeclared("AutomaticIndent"),
    Flag("HTMLDontExport", true), Flag("TextSidebar", false)};

// BuiltDocument already brings in the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class BuiltInPrototypeValuesTest : public BuiltDocument,
                                   public ::testing::WithParamInterface<PrototypeCase> {};

TEST_P(BuiltInPrototypeValuesTest, ANewPrototypeHoldsItsValues) {
    BuiltInPrototypes prototypes(doc.get());
    Node* prototype = GetParam().make(prototypes);
    // An ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->Name(), GetParam().name);
    // The container is looked up only after the make call, which has to create it along with the
    // prototype.
    EXPECT_EQ(prototype->Father(), prototypes.HasContainer());
    EXPECT_TRUE(prototype->GetBoolean("IsPrototype"));
    for (Expected const& value : GetParam().values) {
        // Adds the attribute's name to any failure inside the loop; the expectations below would
        // otherwise not say which entry of the list failed.
        SCOPED_TRACE(value.attribute);
        switch (value.kind) {
            case Expected::Kind::kText:
                EXPECT_EQ(prototype->GetString(value.attribute), value.text);
                // The comparison alone would also pass on a value that comes from a default or
                // from elsewhere. HasImmediate demands that the prototype holds it itself, which
                // matters for plain values such as ParagraphSpacing 0.
                EXPECT_TRUE(NodeDefaults(prototype).HasImmediate(value.attribute));
                break;
            case Expected::Kind::kNumber:
                EXPECT_DOUBLE_EQ(prototype->GetDouble(value.attribute), value.number);
                EXPECT_TRUE(NodeDefaults(prototype).HasImmediate(value.attribute));
                break;
            case Expected::Kind::kFlag:
                EXPECT_EQ(prototype->GetBoolean(value.attribute), value.number != 0);
                EXPECT_TRUE(NodeDefaults(prototype).HasImmediate(value.attribute));
                break;
            case Expected::Kind::kNotDeclared:
                // GetAttribute is dereferenced without a null check, so for an unknown name it has
                // to answer an object whose IsValid is false. If such an attribute joins the
                // built-in table, this expectation fails and the case needs a real value.
                EXPECT_FALSE(doc->GetAttribute(value.attribute)->IsValid());
                break;
        }
    }
}

// Each case runs as a test of its own. A new prototype needs an entry here with its exact name,
// since the test compares Name() with it.
INSTANTIATE_TEST_SUITE_P(
    TheTen, BuiltInPrototypeValuesTest,
    ::testing::Values(
        PrototypeCase{
            "Person",
            [](BuiltInPrototypes& p) { return p.ForPerson(); },
            {Text("Badge", "person"),
             Text("KeyAttributes", "FullName;Organization;Address;Email;Telephone;AIM;Twitter;URL"),
             Text("Color", "green"), Text("Pattern", ""), Text("Shape", "lozenge"),
             Number("Width", 4.0),
             Text("HoverExpression", R"($Organization+"\r"+$Email+" "+$Telephone)")}},
        PrototypeCase{"Event",
                      [](BuiltInPrototypes& p) { return p.ForEvent(); },
                      {Text("Badge", "clock"),
                       Text("KeyAttributes", "StartDate;EndDate;DueDate;TimelineBand"),
                       Text("Color", "muted red"), Text("Color2", "dark red"),
                       Text("HoverExpression",
                            "if($StartDate){$StartDate.format('l')+if($EndDate)"
                            "{' - '+$EndDate.format('l')}}")}},
        PrototypeCase{"Task",
                      [](BuiltInPrototypes& p) { return p.ForTask(); },
                      {Text("Badge", "calendar"), Text("KeyAttributes", "DueDate;Checked"),
                       Text("Color", "cool gray"), Text("Color2", "dark cool gray"),
                       NotDeclared("BorderStyle"), Text("BorderColor", "dark cool gray"),
                       Text("Shape", "tag"),
                       Text("DisplayExpression",
                            R"text(if($ChildCount){$Name+" ("+$ChildCount+")"}else{$Name})text"),
                       Text("OnAdd", R"text(Prototype|="Task")text")}},
        PrototypeCase{
            "HTML Template", [](BuiltInPrototypes& p) { return p.ForTemplate(); },
            With(With({Number("Height", 3), Number("Width", 5), Flag("IsTemplate", true),
                       Text("Badge", "tools"), Text("Color", "lighter black")},
                      kEmptyParagraphs),
                 With(kCodeLook,
                      {Text("OnAdd", R"($Prototype="HTML Template";$IsTemplate=true;)")}))},
        PrototypeCase{"Code", [](BuiltInPrototypes& p) { return p.ForCode(); },
                      With(With({Flag("IsTemplate", false), Text("Badge", "design"),
                                 Text("Color", "lightest black")},
                                kEmptyParagraphs),
                           kCodeLook)},
        PrototypeCase{"Dashboard",
                      [](BuiltInPrototypes& p) { return p.ForDashboard(); },
                      {Number("Height", 3), Text("NameAlignment", "center"),
                       Number("SubtitleSize", 250), Text("SubtitleColor", "light green"),
                       Number("TitleOpacity", 50), Number("SubtitleOpacity", 100),
                       Text("KeyAttributes", "SubtitleColor;Subtitle"), Text("Subtitle", "42")}},
        PrototypeCase{"Reference",
                      [](BuiltInPrototypes& p) { return p.ForReference(); },
                      {Text("KeyAttributes",
                            "Authors;ArticleTitle;BookTitle;Journal;Publisher;"
                            "PublicationCity;PublicationYear;RefKeywords"),
                       Text("Color", "muted green"), Text("Color2", "dark green"),
                       Text("Pattern", "gradient")}},
        PrototypeCase{"Exploded Notes",
                      [](BuiltInPrototypes& p) { return p.ForExplodedNotes(); },
                      {Text("KeyAttributes", "ChildCount")}},
        PrototypeCase{"Taskpaper Project",
                      [](BuiltInPrototypes& p) { return p.ForTaskpaperProject(); },
                      {Text("Badge", "calendar"), Text("KeyAttributes", "DueDate;Checked;Tags"),
                       Text("Color", "cool gray"), Text("Color2", "dark cool gray"),
                       NotDeclared("BorderStyle"), Text("BorderColor", "dark cool gray"),
                       Text("Shape", "tag"), Flag("NameBold", true)}},
        PrototypeCase{"Taskpaper Task",
                      [](BuiltInPrototypes& p) { return p.ForTaskpaperTask(); },
                      {Text("KeyAttributes", "DueDate;Checked;Tags"), Text("Color", "cool gray"),
                       Text("Color2", "dark cool gray"), NotDeclared("BorderStyle"),
                       Text("BorderColor", "dark cool gray"), Text("Shape", "tag")}}),
    [](auto const& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test, and the names must differ. "HTML Template" becomes "HTML_Template"; a prototype
        // name with other punctuation would need further handling here.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

class BuiltInPrototypesTest : public BuiltDocument {};

// Follows the container from its absence to its finished settings, with a sibling in the way to
// force a move.
TEST_F(BuiltInPrototypesTest, TheContainerIsMadeWithItsSettingsBesideItsSiblings) {
    Node* wide = Make("wide", root);
    // The sibling gets the same 10 by 4 size that the container is expected to have, so it is
    // large enough to push the container a full width aside.
    wide->SetDouble("Width", 10);
    wide->SetDouble("Height", 4);
    BuiltInPrototypes prototypes(doc.get());
    // The Has look-ups only report. Asked before any prototype is made, they must answer null and
    // must not create the container as a side effect.
    EXPECT_EQ(prototypes.HasContainer(), nullptr);
    EXPECT_EQ(prototypes.HasPersonPrototype(), nullptr);
    Node* person = prototypes.ForPerson();
    Node* container = prototypes.HasContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "Prototypes");
    EXPECT_EQ(container->Father(), root);
    EXPECT_EQ(container->GetString("OnAdd"), "$IsPrototype=true");
    EXPECT_DOUBLE_EQ(container->GetDouble("Width"), 10);
    EXPECT_DOUBLE_EQ(container->GetDouble("Height"), 4);
    EXPECT_DOUBLE_EQ(container->GetDouble("MapScrollX"), 6);
    EXPECT_TRUE(container->GetBoolean("HTMLDontExport"));
    EXPECT_FALSE(container->GetBoolean("HTMLExportChildren"));
    EXPECT_FALSE(NodePosition(container).OverlapsSiblings());
    // In whole steps of 1.0 the container comes to rest at 10, exactly the width of the sibling:
    // it stops at the first free place and leaves no extra gap.
    EXPECT_DOUBLE_EQ(container->GetDouble("Xpos"), 10) << "moved right in steps of 1.0";
    EXPECT_EQ(prototypes.HasPersonPrototype(), person);
    // Asking for Person makes the container and that one note; the other prototypes wait for their
    // own calls.
    EXPECT_EQ(prototypes.HasEventPrototype(), nullptr);
    EXPECT_EQ(prototypes.HasReferencePrototype(), nullptr);
}

// Each new prototype tidies the container with the grid clean-up that agents use.
TEST_F(BuiltInPrototypesTest, NewPrototypesAreLaidOutInAGridInTheirContainer) {
    BuiltInPrototypes prototypes(doc.get());
    // Elements of a braced list are evaluated from left to right, so the notes are made in the
    // order Person, Event, Task, and each call lays out a container that has grown by one.
    std::vector<Node*> const made = {prototypes.ForPerson(), prototypes.ForEvent(),
                                     prototypes.ForTask()};
    Node* container = prototypes.HasContainer();
    ASSERT_NE(container, nullptr);
    // The positions are recorded before the clean-up below runs, so that they show what the For
    // calls themselves left behind.
    std::vector<SPoint> laid;
    for (Node* note : made) {
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(NodePosition(note).OverlapsSiblings()) << note->Name();
        laid.push_back(NodePosition(note).GetPosition());
    }
    // Running the same clean-up once more must move nothing. A prototype that had been added
    // without tidying would shift here and differ from its recorded position.
    NodeCleanupAction::RunInPlace(container, "grid");
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(NodePosition(made[i]).GetPosition(), laid[i])
            << made[i]->Name() << " already stands where the grid puts it";
}

// A prototype belongs to the user once it exists: later calls find it by name and must not write
// their settings over changes made since.
TEST_F(BuiltInPrototypesTest, ASecondCallAnswersTheFirstNoteUnchanged) {
    BuiltInPrototypes prototypes(doc.get());
    Node* person = prototypes.ForPerson();
    // "mine" differs from the "person" badge that ForPerson sets on a new note, so a second call
    // that applied the values again would show.
    person->Set("Badge", "mine");
    // Clearing the flag also shows that the note is still found when it is no longer marked as a
    // prototype.
    person->SetBoolean("IsPrototype", false);
    Node* container = prototypes.HasContainer();
    // A new container is 10 wide, so 2 can survive the second call only if the settings are not
    // applied again.
    container->SetDouble("Width", 2);
    EXPECT_EQ(prototypes.ForPerson(), person);
    EXPECT_EQ(person->GetString("Badge"), "mine");
    EXPECT_FALSE(person->GetBoolean("IsPrototype"));
    EXPECT_DOUBLE_EQ(container->GetDouble("Width"), 2)
        << "an existing container keeps its settings";
    // The count rules out a second Person made beside the first.
    EXPECT_EQ(container->ChildCount(), 1u);
}

// An adornment can carry the container's name and sit under the root too. The look-up has to pass
// over it, and a real container is then made next to it.
TEST_F(BuiltInPrototypesTest, AnAdornmentNamedPrototypesIsNeverTheContainer) {
    Node* adornment = Adornment::Create(root, nullptr, 0, 0, false);
    adornment->SetName("Prototypes");
    BuiltInPrototypes prototypes(doc.get());
    EXPECT_EQ(prototypes.HasContainer(), nullptr);
    Node* person = prototypes.ForPerson();
    ASSERT_NE(person, nullptr);
    Node* container = prototypes.HasContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container, adornment);
    EXPECT_FALSE(container->IsAdornment());
    EXPECT_EQ(person->Father(), container);
    EXPECT_EQ(container->GetString("OnAdd"), "$IsPrototype=true");
    EXPECT_EQ(adornment->GetString("OnAdd"), "") << "the adornment gets no settings";
    EXPECT_FALSE(adornment->HasChildren());
    EXPECT_EQ(prototypes.HasPersonPrototype(), person);
    // With both objects named "Prototypes" now present, a further prototype must still go to the
    // note.
    EXPECT_EQ(prototypes.ForEvent()->Father(), container);
}

// For looks through the document before it creates anything, so a user's note of that name is
// answered as it is, wherever it stands.
TEST_F(BuiltInPrototypesTest, ForANameFindsANoteElsewhereUnchanged) {
    Node* elsewhere = Make("Person", Make("People", root));
    BuiltInPrototypes prototypes(doc.get());
    EXPECT_EQ(prototypes.For("Person"), elsewhere);
    EXPECT_FALSE(elsewhere->GetBoolean("IsPrototype"));
    // "Invoice" is neither an existing note nor a built-in name. It is made in the container and
    // marked as a prototype, but gets no badge.
    Node* made = prototypes.For("Invoice");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Father(), prototypes.HasContainer());
    EXPECT_TRUE(made->GetBoolean("IsPrototype"));
    EXPECT_FALSE(NodeDefaults(made).HasImmediate("Badge")) << "no further values";
    EXPECT_EQ(prototypes.For("Invoice"), made);
}

// Create matches names exactly, including case. "Taskpaper Task" has a method of its own yet is
// refused here, as is "person" in lower case.
TEST_F(BuiltInPrototypesTest, CreateKnowsTheSevenMenuNamesExactly) {
    EXPECT_EQ(BuiltInPrototypes::Create(doc.get(), "Taskpaper Task"), nullptr);
    EXPECT_EQ(BuiltInPrototypes::Create(doc.get(), "person"), nullptr);
    // A new BuiltInPrototypes object is enough to see the effect of the static call, because the
    // container is looked up in the document.
    EXPECT_EQ(BuiltInPrototypes(doc.get()).HasContainer(), nullptr) << "nothing was made";
    // All seven are made in the same document, so every name after the first meets a container
    // that already exists.
    for (std::string name :
         {"Person", "Event", "Task", "HTML Template", "Code", "Dashboard", "Reference"}) {
        Node* prototype = BuiltInPrototypes::Create(doc.get(), name);
        ASSERT_NE(prototype, nullptr) << name;
        EXPECT_EQ(prototype->Name(), name);
    }
}

TEST_F(BuiltInPrototypesTest, TheHTMLTemplatesTextIsExact) {
    Node* prototype = BuiltInPrototypes(doc.get()).ForTemplate();
    ASSERT_NE(prototype, nullptr);
    // The line ends are carriage returns without line feeds, two of them at the end, and the
    // comparison covers them too.
    EXPECT_EQ(prototype->GetContent()->GetText(), "<!--  Plenthorn: ^title -->\r\r");
}

// Every creating call answers null when editing is off, so callers must check the result before
// they use it.
TEST_F(BuiltInPrototypesTest, ADocumentThatCannotBeEditedGetsNothing) {
    doc->SetCanEdit(false);
    BuiltInPrototypes prototypes(doc.get());
    EXPECT_EQ(prototypes.ForPerson(), nullptr);
    EXPECT_EQ(prototypes.Container(), nullptr);
    EXPECT_EQ(prototypes.Inbox(), nullptr);
    EXPECT_EQ(prototypes.For("Person"), nullptr);
    // Editing is allowed again before the look-up, so a null answer here means that the refused
    // calls left no container behind.
    doc->SetCanEdit(true);
    EXPECT_EQ(prototypes.HasContainer(), nullptr);
    // A null document is accepted and treated like one that cannot be edited.
    EXPECT_EQ(BuiltInPrototypes(nullptr).ForPerson(), nullptr);
    EXPECT_FALSE(BuiltInPrototypes(nullptr).CanEdit());
}

// The inbox is made by the same class but does not get the prototype flag. As with the prototypes,
// a second call answers the same note.
TEST_F(BuiltInPrototypesTest, TheInboxIsAPlainNote) {
    BuiltInPrototypes prototypes(doc.get());
    Node* inbox = prototypes.Inbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->Name(), "Inbox");
    EXPECT_DOUBLE_EQ(inbox->GetDouble("Width"), 6);
    EXPECT_DOUBLE_EQ(inbox->GetDouble("Height"), 4);
    EXPECT_FALSE(inbox->GetBoolean("IsPrototype"));
    EXPECT_EQ(prototypes.Inbox(), inbox);
}

TEST_F(BuiltInPrototypesTest, ANoteAddedToTheContainerRunsItsAction) {
    // The recorder is handed to nobody, so constructing it is what makes it listen. It has to
    // exist before ForPerson runs the action.
    test::RecordingActionLanguage language;
    BuiltInPrototypes prototypes(doc.get());
    prototypes.ForPerson();
    // Exactly one line is expected, in the form action@note: the container's OnAdd ran once, for
    // Person.
    EXPECT_EQ(test::RecordingActionLanguage::Lines(),
              std::vector<std::string>{"$IsPrototype=true@Person"});
}

}  // namespace
}  // namespace plx
