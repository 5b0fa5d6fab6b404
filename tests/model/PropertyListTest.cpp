#include "model/PropertyList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attributes/BasicAttribute.h"
#include "attributes/Value.h"
#include "document/XMLWriter.h"
#include "model/NoteFixture.h"

namespace plx {
namespace {

using test::NoteFixture;

class PropertyListTest : public NoteFixture {
protected:
    static std::string Keys(PropertyList const& list) {
        std::string out;
        for (auto const entry : list) out += entry.attribute->Name() + " ";
        return out;
    }
};

TEST_F(PropertyListTest, KeysAreNamesInByteOrder) {
    Attribute* user =
        props->CreateBasicAttribute("apple", props->Root(), true, AttributeType::kString);
    PropertyList list;
    EXPECT_EQ(list.Get(A("Width")), nullptr);
    list.Put(user, Value::ForString("u"));
    list.Put(A("Width"), Value::ForDouble(2));
    list.Put(A("Name"), Value::ForString("n"));
    EXPECT_EQ(Keys(list), "Name Width apple ");
    EXPECT_EQ(list.Get(A("Subtitle")), nullptr);

    // A second declaration of the same name (another registry) addresses the same entry.
    BasicAttribute twin("Width", nullptr, true, AttributeType::kNumber);
    ASSERT_NE(list.Get(&twin), nullptr);
    EXPECT_DOUBLE_EQ(list.Get(&twin)->AsDouble(), 2);
    list.Remove(&twin);
    EXPECT_EQ(list.Get(A("Width")), nullptr);
    list.Remove(&twin);  // no entry: nothing changes
    EXPECT_EQ(list.size(), 2u);
    list.DeleteValues();
    EXPECT_TRUE(list.empty());
}

TEST_F(PropertyListTest, WritesTheValuesThatNeedWritingInNameOrder) {
    Attribute* user =
        props->CreateBasicAttribute("apple", props->Root(), true, AttributeType::kString);
    Node* note = Make("n", root);
    note->Set(user, Value::ForString("a < b"));
    note->SetDouble("Width", 5);
    note->SetDouble("Count", 7);    // not inherited: written even when equal to the default
    note->Set("Subtitle", "none");  // equal to the default: left out
    XMLWriter writer;
    note->WriteProperties(&writer);
    std::string text = writer.OutputStream().str();
    auto at = [&](std::string const& what) { return text.find(what); };
    EXPECT_NE(at("<attribute name=\"Name\" >n</attribute>\n"), std::string::npos) << text;
    EXPECT_NE(at("<attribute name=\"Width\" >5</attribute>"), std::string::npos) << text;
    EXPECT_NE(at("<attribute name=\"apple\" >a &lt; b</attribute>"), std::string::npos) << text;
    EXPECT_NE(at("name=\"Count\""), std::string::npos);
    EXPECT_EQ(at("Subtitle"), std::string::npos);
    EXPECT_EQ(at("\"ID\""), std::string::npos);
    EXPECT_LT(at("\"Name\""), at("\"Width\""));
    EXPECT_LT(at("\"Width\""), at("\"apple\""));
}

TEST_F(PropertyListTest, ValuesHangOnARenamedDeclaration) {
    // Keyed by name, yet a rename keeps the values with the declaration and the list in name
    // order; a new declaration of the old name starts without them.
    Attribute* zeta = Declare("zeta", AttributeType::kString, true);
    Node* note = Make("n", root);
    note->Set(zeta, Value::ForString("kept"));
    ASSERT_TRUE(props->Rename(zeta, "Alpha"));
    EXPECT_EQ(note->GetString(zeta), "kept");
    EXPECT_EQ(Keys(*note->Properties()).substr(0, 6), "Alpha ");
    BasicAttribute twin("Alpha", nullptr, true, AttributeType::kString);
    ASSERT_NE(note->Properties()->Get(&twin), nullptr);
    Attribute* again = Declare("zeta", AttributeType::kString, true);
    EXPECT_EQ(note->Properties()->Get(again), nullptr);
    note->Set(again, Value::ForString("new"));
    EXPECT_EQ(note->GetString(again), "new");
    EXPECT_EQ(note->GetString(zeta), "kept");

    XMLWriter writer;
    note->WriteProperties(&writer);
    std::string const text = writer.OutputStream().str();
    EXPECT_LT(text.find("\"Alpha\" >kept<"), text.find("\"Name\""));
    EXPECT_NE(text.find("\"zeta\" >new<"), std::string::npos);
}

TEST_F(PropertyListTest, RenamesMoveEntriesBetweenTheNoteAndItsBlock) {
    // Thirty entries: the first lie inside the list, the rest in its block. Renames move one
    // from the last place to the first and one from the first to the last; each value stays
    // with its declaration, and walks see name order.
    std::vector<Attribute*> attributes;
    PropertyList list;
    for (int i = 0; i < 30; ++i) {
        attributes.push_back(Declare("m" + std::to_string(100 + i), AttributeType::kNumber, true));
        list.Put(attributes.back(), Value::ForDouble(i + 1));
    }
    ASSERT_TRUE(props->Rename(attributes[29], "Last"));
    ASSERT_TRUE(props->Rename(attributes[0], "zFirst"));
    ASSERT_TRUE(props->Rename(attributes[12], "m111z"));
    for (int i = 0; i < 30; ++i) {
        ASSERT_NE(list.Get(attributes[i]), nullptr) << i;
        EXPECT_DOUBLE_EQ(list.Get(attributes[i])->AsDouble(), i + 1) << i;
    }
    std::string previous;
    int walked = 0;
    for (auto const entry : list) {
        EXPECT_LT(previous, entry.attribute->Name());
        previous = entry.attribute->Name();
        EXPECT_EQ(entry.value, list.Get(entry.attribute));
        ++walked;
    }
    EXPECT_EQ(walked, 30);
    EXPECT_EQ(Keys(list).substr(0, 5), "Last ");
    EXPECT_EQ(Keys(list).substr(Keys(list).size() - 7), "zFirst ");
    list.Remove(attributes[29]);
    list.Remove(attributes[5]);
    EXPECT_EQ(list.size(), 28u);
    EXPECT_DOUBLE_EQ(list.Get(attributes[12])->AsDouble(), 13);
    list.DeleteValues();
}

TEST_F(PropertyListTest, PutAnswersTheValueItReplacesAndTakeTheOneItRemoves) {
    PropertyList list;
    ValueRef first = Value::ForDouble(1);
    EXPECT_FALSE(list.Put(A("Width"), first));
    ValueRef replaced = list.Put(A("Width"), Value::ForDouble(2));
    EXPECT_EQ(replaced, first);
    EXPECT_FALSE(list.Take(A("Count")));
    EXPECT_TRUE(list.Has(A("Width")));
    ValueRef taken = list.Take(A("Width"));
    EXPECT_DOUBLE_EQ(taken->AsDouble(), 2);
    EXPECT_TRUE(list.empty());
}

TEST_F(PropertyListTest, CloneFromSkipsNullValuesAndReplacesHeldOnes) {
    PropertyList source, target;
    source.Put(A("Width"), Value::ForDouble(4));
    source.Put(A("Subtitle"), nullptr);
    target.Put(A("Width"), Value::ForDouble(1));
    target.Put(A("Count"), Value::ForDouble(9));
    target.CloneFrom(source);
    EXPECT_DOUBLE_EQ(target.Get(A("Width"))->AsDouble(), 4);
    EXPECT_FALSE(target.Has(A("Subtitle")));
    EXPECT_DOUBLE_EQ(target.Get(A("Count"))->AsDouble(), 9);
    source.DeleteValues();
    target.DeleteValues();
}

TEST_F(PropertyListTest, CopyAttributesSkipsIdHiddenAndInheritedOnes) {
    Attribute* secret = Declare("Secret", AttributeType::kString, false);
    secret->Hide(true);
    Node* from = Make("from", root);
    Node* to = Make("to", root);
    from->Set("Secret", "s");
    from->SetDouble("Width", 6);    // inherits: not copied
    from->SetDouble("Count", 8);    // does not inherit: copied
    from->SetUnsigned("ID", 1234);  // never copied
    to->CopyAttributesFrom(from);
    EXPECT_DOUBLE_EQ(to->GetDouble("Count"), 8);
    EXPECT_EQ(to->Properties()->Get(secret), nullptr);
    EXPECT_EQ(to->Properties()->Get(A("Width")), nullptr);
    EXPECT_NE(to->GetUnsignedLong("ID"), 1234u);
}

TEST_F(PropertyListTest, ManyEntriesComeAndGo) {
    std::vector<Attribute*> attributes;
    for (int i = 0; i < 40; ++i)
        attributes.push_back(Declare("a" + std::to_string(100 + i), AttributeType::kNumber, true));
    PropertyList list;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) list.Put(attributes[i], Value::ForDouble(i));
        for (int i = 0; i < 40; i += 2) list.Remove(attributes[i]);
        ASSERT_EQ(list.size(), 20u);
        for (int i = 1; i < 40; i += 2) EXPECT_DOUBLE_EQ(list.Get(attributes[i])->AsDouble(), i);
        list.DeleteValues();
    }
}

// Lists short enough are scanned by key, longer ones searched by name: either way every entry
// is found, a twin declaration of a name finds its entry, and renames and removals keep it so.
class PropertyListWidthTest : public PropertyListTest, public ::testing::WithParamInterface<int> {
protected:
    // As many number declarations as the width, named the prefix and 1000 onwards: name order is
    // the order made.
    std::vector<Attribute*> DeclareWidth(std::string const& prefix) {
        std::vector<Attribute*> attributes;
        for (int i = 0; i < GetParam(); ++i)
            attributes.push_back(
                Declare(prefix + std::to_string(1000 + i), AttributeType::kNumber, true));
        return attributes;
    }
};

TEST_P(PropertyListWidthTest, EveryEntryIsFoundByItsDeclarationOrItsName) {
    int const count = GetParam();
    std::vector<Attribute*> const attributes = DeclareWidth("w");
    PropertyList list;
    // Put out of name order: every seventh from the end first, then the rest.
    for (int i = count - 1; i >= 0; i -= 7) list.Put(attributes[i], Value::ForDouble(i));
    for (int i = 0; i < count; ++i)
        if (!list.Has(attributes[i])) list.Put(attributes[i], Value::ForDouble(i));
    ASSERT_EQ(list.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_NE(list.Get(attributes[i]), nullptr) << i;
        EXPECT_DOUBLE_EQ(list.Get(attributes[i])->AsDouble(), i) << i;
    }
    std::string names;
    for (auto const entry : list) names += entry.attribute->Name() + " ";
    std::string ordered;
    for (Attribute const* attribute : attributes) ordered += attribute->Name() + " ";
    EXPECT_EQ(names, ordered);
    // Putting again replaces, wherever the entry stands, and answers the value it held.
    for (int i : {0, count / 2, count - 1}) {
        ValueRef const before = list.Put(attributes[i], Value::ForDouble(i));
        ASSERT_TRUE(before) << i;
        EXPECT_DOUBLE_EQ(before->AsDouble(), i) << i;
    }
    EXPECT_EQ(list.size(), std::size_t(count));
    BasicAttribute twin("w1003", nullptr, true, AttributeType::kNumber);
    ASSERT_NE(list.Get(&twin), nullptr);
    EXPECT_DOUBLE_EQ(list.Get(&twin)->AsDouble(), 3);
    EXPECT_EQ(list.Get(A("Width")), nullptr);
    BasicAttribute stranger("w0999", nullptr, true, AttributeType::kNumber);
    EXPECT_EQ(list.Get(&stranger), nullptr);
    // A name after every entry is answered from the last one; the last's twin is still found.
    BasicAttribute beyond("w9999", nullptr, true, AttributeType::kNumber);
    EXPECT_EQ(list.Get(&beyond), nullptr);
    BasicAttribute lastTwin("w" + std::to_string(1000 + count - 1), nullptr, true,
                            AttributeType::kNumber);
    ASSERT_NE(list.Get(&lastTwin), nullptr);
    EXPECT_DOUBLE_EQ(list.Get(&lastTwin)->AsDouble(), count - 1);

    ASSERT_TRUE(props->Rename(attributes[count - 1], "a-first"));
    ASSERT_TRUE(props->Rename(attributes[0], "z-last"));
    // A renamed declaration's entry is found where its new name puts it.
    EXPECT_TRUE(list.Put(attributes[0], Value::ForDouble(0)));
    EXPECT_EQ((*list.begin()).attribute, attributes[count - 1]);
    list.Remove(attributes[count / 2]);
    EXPECT_FALSE(list.Has(attributes[count / 2]));
    for (int i = 0; i < count; ++i) {
        if (i == count / 2) continue;
        ASSERT_NE(list.Get(attributes[i]), nullptr) << i;
        EXPECT_DOUBLE_EQ(list.Get(attributes[i])->AsDouble(), i) << i;
    }
    list.DeleteValues();
}

// Look-ups that walk the declarations in name order (each starting where the last ended), in
// reverse, and after entries come and go find what the list holds, present or absent.
TEST_P(PropertyListWidthTest, WalksInAnyOrderFindWhatIsHeld) {
    int const count = GetParam();
    std::vector<Attribute*> const attributes = DeclareWidth("v");
    PropertyList list;
    // Every third declaration holds no value: walks step over gaps.
    for (int i = 0; i < count; ++i)
        if (i % 3 != 1) list.Put(attributes[i], Value::ForDouble(i));
    auto const expectHeld = [&](int i, bool held) {
        Value const* value = list.Get(attributes[i]);
        ASSERT_EQ(value != nullptr, held) << i;
        if (held) EXPECT_DOUBLE_EQ(value->AsDouble(), i) << i;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) expectHeld(i, i % 3 != 1);
    for (int i = count; i-- > 0;) expectHeld(i, i % 3 != 1);
    // Forward, passing over held entries on the way.
    for (int step : {2, 4, 5})
        for (int i = 0; i < count; i += step) expectHeld(i, i % 3 != 1);
    // A walk broken off halfway, then entries taken and put beside where it stopped.
    for (int i = 0; i < count / 2; ++i) expectHeld(i, i % 3 != 1);
    list.Remove(attributes[count / 2]);
    list.Put(attributes[count / 2 + 1], Value::ForDouble(count / 2 + 1));
    for (int i = count / 2; i < count; ++i)
        expectHeld(i, i == count / 2 + 1 || (i != count / 2 && i % 3 != 1));
    // Skipping ahead and back.
    for (int i : {count - 1, 0, count - 2, 2, 3})
        expectHeld(i, i == count / 2 + 1 || (i != count / 2 && i % 3 != 1));
    list.DeleteValues();
}

// Values put in name order (as a file gives them), in reverse, or each twice (the second time
// through a twin declaration of the same name) end in name order, one entry per name holding
// the last value put.
TEST_P(PropertyListWidthTest, PutsInAnyOrderKeepNameOrderAndOneEntryPerName) {
    int const count = GetParam();
    std::vector<Attribute*> const attributes = DeclareWidth("p");
    std::string ordered;
    std::vector<std::unique_ptr<BasicAttribute>> twins;
    for (Attribute const* attribute : attributes) {
        ordered += attribute->Name() + " ";
        twins.push_back(std::make_unique<BasicAttribute>(attribute->Name(), nullptr, true,
                                                         AttributeType::kNumber));
    }
    enum class Order { kNamed, kReversed, kRepeated };
    for (Order const order : {Order::kNamed, Order::kReversed, Order::kRepeated}) {
        SCOPED_TRACE(static_cast<int>(order));
        PropertyList list;
        for (int n = 0; n < count; ++n) {
            int const i = order == Order::kReversed ? count - 1 - n : n;
            if (order == Order::kRepeated) {
                EXPECT_FALSE(list.Put(attributes[i], Value::ForDouble(-1)));
                EXPECT_TRUE(list.Put(twins[i].get(), Value::ForDouble(i)));
            } else {
                EXPECT_FALSE(list.Put(attributes[i], Value::ForDouble(i)));
            }
        }
        EXPECT_EQ(list.size(), std::size_t(count));
        EXPECT_EQ(Keys(list), ordered);
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(list.Get(attributes[i]), nullptr) << i;
            EXPECT_DOUBLE_EQ(list.Get(attributes[i])->AsDouble(), i) << i;
        }
        list.DeleteValues();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PropertyListWidthTest, ::testing::Values(20, 64, 65, 300),
                         [](auto const& info) { return "Entries" + std::to_string(info.param); });

TEST_F(PropertyListTest, DeleteValuesGivesEachValueUpOnce) {
    ValueRef kept = Value::ForDouble(3.5);
    {
        PropertyList list;
        list.Put(A("Width"), kept);
        EXPECT_EQ(kept->RefCount(), 2);
        list.DeleteValues();
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(kept->RefCount(), 1);
}

}  // namespace
}  // namespace plx
