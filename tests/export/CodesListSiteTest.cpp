/*
 * Exports a small linked outline to a temporary folder, then reads the written pages back and
 * looks up on disk the addresses found in them. The template mixes list codes, which write href
 * attributes, with address codes placed in square brackets, so one pattern can collect both kinds.
 * The outline, its links and the template must exist before the exporter loads the template and
 * exports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CodesPathFixture.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

using CodesListSite = test::codesc::CodesDocument;

// A whole export through a template of list, link-list and address codes: every address that a
// page writes leads to a page that was written.
TEST_F(CodesListSite, EveryAddressLeadsToAWrittenPage) {
    test::TempFolder folder("plx-codes-site");
    Node* templates = Make("Templates");
    templates->SetBoolean("HTMLDontExport", true);
    // Both settings are needed: the first keeps the container itself from becoming a page, the
    // second the template below it.
    templates->SetBoolean("HTMLExportChildren", false);
    MakeTemplate("page", templates,
                 "^ancestors^^siblings^^childlinks^^basiclinks^^inboundlinks^"
                 "^linkto(/Top/Middle/Leaf)^[^parenturl^][^nextsibling^][^url(/Other)^]");
    root->Set("HTMLExportTemplate", std::string("/Templates/page"));
    Node* top = Make("Top");
    Node* middle = Make("Middle", top);
    Node* leaf = Make("Leaf", middle);
    Make("Second leaf", middle);
    Node* other = Make("Other");
    Make("Child of other", other);
    NodeLinks(leaf).CreateLink(leaf, other, "");
    NodeLinks(other).CreateLink(other, middle, "");
    NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
    HTMLExporter exporter(doc.get());
    exporter.LoadTemplate();
    exporter.DoExport();
    ASSERT_TRUE(exporter.Failures().empty());

    // Group 1 holds an href value, group 2 a bracketed address; a match fills one of them.
    std::regex const address(R"re(href="([^"]*)"|\[([^\]]*)\])re");
    int checked = 0;
    for (auto const& entry : fs::recursive_directory_iterator(folder.Root())) {
        if (entry.path().extension() != ".html") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string const page = text.str();
        for (std::sregex_iterator it(page.begin(), page.end(), address), end; it != end; ++it) {
            std::string const url = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            if (url == "#") continue;
            // Addresses are relative to the folder of the page that holds them, not to the export
            // root.
            EXPECT_TRUE(fs::exists(entry.path().parent_path() / url))
                << url << " on " << fs::relative(entry.path(), folder.Root());
            ++checked;
        }
    }
    // Without a minimum count, the test would pass when no address was found.
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace plx
