/*
 * Checks the sample document that SampleHypertext::Make builds from a flag and a message. The
 * parameterised test covers the adornment whose colour follows the flag; the other two compare
 * notes, attributes, links and stamps with fixed lists and look through the written text for
 * account data. Each test makes its own sample and reads the model under a ModelHold on that
 * sample's lock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "action/Stamp.h"
#include "document/Prefs.h"
#include "document/QelvoWriter.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkManager.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "windows/SampleHypertext.h"

namespace plx {
namespace {

// Looks at the direct children only, from the first Son along its Brothers, and returns the first
// with that name, or null if none has it. Callers assert the result before they use it.
Node* SampleChild(Node* parent, std::string const& name) {
    for (Tree* t = parent->Son(); t; t = t->Brother())
        if (static_cast<Node*>(t)->Name() == name) return static_cast<Node*>(t);
    return nullptr;
}

struct AdornmentCase {
    std::string name;
    bool flag;
    std::string message;
    std::string colour;
};

class SampleAdornmentTest : public ::testing::TestWithParam<AdornmentCase> {};

TEST_P(SampleAdornmentTest, TheFlagPicksTheColourAndTheMessageNamesIt) {
    AdornmentCase const& c = GetParam();
    std::unique_ptr<Hypertext> sample = SampleHypertext::Make(c.flag, c.message);
    ModelHold hold(sample->Lock());
    Node* adornment = nullptr;
    // The loop does not stop at a match, so with several adornments the last one would be checked;
    // with none the pointer stays null and the assertion below ends the test.
    for (Tree* t = sample->Root()->Son(); t; t = t->Brother())
        if (static_cast<Node*>(t)->IsAdornment()) adornment = static_cast<Node*>(t);
    ASSERT_TRUE(adornment);
    EXPECT_EQ(adornment->Name(), c.message);
    EXPECT_EQ(adornment->GetString("Color"), c.colour);
    EXPECT_EQ(adornment->GetString("Width"), "12");
}

INSTANTIATE_TEST_SUITE_P(Flags, SampleAdornmentTest,
                         ::testing::Values(AdornmentCase{"green", true, "Welcome", "green"},
                                           AdornmentCase{"red", false, "Careful", "red"},
                                           AdornmentCase{"empty_message", true, "", "green"}),
                         [](auto const& info) { return info.param.name; });

TEST(SampleHypertext, HoldsTheNotesLinksAndStampsInOrder) {
    std::unique_ptr<Hypertext> sample = SampleHypertext::Make(true, "hello");
    ModelHold hold(sample->Lock());
    Node* root = sample->Root();
    Node* able = SampleChild(root, "able");
    Node* instance = SampleChild(root, "instance");
    ASSERT_TRUE(able && instance);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // for a match, npos otherwise.
    EXPECT_EQ(able->GetText().rfind("Lorem ipsum", 0), 0u);
    // The instance takes its look from its prototype.
    EXPECT_EQ(instance->GetString("Shape"), "oval");
    EXPECT_EQ(instance->GetString("Subtitle"), "an oval");
    EXPECT_EQ(instance->GetString("Color"), "light red");
    EXPECT_EQ(instance->GetString("Color2"), "dark red");

    for (char const* name : {"MyString", "MyColor", "MyNumber"})
        EXPECT_TRUE(sample->GetAttribute(name)) << name;
    // The sample's four links, after the one the note model keeps from "instance" to its
    // prototype.
    std::vector<std::string> links;
    // The whole list is compared, so an added, lost or reordered link fails here, not just a wrong
    // name.
    sample->Links()->All().Apply([&](Link* link) { links.push_back(link->Name()); });
    EXPECT_EQ(links, (std::vector<std::string>{"prototype", "test", "*untitled", "*untitled",
                                               "*untitled"}));

    std::vector<std::string> stamps;
    sample->GetStamps()->Apply([&](Stamp const& s) { stamps.push_back(s.GetName()); });
    EXPECT_EQ(stamps, (std::vector<std::string>{"red", "blue"}));
}

// The sample stores no account of a note service, and its one web address is on the reserved
// example domain. This departs from a sample that carries an e-mail address and a password.
TEST(SampleHypertext, CarriesNoAccountAndOnlyTheExampleDomain) {
    std::unique_ptr<Hypertext> sample = SampleHypertext::Make(false, "m");
    Prefs* prefs = sample->GetPreferences();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->fSimplenoteEmail, "");
    EXPECT_EQ(prefs->fSimplenotePassword, "");
    EXPECT_EQ(prefs->fMapBackgroundPattern, "gradient");

    std::ostringstream out;
    {
        // The inner scope gives the lock back as soon as the text is written; the links are read
        // under a hold of their own.
        ModelHold hold(sample->Lock());
        QelvoWriter(sample.get()).Write(out);
    }
    std::string const text = out.str();
    EXPECT_EQ(text.find('@'), std::string::npos);
    // The one web address the sample adds is the example domain's.
    std::vector<std::string> urls;
    ModelHold hold(sample->Lock());
    sample->Links()->All().Apply([&](Link* link) { urls.push_back(link->URL()); });
    // The address belongs to the third link in order, the first of those named "*untitled"; the
    // other four have an empty URL.
    EXPECT_EQ(urls, (std::vector<std::string>{"", "", SampleHypertext::kWebAddress, "", ""}));
}

}  // namespace
}  // namespace plx
