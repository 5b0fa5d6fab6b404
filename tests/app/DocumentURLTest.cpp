/*
 * Checks the program's URLs in both directions. Two tables of cases feed texts to PlxUICommand,
 * which turns a query into commands, and to PlxAppleScriptURL, which splits a whole URL into
 * parts. The remaining tests build a small tree of notes and let PlxURLMaker write URLs for notes
 * and for view states, holding the model lock meanwhile. One of them gives a made URL back to the
 * splitter, so the encoding on one side and the decoding on the other have to change together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlxAppleScriptURL.h"
#include "app/PlxUICommand.h"
#include "app/PlxURLMaker.h"
#include "attributes/NoteServices.h"
#include "model/ModelLock.h"
#include "model/NodeID.h"
#include "support/DocumentFixture.h"
#include "windows/ViewState.h"

namespace plx::test {
namespace {

// A query and what must come of it. An absent query differs from an empty one: absent gives no
// commands, while "" gives a single command with an empty name.
struct QueryCase {
    char const* name;
    std::optional<std::string> query;
    std::vector<std::string> commands;
    std::string view, selection, pane;
};

class UICommandTest : public ::testing::TestWithParam<QueryCase> {};

// The commands list holds every term's name in order, repeats and unknown names included, while
// view, selection and pane each hold only the last value given.
TEST_P(UICommandTest, TermsBecomeCommandsAndTheLastValuesAreKept) {
    QueryCase const& c = GetParam();
    PlxUICommand const command(c.query);
    EXPECT_EQ(command.Commands(), c.commands);
    EXPECT_EQ(command.View(), c.view);
    EXPECT_EQ(command.Selection(), c.selection);
    EXPECT_EQ(command.Pane(), c.pane);
    for (auto const& name : c.commands) EXPECT_TRUE(command.HasCommand(name));
}

// Decoding comes before splitting: "view=map%2Bselect=5;" becomes "view=map+select=5;" and so
// makes two commands. A broken escape or bad UTF-8 drops the whole query, giving no commands. A
// name in the wrong case, "View", is still listed but sets no view.
INSTANTIATE_TEST_SUITE_P(
    Queries, UICommandTest,
    ::testing::Values(
        QueryCase{"Empty", "", {""}, "", "", ""}, QueryCase{"Absent", std::nullopt, {}, "", "", ""},
        QueryCase{"ThreeKinds",
                  "view=map+select=3;+inspect=border",
                  {"view", "select", "inspect"},
                  "map",
                  "3;",
                  "border"},
        QueryCase{
            "RepeatedKeepsTheLast", "select=3;+select=4;", {"select", "select"}, "", "4;", ""},
        QueryCase{"KeysAreExact", "View=map", {"View"}, "", "", ""},
        QueryCase{"BareName", "select", {"select"}, "", "", ""},
        QueryCase{"EmptyValue", "view=", {"view"}, "", "", ""},
        QueryCase{"EmptyTermKept", "view=map++select=3;", {"view", "", "select"}, "map", "3;", ""},
        QueryCase{"LaterPiecesDropped", "select=3;=4;", {"select"}, "", "3;", ""},
        QueryCase{"EncodedPlusSplits", "view=map%2Bselect=5;", {"view", "select"}, "map", "5;", ""},
        // Decoded once: "%2525" is "%25", never "%".
        QueryCase{"DecodedOnce", "select=%2525", {"select"}, "", "%25", ""},
        QueryCase{"BrokenEscape", "select=%zz", {}, "", "", ""},
        QueryCase{"BadUTF8", "select=%C3", {}, "", "", ""}),
    [](auto const& info) { return std::string(info.param.name); });

// A text and its expected parts. An empty optional means that the part is missing, which is not
// the same as an empty text.
struct SplitCase {
    char const* name;
    std::string text;
    bool isURL;
    std::optional<std::string> scheme, docname, path, query, fragment;
};

class URLSplitTest : public ::testing::TestWithParam<SplitCase> {};

// For a text that is no URL, every part must be missing too, not just the flag false.
TEST_P(URLSplitTest, PartsAreTakenByTheGrammarAndTheHostKeptExact) {
    SplitCase const& c = GetParam();
    PlxAppleScriptURL const url(c.text);
    EXPECT_EQ(url.IsURL(), c.isURL);
    EXPECT_EQ(url.Scheme(), c.scheme);
    EXPECT_EQ(url.Docname(), c.docname);
    EXPECT_EQ(url.Path(), c.path);
    EXPECT_EQ(url.RawQuery(), c.query);
    EXPECT_EQ(url.Fragment(), c.fragment);
}

using std::nullopt;
// The host is taken whole: its case is kept, and "a:b" is not cut into host and port, though "me@"
// is dropped. A broken escape in the host loses only the document name; the text is still a URL
// with its path. In a path "%2F" decodes to a plain slash, so "a%2Fb" and "a/b" come out alike.
INSTANTIATE_TEST_SUITE_P(
    URLs, URLSplitTest,
    ::testing::Values(
        SplitCase{"Full", "plenthorn://Ideas/Projects/Plans?view=map+select=1;#x", true,
                  "plenthorn", "Ideas", "/Projects/Plans", "view=map+select=1;", "x"},
        SplitCase{"HostCaseKept", "plenthorn://MyIdeas?view=map", true, "plenthorn", "MyIdeas",
                  nullopt, "view=map", nullopt},
        SplitCase{"EncodedHost", "plenthorn://My%20Ideas%3F/a%2Fb", true, "plenthorn", "My Ideas?",
                  "/a/b", nullopt, nullopt},
        SplitCase{"ColonStaysInHost", "plenthorn://a:b/", true, "plenthorn", "a:b", "/", nullopt,
                  nullopt},
        SplitCase{"UserInfoDropped", "plenthorn://me@Ideas/", true, "plenthorn", "Ideas", "/",
                  nullopt, nullopt},
        SplitCase{"NoHost", "plenthorn:///x", true, "plenthorn", nullopt, "/x", nullopt, nullopt},
        SplitCase{"BrokenHostEscape", "plenthorn://Ide%4/", true, "plenthorn", nullopt, "/",
                  nullopt, nullopt},
        SplitCase{"OpenFile", "openplenthorn:///~/docs/a%20b.plx", true, "openplenthorn", nullopt,
                  "/~/docs/a b.plx", nullopt, nullopt},
        SplitCase{"NoScheme", "just some text", false, nullopt, nullopt, nullopt, nullopt, nullopt},
        SplitCase{"SlashBeforeColon", "/a:b", false, nullopt, nullopt, nullopt, nullopt, nullopt},
        SplitCase{"BadScheme", "1x://a", false, nullopt, nullopt, nullopt, nullopt, nullopt},
        SplitCase{"Empty", "", false, nullopt, nullopt, nullopt, nullopt, nullopt}),
    [](auto const& info) { return std::string(info.param.name); });

// A tree with the root Ideas, below it Projects, Plans and Step one inside the other, and Top
// beside Projects.
class URLMakerTest : public DocumentFixture {
protected:
    // The base fixture has to run first, since the root and Make used here come from it.
    void SetUp() override {
        DocumentFixture::SetUp();
        root->SetName("Ideas");
        projects = Make("Projects");
        plans = Make("Plans", projects);
        note = Make("Step", plans);
        top = Make("Top");
    }
    std::string Id(Node const* n) { return std::to_string(n->GetID().GetID()); }
    Node* projects = nullptr;
    Node* plans = nullptr;
    Node* note = nullptr;
    Node* top = nullptr;
};

// The path names the note's parent and the select term the note itself: Step gives
// /Projects/Plans. The root's name is the host and never part of the path, so a note directly
// below the root gets no path at all.
TEST_F(URLMakerTest, NoteURLsOpenTheParentInOutlineWithTheNoteSelected) {
    ModelHold hold(doc->Lock());
    PlxURLMaker const maker;
    EXPECT_EQ(maker.ForNote(note),
              "plenthorn://Ideas/Projects/Plans?view=outline+select=" + Id(note) + ";");
    EXPECT_EQ(maker.ForNote(top), "plenthorn://Ideas?view=outline+select=" + Id(top) + ";");
    EXPECT_EQ(maker.ForNote(plans),
              "plenthorn://Ideas/Projects?view=outline+select=" + Id(plans) + ";");
}

TEST_F(URLMakerTest, TabURLsKeepTheRootPathAndTheViewType) {
    ModelHold hold(doc->Lock());
    PlxURLMaker const maker;
    ViewState state;
    state.SetParent(root);
    state.SetViewType(ViewType::kMap);
    // Here the root is the view's parent and is written as "/", where a note's URL leaves the path
    // out. With nothing selected the select term stays, without a value.
    EXPECT_EQ(maker.ForViewState(state), "plenthorn://Ideas/?view=map+select=");
    state.SetParent(plans);
    state.SetViewType(ViewType::kTimeline);
    // Each id is followed by a semicolon, the last one too. Top is not inside Plans, yet it is
    // written: ids follow the selection as given.
    state.SetSelection(NodeVector{note, top});
    EXPECT_EQ(maker.ForViewState(state), "plenthorn://Ideas/Projects/Plans?view=timeline+select=" +
                                             Id(note) + ";" + Id(top) + ";");
    // These names go into URLs that may be kept outside the program, so a changed name alters what
    // the view term says.
    for (auto [type, name] :
         {std::pair{ViewType::kAttributeBrowser, "attributeBrowser"},
          std::pair{ViewType::kTreemap, "treemap"}, std::pair{ViewType::kNone, "---"}})
        EXPECT_EQ(PlxURLMaker::ViewTypeName(type), name);
}

TEST_F(URLMakerTest, NamesAreEncodedAndSlashesStayInThePath) {
    ModelHold hold(doc->Lock());
    // In the host the space, "?" and "#" must be escaped, or the name would end early and the rest
    // be read as query or fragment. In the path "ä" becomes its two UTF-8 bytes, %C3%A4, while "&"
    // stays as it is.
    root->SetName("My Ideas?#");
    projects->SetName("Pläne & Co");
    PlxURLMaker const maker;
    EXPECT_EQ(
        maker.ForNote(plans),
        "plenthorn://My%20Ideas%3F%23/Pl%C3%A4ne%20&%20Co?view=outline+select=" + Id(plans) + ";");
    // What it makes, the splitter reads back.
    PlxAppleScriptURL const url(maker.ForNote(note));
    EXPECT_EQ(url.Docname(), "My Ideas?#");
    // The URL was made for Step, so its path ends with the parent, Plans.
    EXPECT_EQ(url.Path(), "/Pläne & Co/Plans");
}

TEST_F(URLMakerTest, InstalledItAnswersForTheNoteURLAttribute) {
    // Installing hands back the maker that was there before. It is kept so that it can be put back
    // at the end, because the installed one would otherwise still answer in later tests.
    NoteServices::URLMaker before = NoteServices::InstallURLMaker(PlxURLMaker::ForNotes());
    {
        // The hold lasts only for this block, so the lock is released before the makers are
        // exchanged again.
        ModelHold hold(doc->Lock());
        EXPECT_EQ(NoteServices::NoteURL(top),
                  "plenthorn://Ideas?view=outline+select=" + Id(top) + ";");
    }
    NoteServices::InstallURLMaker(std::move(before));
}

}  // namespace
}  // namespace plx::test
