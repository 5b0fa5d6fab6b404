/*
 * Checks that a document leaves its choice of link to two installed functions, one for text and
 * one for plain links, and that the default link is the plain choice for an empty word.
 */
#include "model/LinkChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Hypertext.h"
#include "model/LinkFixture.h"
#include "model/NodeFacade.h"

namespace plx {
namespace {

class LinkChoiceTest : public test::LinkFixture {
protected:
    // The installed functions outlast the document and capture locals of the test by reference, so
    // they must be taken out before the next test.
    void TearDown() override { LinkChoice::Install(nullptr, nullptr); }
};

TEST_F(LinkChoiceTest, TheDefaultLinkIsTheFirstBasicLinkForNoWord) {
    Link* first = Connect(a, b);
    std::vector<std::string> asked;
    LinkChoice::Install(
        [&](Node const* note, long offset, std::string const& word) -> Link* {
            asked.push_back("text " + note->Name() + " " + std::to_string(offset) + " " + word);
            return nullptr;
        },
        [&](Node const* note, std::string const& word) -> Link* {
            asked.push_back("plain " + note->Name() + " '" + word + "'");
            return note == a ? first : nullptr;
        });
    EXPECT_EQ(doc->ChooseDefaultLink(a), first);
    EXPECT_EQ(NodeFacade(a).ChooseDefaultLink(), first);
    EXPECT_EQ(doc->ChooseDefaultLink(c), nullptr) << "a note without basic links";
    EXPECT_EQ(doc->ChooseDefaultLink(nullptr), nullptr);
    EXPECT_EQ(doc->ChooseTextLink(b, 4, "word", 1), nullptr);
    EXPECT_EQ(doc->ChoosePlainLink(b, "word"), nullptr);
    // The first two entries come from the document and from the facade, which ask alike. The last
    // argument of ChooseTextLink, 1, is not passed on.
    EXPECT_EQ(asked, (std::vector<std::string>{"plain a ''", "plain a ''", "plain c ''",
                                               "text b 4 word", "plain b 'word'"}))
        << "the null note asks nothing";
}

// A link exists, but with no functions installed it is not picked.
TEST_F(LinkChoiceTest, UntilLinksAreWeighedNoLinkIsChosen) {
    Connect(a, b);
    EXPECT_EQ(doc->ChooseDefaultLink(a), nullptr);
    EXPECT_EQ(doc->ChooseTextLink(a, 0, "", 1), nullptr);
}

}  // namespace
}  // namespace plx
