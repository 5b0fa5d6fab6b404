/*
 * Checks the built-in attribute declarations against the table they come from, then the builder
 * that makes them and the colour and link type files it reads. The document tests start from a
 * fixture whose props are already filled, and compare each row's settings, class and default with
 * the declared attribute. Further tests pin the totals and the tree of categories, so adding or
 * removing a row means changing the counts here too. The colour file tests need no such document:
 * they point the resources folder at a temporary one and use builders of their own.
 */
#include "attributes/InitialAttributesForQelvo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "attributes/BuiltDocument.h"
#include "attributes/BuiltinAttributeTable.h"
#include "attributes/NameAttribute.h"
#include "attributes/ParentAttribute.h"
#include "attributes/PrototypeAttribute.h"
#include "attributes/RenamedAndDeprecatedAttribute.h"
#include "attributes/ShadowAttribute.h"
#include "attributes/TextAttribute.h"
#include "attributes/Value.h"
#include "document/Colors.h"
#include "graphics/PColor.h"
#include "foundation/STime.h"
#include "model/ChangeFacet.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::BuiltDocument;

// The default a row gives, as text; empty optional for rows whose default is not the table's.
std::string ExpectedDefault(BuiltinAttributeRow const& row) {
    ValueRef made;
    auto const type = row.type;
    switch (row.defaultKind) {
        case BuiltinDefaultKind::Text:
            // Goes through the row's type, so the expected text is in the form that type gives it
            // and not simply the text in the table.
            made = Value::Create(type, row.defaultText);
            break;
        case BuiltinDefaultKind::Integer:
            made = Value::ForInt(row.defaultInteger);
            break;
        case BuiltinDefaultKind::Unsigned:
            made = Value::ForUnsigned(row.defaultUnsigned);
            break;
        case BuiltinDefaultKind::Double:
            made = Value::ForDouble(row.defaultDouble);
            break;
        case BuiltinDefaultKind::Boolean:
            made = Value::ForBoolean(row.defaultBoolean);
            break;
        case BuiltinDefaultKind::Never:
            made = Value::ForDate(STime::Never());
            break;
        case BuiltinDefaultKind::Color:
            made = Value::ForColor(
                PColor(row.defaultColor[0], row.defaultColor[1], row.defaultColor[2]));
            break;
        default:
            return std::string();
    }
    return made->AsString();
}

// Tells whether the declared attribute has the class its row asks for. The dynamic_cast cases also
// accept a subclass, while the computed case wants exactly the same class.
bool HasRowClass(Attribute const* a, BuiltinAttributeRow const& row) {
    switch (row.rowClass) {
        case BuiltinRowClass::Preference:
            return a->IsPreferenceAttribute();
        case BuiltinRowClass::Name:
            return dynamic_cast<NameAttribute const*>(a) != nullptr;
        case BuiltinRowClass::Text:
            return dynamic_cast<TextAttribute const*>(a) != nullptr;
        case BuiltinRowClass::Prototype:
            return dynamic_cast<PrototypeAttribute const*>(a) != nullptr;
        case BuiltinRowClass::Parent:
            return dynamic_cast<ParentAttribute const*>(a) != nullptr;
        case BuiltinRowClass::Shadow:
            return dynamic_cast<ShadowAttribute const*>(a) != nullptr;
        case BuiltinRowClass::RenamedAndDeprecated: {
            auto const* old = dynamic_cast<RenamedAndDeprecatedAttribute const*>(a);
            // The class alone is not enough for an old name: it must also lead to the replacement
            // that the row names.
            return old && old->Replacement()->Name() == row.replacement;
        }
        case BuiltinRowClass::Computed: {
            // The same class as a fresh one made by name.
            Attribute* fresh = InitialAttributesForQelvo::MakeComputed(
                row.computedClass, row.name, nullptr, row.editable,
                static_cast<AttributeType::Type>(row.type));
            // typeid of a dereferenced pointer gives the object's actual class. The test of fresh
            // comes first because typeid throws on a null pointer; a name that makes nothing thus
            // counts as a mismatch.
            bool const same = fresh && typeid(*fresh) == typeid(*a);
            delete fresh;
            return same;
        }
        default:
            return true;
    }
}

class InitialAttributesTest : public BuiltDocument {};

TEST_F(InitialAttributesTest, EveryRowIsDeclaredWithItsSettings) {
    ASSERT_FALSE(BuiltinAttributeTable::Rows().empty());
    for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows()) {
        // Adds the row's name and table line to any failure below, which would otherwise not tell
        // which of the rows was at fault.
        SCOPED_TRACE(row.name + " (line " + std::to_string(row.line) + ")");
        Attribute const* a = props->GetAttribute(row.name);
        ASSERT_TRUE(a->IsValid());
        // A row without a category hangs directly under the root.
        EXPECT_EQ(a->Category(), row.category.empty() ? Props::kRootName : row.category);
        EXPECT_EQ(a->GetType(), row.type);
        EXPECT_EQ(a->IsEditable(), row.editable);
        EXPECT_EQ(a->VisibleInEditor(), !row.invisible);
        EXPECT_EQ(a->CanInherit(), !row.cannotInherit);
        EXPECT_EQ(a->GetChangeFacets(), row.facets);
        EXPECT_TRUE(HasRowClass(a, row));
        if (row.rowClass == BuiltinRowClass::Preference) {
            EXPECT_EQ(a->GetKind(), row.preferenceKind);
        }
        // An old name reads through to its replacement, and the other two kinds give no default in
        // the table, so there is nothing to compare for these rows.
        if (row.rowClass != BuiltinRowClass::RenamedAndDeprecated &&
            row.defaultKind != BuiltinDefaultKind::None &&
            row.defaultKind != BuiltinDefaultKind::Preference) {
            EXPECT_EQ(a->GetDefaultValueAsString(), ExpectedDefault(row));
        }
    }
}

// Two checks of the same total: 330 + 21 + 2 = 353 from the count, less the root and the null
// attribute, and 353 again from walking the tree.
TEST_F(InitialAttributesTest, MakesEveryDeclarationOnceAndSortsThem) {
    // 330 attributes, 21 categories, "System" and "User"; besides, the root and the null attribute.
    EXPECT_EQ(props->GetCount(), 353u + 2u);
    int made = 0;
    // Starts after the root, and IsValid leaves out the null attribute, so neither is counted.
    for (Attribute* a = props->Root()->Next(); a; a = a->Next())
        if (a->IsValid()) ++made;
    EXPECT_EQ(made, 353);
    for (Attribute* a = props->Root()->Next(); a; a = a->Next())
        if (a->IsValid() && a->Brother() && a->Brother()->IsValid()) {
            // Strictly less, so neighbours under one parent may not share a name either. Order is
            // checked among siblings only, not across categories.
            EXPECT_LT(a->Name(), a->Brother()->Name());
        }
}

struct CategoryCount {
    char const* category;
    int count;
};

// GoogleTest prints a parameter with this operator when a case fails. It has to stand in the same
// namespace as CategoryCount to be found.
std::ostream& operator<<(std::ostream& out, CategoryCount const& c) {
    return out << c.category << " " << c.count;
}

class CategoryCountTest : public InitialAttributesTest,
                          public ::testing::WithParamInterface<CategoryCount> {};

TEST_P(CategoryCountTest, HoldsItsAttributes) {
    Attribute const* category = props->GetAttribute(GetParam().category);
    ASSERT_TRUE(category->IsValid());
    EXPECT_EQ(category->Category(), Props::kSystemCategory);
    EXPECT_FALSE(category->IsEditable());
    EXPECT_EQ(static_cast<int>(category->ChildCount()), GetParam().count);
}

// The counts add up to the 330 attributes checked below, so a new row changes its category here
// and both totals. The lambda names each case after its category; GoogleTest accepts only letters,
// digits and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryCountTest,
    ::testing::Values(
        CategoryCount{"Internal", 4}, CategoryCount{"Agent", 4}, CategoryCount{"General", 42},
        CategoryCount{"Textual", 7}, CategoryCount{"Appearance", 22}, CategoryCount{"Iris", 2},
        CategoryCount{"Map", 44}, CategoryCount{"Outline", 5}, CategoryCount{"Net", 10},
        CategoryCount{"TextFormat", 23}, CategoryCount{"Sorting", 6}, CategoryCount{"HTML", 49},
        CategoryCount{"Events", 18}, CategoryCount{"People", 16}, CategoryCount{"References", 26},
        CategoryCount{"Sandbox", 8}, CategoryCount{"Scrivener", 20}, CategoryCount{"Simplenote", 5},
        CategoryCount{"Quarnewell", 7}, CategoryCount{"Weblog", 5}, CategoryCount{"Grid", 7}),
    [](auto const& info) { return std::string(info.param.category); });

TEST_F(InitialAttributesTest, CategoriesAddUpToTheTable) {
    Attribute const* system = props->GetAttribute(Props::kSystemCategory);
    int categories = 0;
    int attributes = 0;
    // Son and Brother visit just the direct children of "System", which are the categories; their
    // own children are the attributes.
    for (Attribute* c = system->Son(); c; c = c->Brother()) {
        ++categories;
        attributes += static_cast<int>(c->ChildCount());
    }
    EXPECT_EQ(categories, 21);
    EXPECT_EQ(attributes, 330);
    EXPECT_FALSE(props->GetAttribute("Internal")->VisibleInEditor());
    EXPECT_TRUE(props->GetAttribute("Agent")->IsBoolean());
    EXPECT_EQ(props->GetAttribute("Shape")->Category(), "Appearance");
}

TEST_F(InitialAttributesTest, OldNamesReadAndWriteTheirNewOnes) {
    Node* note = Make("a", root);
    note->Set("LeafBase", "7");
    EXPECT_EQ(note->GetString("Base"), "7");
    EXPECT_EQ(note->GetString("LeafBase"), "7");
    // These two names differ only in case and are separate declarations, so looking up a name must
    // respect case.
    EXPECT_NE(A("Wordcount"), A("WordCount"));
}

TEST_F(InitialAttributesTest, PrimitivesFollowTheCurrentAttribute) {
    InitialAttributesForQelvo builder(doc.get());
    // The fixture's props are filled already, so this runs over existing declarations. It leaves
    // no attribute current.
    builder.Build(props);
    EXPECT_EQ(builder.Current(), nullptr);
    // A name declared under another category is refused: nothing is current, nothing changes.
    ChangeFacet const facets = A("Checked")->GetChangeFacets();
    EXPECT_EQ(builder.BasicAttribute("Checked", "Map", true, AttributeType::kString), nullptr);
    // With nothing current, both calls must do nothing; in particular they must not fall on the
    // attribute that was just refused.
    builder.AlsoChanges(kDeletedNode);
    builder.DefaultToInt(3);
    EXPECT_EQ(A("Checked")->GetChangeFacets(), facets);
    // A name already declared under the category is found and changed.
    Attribute* found = builder.BasicAttribute("Checked", "General", false, AttributeType::kString);
    EXPECT_EQ(found, A("Checked"));
    // The call asked for a string, but an attribute that exists keeps its own type.
    EXPECT_TRUE(found->IsBoolean());
    builder.Changes(kChangedChildren);
    builder.Inspectable();
    // kChangedNode is part of the result although neither call names it.
    EXPECT_EQ(found->GetChangeFacets(), kChangedChildren | kChangedNode | kChangedInspectable);
    // The null attribute is left alone.
    builder.Inspectable(props->GetNullAttribute());
    // Inspectable with an argument acts on that attribute instead of the current one.
    EXPECT_EQ(props->GetNullAttribute()->GetChangeFacets(), kNoChange);
}

// The colour files come from a resources folder that the test makes.
class ColorFileTest : public ::testing::Test {
protected:
    // Only the fallback colour file exists at first; a test adds what else it needs. The folder
    // has to be made before Write, because an ofstream creates no folders.
    void SetUp() override {
        std::filesystem::create_directories(folder / "config");
        Write(folder / "config" / "colors.xml",
              "<colors><color name=\"fallback\" color=\"#010203\" hidden=\"0\"/></colors>");
        environment.Set("PLENTHORN_RESOURCES_DIR", folder.c_str());
    }
    static void Write(std::filesystem::path const& path, std::string const& text) {
        // The temporary stream closes at the end of this statement, so the file is complete when
        // Write returns.
        std::ofstream(path) << text;
    }

    test::TempFolder resources{"plx-colors"};
    // Taken from resources, which must therefore be declared first.
    std::filesystem::path folder = resources.Root();
    test::Environment environment;
};

TEST_F(ColorFileTest, TheStandardSchemeWinsOverTheFallback) {
    Hypertext document;
    Colors table;
    InitialAttributesForQelvo builder(&document, &table);
    builder.ReadColors();
    EXPECT_TRUE(table.Has("fallback"));

    std::filesystem::create_directories(folder / "color schemes" / "Standard");
    Write(folder / "color schemes" / "Standard" / "Standard.plc",
          "<colorScheme><color name=\"standard\" color=\"#0a0b0c\" hidden=\"0\"/></colorScheme>");
    // A fresh table, as the first one already holds "fallback" and could not show that the
    // fallback file was left unread.
    Colors other;
    InitialAttributesForQelvo second(&document, &other);
    EXPECT_EQ(second.ColorFile().UnixPath(),
              (folder / "color schemes" / "Standard" / "Standard.plc").string());
    second.ReadColors();
    EXPECT_TRUE(other.Has("standard"));
    // The two files are not merged: once the standard scheme is found, the colours of the fallback
    // file are absent.
    EXPECT_FALSE(other.Has("fallback"));
}

TEST_F(ColorFileTest, LinkTypesGoToTheCallback) {
    Write(folder / "config" / "linkTypes.xml",
          "<linkTypes><linkType name=\"a\"/><linkType name=\"b\"/></linkTypes>");
    Hypertext document;
    int added = 0;
    // No colour table is given, since reading link types does without one. The callback runs once
    // for each linkType element, so two elements make 2.
    InitialAttributesForQelvo builder(&document, nullptr, [&](XMLItem const*) { ++added; });
    builder.ReadLinkTypes();
    EXPECT_EQ(added, 2);
}

}  // namespace
}  // namespace plx
