// A note of a hundred thousand style runs converted on a worker queue, as an export runs: the
// tagged text is walked without recursion, so the worker's stack is no limit.

#include "export/HTMLMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/ExportTemplate.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/DispatchQueue.h"

namespace plx::test::notehtml {
namespace {

class NoteTextManyRuns : public ExportDocument {};

TEST_F(NoteTextManyRuns, ConvertsOnAWorkerQueue) {
    constexpr size_t kRuns = 100000;
    std::vector<platform::AttributedString::Run> runs;
    runs.reserve(kRuns);
    std::string expected = "<p>";
    for (size_t i = 0; i < kRuns; ++i) {
        platform::AttributedString::Run run;
        run.range = {i, 1};
        run.attributes.fontSize = 12;
        if (i % 2 == 0) {
            run.attributes.bold = true;
            expected += "<b>x</b>";
        } else {
            run.attributes.italic = true;
            expected += "<i>x</i>";
        }
        runs.push_back(run);
    }
    expected += "</p>";
    platform::AttributedString const styled =
        platform::AttributedString::FromRuns(std::u16string(kRuns, u'x'), std::move(runs));
    ASSERT_EQ(styled.Runs().size(), kRuns);
    Node* note = Make("many");
    NodeText(note).SetRTFD(&styled);

    ExportTemplate const exportTemplate(std::string("^text^"), nullptr, nullptr);
    std::string html;
    platform::DispatchQueue::CreateSerial("note text worker")->Sync([&] {
        html = HTMLMarkup(note, note, &exportTemplate, 0).ToString();
    });
    EXPECT_EQ(html.size(), expected.size());
    EXPECT_TRUE(html == expected);
}

}  // namespace
}  // namespace plx::test::notehtml
