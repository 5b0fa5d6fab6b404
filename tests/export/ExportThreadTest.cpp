// Exports beside other threads: a walk on the document's agent queue that the main thread stops
// while it edits the notes being exported, and two documents exported at the same time. Runs
// under ThreadSanitizer too (scripts/test-tsan): what these tests check is foremost that nothing
// races and nothing deadlocks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ExportTestSupport.h"
#include "document/PlxDocument.h"
#include "export/HTMLExporter.h"
#include "model/HypertextFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/OperationQueue.h"
#include "support/Stress.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

constexpr char kThreadTemplate[] =
    "<p>^title^|^get(Text)^|^value($Name.size)^|^get(Checked)^</p>";

// The pages below a folder, relative path and contents.
std::vector<std::pair<std::string, std::string>> PagesBelow(fs::path const& folder) {
    std::vector<std::pair<std::string, std::string>> pages;
    for (auto const& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        pages.emplace_back(fs::relative(entry.path(), folder).string(), contents.str());
    }
    return pages;
}

// A document of three containers of twenty notes, exported through one template.
void FillForThreads(Hypertext& document) {
    Node* root = document.GetRoot();
    Node* templates = Node::Create("Templates", root, root->YoungestSon(), 0, 0, false);
    templates->SetBoolean("HTMLDontExport", true);
    templates->SetBoolean("HTMLExportChildren", false);
    Node* page = Node::Create("page", templates, nullptr, 0, 0, false);
    NodeText(page).SetText(kThreadTemplate);
    root->Set("HTMLExportTemplate", std::string("/Templates/page"));
    for (int c = 0; c < 3; ++c) {
        Node* box = Node::Create(("box " + std::to_string(c)).c_str(), root, root->YoungestSon(),
                                 0, 0, false);
        for (int n = 0; n < 20; ++n) {
            Node* note = Node::Create(("note " + std::to_string(n)).c_str(), box,
                                      box->YoungestSon(), 0, 0, false);
            NodeText(note).SetText("text of " + std::to_string(n) + " & more");
        }
    }
}

constexpr int kThreadPages = 63;  // three containers and their sixty notes

// Stops the walk from the main thread at a given progress update: the walk's thread waits there
// (outside the model lock) until the main thread, busy editing notes, has called Stop.
class StopGate : public ProgressBarView {
public:
    std::atomic<int> updates{0};
    std::atomic<bool> stopped{false};
    int stopAt = 2;

    void Update(std::string const&, double) override {
        if (++updates != stopAt) return;
        while (!stopped.load()) std::this_thread::yield();
    }
};

class ExportThreads : public test::ExportDocument {
protected:
    void TearDown() override {
        ExportDocument::TearDown();
        platform::TestClock clock;
        clock.Advance(std::chrono::seconds(1));
        platform::MainQueue::Get().RunUntilIdle();
    }
    test::TempFolder folder{"plx-export-threads"};
};

TEST_F(ExportThreads, AWalkStoppedFromTheMainThreadWhileNotesAreEdited) {
    FillForThreads(*doc);
    std::vector<Node*> notes;
    for (Node* box = root->Son()->Brother(); box; box = box->Brother())
        for (Node* note = box->Son(); note; note = note->Brother()) notes.push_back(note);
    Hypertext* hypertext = doc.get();
    std::shared_ptr<PlxDocument> object = PlxDocument::Create(std::move(doc));
    auto chooser = std::make_shared<test::FixedChooser>();
    chooser->folder = SFile(folder.Root().string());
    auto gate = std::make_shared<StopGate>();
    auto exporter = std::make_shared<HTMLExporter>(hypertext);
    exporter->UseChooser(chooser);
    exporter->UseProgressBar(gate);
    // Background flushes while the walk writes, and one in flight when it stops.
    exporter->FlushEarlyEvery(1);
    HypertextFacade facade(hypertext);
    facade.ExportWith(exporter);
    facade.Export(true);

    // The main thread edits notes, one event at a time under the model lock, as the interface
    // does, until the walk has ended; at the gate it stops the walk.
    size_t event = 0;
    while (exporter->IsRunning()) {
        {
            std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
            Node* note = notes[event % notes.size()];
            note->SetName("edited " + std::to_string(event % notes.size()));
            NodeText(note).SetText("edited text " + std::to_string(event));
            note->SetBoolean("Checked", event % 2 == 0);
            if (event % 16 == 0)
                Node::Create("added", note->Father(), note->Father()->YoungestSon(), 0, 0, false);
        }
        if (gate->updates.load() >= gate->stopAt && !gate->stopped.load()) {
            exporter->Stop();
            gate->stopped = true;
        }
        ++event;
        std::this_thread::yield();
    }
    object->AgentQueue()->WaitUntilAllFinished();

    EXPECT_TRUE(gate->stopped.load());
    EXPECT_TRUE(exporter->Failures().empty());
    std::vector<std::pair<std::string, std::string>> const pages = PagesBelow(folder.Root());
    EXPECT_FALSE(pages.empty());
    EXPECT_LT(pages.size(), static_cast<size_t>(kThreadPages));
    for (auto const& [path, contents] : pages) {
        EXPECT_EQ(contents.rfind("<p>", 0), 0u) << path;
        EXPECT_EQ(contents.size() - contents.rfind("</p>"), 4u) << path;
    }
    platform::MainQueue::Get().RunUntilIdle();
    object.reset();
}

TEST_F(ExportThreads, TwoDocumentsExportAtOnce) {
    Hypertext other;
    FillForThreads(*doc);
    FillForThreads(other);
    std::vector<Hypertext*> const documents{doc.get(), &other};
    test::TempFolder second{"plx-export-threads"};
    std::vector<fs::path> const folders{folder.Root(), second.Root()};
    for (int i = 0; i < 2; ++i)
        NodeSettings(documents[static_cast<size_t>(i)]).SetExportFolder(
            SFile(folders[static_cast<size_t>(i)].string()));
    std::vector<std::vector<Exporter::Failure>> failures(2);
    // Each document twice: the second export finds every page unchanged.
    test::OnThreads(2, [&](int i) {
        for (int round = 0; round < 2; ++round) {
            HTMLExporter exporter(documents[static_cast<size_t>(i)]);
            exporter.FlushEarlyEvery(4);
            exporter.LoadTemplate();
            exporter.DoExport();
            failures[static_cast<size_t>(i)] = exporter.Failures();
        }
    });
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(failures[static_cast<size_t>(i)].empty());
        std::vector<std::pair<std::string, std::string>> const pages =
            PagesBelow(folders[static_cast<size_t>(i)]);
        EXPECT_EQ(pages.size(), static_cast<size_t>(kThreadPages));
        for (auto const& [path, contents] : pages) {
            if (path == "box_1/note_7.html") {
                EXPECT_EQ(contents, "<p>note 7|text of 7 &amp; more|6|false</p>");
            }
        }
    }
}

}  // namespace
}  // namespace plx
