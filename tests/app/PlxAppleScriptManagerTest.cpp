/*
 * Sends URL strings through HandleURL and compares what reaches the application and its documents.
 * The recording application and documents append to one shared log, so a single comparison checks
 * the effects and their order across documents. Opening a document takes two steps: the request is
 * logged, and its completion waits in a queue until the test runs it, so a test can look at the
 * state in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PlxAppleScriptManager.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeID.h"
#include "platform/core/MainQueue.h"
#include "support/TempFolder.h"

namespace plx::test {
namespace {

// Records what the handler does to a document, in order.
class RecordingDocument : public URLDocument {
public:
    // The log belongs to the application and is only referred to here, so it must outlive the
    // document. The root takes the document's name, which is why a tab on the root is logged as
    // "Ideas tab chart Ideas".
    RecordingDocument(std::string const& name, std::vector<std::string>& log)
        : hypertext(std::make_unique<Hypertext>()), log_(log) {
        hypertext->GetRoot()->SetName(name);
        name_ = name;
    }
    Hypertext* GetHypertext() const override { return hypertext.get(); }
    void OpenTab(std::string const& viewName, Node* note) override {
        log_.push_back(name_ + " tab " + viewName + " " + (note ? note->DisplayName() : "?"));
    }
    void SelectAndScroll(NodeVector const& notes) override {
        // Each name is closed by a semicolon, as in "Ideas select Step;Plans;". An empty selection
        // still logs "Ideas select ", which tells it apart from no call.
        std::string names;
        for (Node* note : notes) names += note->DisplayName() + ";";
        log_.push_back(name_ + " select " + names);
    }
    void ShowWindows() override { log_.push_back(name_ + " shown"); }
    Node* Make(std::string const& name, Node* parent = nullptr) {
        if (!parent) parent = hypertext->GetRoot();
        return Node::Create(name.c_str(), parent, parent->YoungestSon(), 0, 0, false);
    }

    std::unique_ptr<Hypertext> hypertext;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class RecordingApplication : public URLApplication {
public:
    std::vector<std::shared_ptr<URLDocument>> OpenDocuments() const override { return open; }
    std::vector<std::string> RecentDocuments() const override { return recent; }
    void OpenDocument(std::string const& path,
                      std::function<void(std::shared_ptr<URLDocument> const&)> opened) override {
        log.push_back("open " + path);
        // The completion runs after this call has returned, so it keeps its own copies of path and
        // opened. The document it makes is handed over but not added to open.
        pending.push_back([this, path, opened] {
            auto document = std::make_shared<RecordingDocument>(
                std::filesystem::path(path).stem().string(), log);
            opened(document);
        });
    }
    void Inspect(std::string const& pane, Hypertext* document) override {
        log.push_back("inspect " + pane + (document ? "" : " (none)"));
    }
    std::string HomeFolder() const override { return home; }

    std::vector<std::shared_ptr<URLDocument>> open;
    std::vector<std::string> recent;
    std::vector<std::function<void()>> pending;
    mutable std::vector<std::string> log;
    std::string home;
};

// First is listed ahead of Ideas, and that order matters: URLs that match no document are expected
// to land on First. Ideas holds the path Projects/Plans/Step.
class PlxAppleScriptManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        first = std::make_shared<RecordingDocument>("First", app.log);
        ideas = std::make_shared<RecordingDocument>("Ideas", app.log);
        projects = ideas->Make("Projects");
        plans = ideas->Make("Plans", projects);
        step = ideas->Make("Step", plans);
        app.open = {first, ideas};
        app.home = home.Root().string();
    }
    // The documents are let go while app.log still exists, then the main queue is drained so that
    // work left on it does not run into the next test. The Node pointers must not be used after
    // this.
    void TearDown() override {
        app.open.clear();
        first.reset();
        ideas.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string Id(Node const* note) { return std::to_string(note->GetID().GetID()); }
    bool Handle(std::string const& text) { return manager.HandleURL(text); }

    // Declared first because members are destroyed in reverse order: the manager is built on app,
    // and the documents write to its log.
    RecordingApplication app;
    PlxAppleScriptManager manager{app};
    TempFolder home{"plx-url-home"};
    std::shared_ptr<RecordingDocument> first, ideas;
    Node* projects = nullptr;
    Node* plans = nullptr;
    Node* step = nullptr;
};

struct URLCase {
    char const* name;
    std::string url;  // "{step}" stands for the step note's ID
    // What HandleURL must return. It is true even where the path or the pane finds nothing, since
    // a document still took the URL.
    bool ok;
    std::vector<std::string> log;
};

class URLCommandsTest : public PlxAppleScriptManagerTest,
                        public ::testing::WithParamInterface<URLCase> {};

// The whole log is compared, so a missing, extra or misplaced call fails. In OrderIsFixed the URL
// lists select, view, inspect, yet the log must show inspect, tab, select and then the windows.
TEST_P(URLCommandsTest, CommandsRunOnTheNamedDocumentInTheirOrder) {
    URLCase const& c = GetParam();
    std::string url = c.url;
    // The ID is known only once the fixture has made the note, so the placeholder's six characters
    // are replaced here, at its first occurrence only.
    if (auto at = url.find("{step}"); at != std::string::npos) url.replace(at, 6, Id(step));
    EXPECT_EQ(Handle(url), c.ok);
    EXPECT_EQ(app.log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    URLs, URLCommandsTest,
    ::testing::Values(
        URLCase{"SecondDocumentByHost",
                "plenthorn://Ideas/Projects?view=outline",
                true,
                {"Ideas tab outline Projects", "Ideas shown"}},
        URLCase{"OrderIsFixed",
                "plenthorn://Ideas/?select={step}+view=map+inspect=border",
                true,
                {"inspect border", "Ideas tab map Ideas", "Ideas select Step;", "Ideas shown"}},
        URLCase{"RootBySlash",
                "plenthorn://Ideas/?view=chart",
                true,
                {"Ideas tab chart Ideas", "Ideas shown"}},
        URLCase{"RootByNothing",
                "plenthorn://Ideas?view=chart",
                true,
                {"Ideas tab chart Ideas", "Ideas shown"}},
        URLCase{"PathFindsNothing", "plenthorn://Ideas/Nowhere?view=map", true, {"Ideas shown"}},
        URLCase{"SelectByIdAndPath",
                "plenthorn://Ideas?select={step};/Projects/Plans;nothing;;99999",
                true,
                {"Ideas select Step;Plans;", "Ideas shown"}},
        URLCase{"HostCaseMatters",
                "plenthorn://ideas?view=map",
                true,
                {"First tab map First", "First shown"}},
        // A name of no open or recent document: the first open document takes the commands.
        URLCase{"UnknownHostGoesToTheFirst",
                "plenthorn://Elsewhere?view=map",
                true,
                {"First tab map First", "First shown"}},
        URLCase{"NoHostMeansTheFirst",
                "plenthorn:?view=map",
                true,
                {"First tab map First", "First shown"}},
        URLCase{"NoURL", "not a url at all", false, {}},
        URLCase{"UnknownPane", "plenthorn://Ideas?inspect=Sort", true, {"Ideas shown"}},
        URLCase{"DecodedOnce",
                "plenthorn://Ideas?select=%2525",
                true,
                {"Ideas select ", "Ideas shown"}},
        URLCase{"CapitalSchemeIsADocumentURL",
                "OpenPlenthorn://Ideas?view=map",
                true,
                {"Ideas tab map Ideas", "Ideas shown"}}),
    [](auto const& info) { return std::string(info.param.name); });

// Text from a URL is never evaluated: an item that would run a command names no note and runs
// nothing.
TEST_F(PlxAppleScriptManagerTest, URLTextIsNeverEvaluated) {
    // A command that ran would create this file, so its absence at the end shows that none did.
    std::string const sentinel = home.Path("sentinel");
    for (std::string const& item :
         {"runCommand(\"touch " + sentinel + "\")", "$Name(runCommand(\"touch " + sentinel + "\"))",
          "find(runCommand(\"touch " + sentinel + "\"))"}) {
        std::string encoded;
        for (char ch : item) {
            // These characters travel percent-encoded: '(' is sent as "%28", and the slashes of
            // the sentinel's path are not sent as raw separators.
            if (ch == ' ' || ch == '"' || ch == '$' || ch == '(' || ch == ')' || ch == '/') {
                char escape[4];
                std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(ch));
                encoded += escape;
            } else {
                encoded += ch;
            }
        }
        app.log.clear();
        EXPECT_TRUE(Handle("plenthorn://Ideas/" + encoded + "?view=map+select=" + encoded));
        // The path names no note, so view=map opens no tab; the selection is still passed on,
        // empty.
        EXPECT_EQ(app.log, (std::vector<std::string>{"Ideas select ", "Ideas shown"})) << item;
    }
    EXPECT_FALSE(std::filesystem::exists(sentinel));
}

// Of the recent documents of that name only the newest opens.
TEST_F(PlxAppleScriptManagerTest, ARecentDocumentOpensAndThenRunsTheCommands) {
    app.recent = {"/docs/Other.plx", "/docs/Later.plx", "/older/Later.plx"};
    // The result is false although an opening has begun: only the request is logged so far, and no
    // command has run.
    EXPECT_FALSE(Handle("plenthorn://Later/?view=map"));
    EXPECT_EQ(app.log, std::vector<std::string>{"open /docs/Later.plx"});
    ASSERT_EQ(app.pending.size(), 1u);
    // Plays the moment the document has finished opening. The URL's commands run now, on the root
    // of a document named Later after the file's stem.
    app.pending[0]();
    EXPECT_EQ(app.log, (std::vector<std::string>{"open /docs/Later.plx", "Later tab map Later",
                                                 "Later shown"}));
}

// With no document open, a URL naming no recent document has nowhere to go.
TEST_F(PlxAppleScriptManagerTest, WithNothingOpenAnUnknownNameDoesNothing) {
    // The fixture still holds its documents, but they are no longer listed. With First listed,
    // this URL would go to it.
    app.open.clear();
    EXPECT_FALSE(Handle("plenthorn://Elsewhere?view=map"));
    EXPECT_TRUE(app.log.empty());
}

struct OpenCase {
    char const* name;
    std::string path;  // below the temporary home, or as given when it starts with "/"
    bool opens;
};

class OpenFileTest : public PlxAppleScriptManagerTest,
                     public ::testing::WithParamInterface<OpenCase> {};

// HandleURL answers true whether or not a file opens, so the log alone tells the cases apart. The
// folder named like a document checks that the extension is not enough.
TEST_P(OpenFileTest, OnlyExistingDocumentFilesOpen) {
    home.Make("docs/a b.plx", "<?xml version=\"1.0\"?><plenthorn/>");
    // This file has no extension and its root element is not closed, so the start of its text must
    // be enough to recognise it.
    home.Make("docs/bare",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"1\">");
    home.Make("docs/notes.txt", "hello");
    home.MakeFolder("docs/folder.plx");
    OpenCase const& c = GetParam();
    EXPECT_TRUE(Handle("openplenthorn://" + c.path));
    std::vector<std::string> expected;
    if (c.opens)
        expected.push_back("open " + app.home + "/docs/" + c.path.substr(c.path.rfind('/') + 1));
    // The path is expected decoded: "/~/docs/a%20b.plx" must arrive as the home folder followed by
    // "/docs/a b.plx".
    for (auto& line : expected)
        for (std::size_t at; (at = line.find("%20")) != std::string::npos;)
            line.replace(at, 3, " ");
    EXPECT_EQ(app.log, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFileTest,
    ::testing::Values(OpenCase{"BelowHome", "/~/docs/a%20b.plx", true},
                      OpenCase{"ByRootElement", "/~/docs/bare", true},
                      OpenCase{"OtherType", "/~/docs/notes.txt", false},
                      OpenCase{"Folder", "/~/docs/folder.plx", false},
                      OpenCase{"Missing", "/~/docs/missing.plx", false},
                      OpenCase{"OnlySlashTilde", "/~docs/a%20b.plx", false},
                      // "%00" would cut the path to "a b.plx".
                      OpenCase{"NulInThePath", "/~/docs/a%20b.plx%00.txt", false},
                      OpenCase{"Empty", "", false}, OpenCase{"Slash", "/", false}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx::test
