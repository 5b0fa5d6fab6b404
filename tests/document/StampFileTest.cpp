/*
 * Saves a document's stamps to text in memory, has an outside XML checker look at the text, then
 * reads it into a second document and compares the two stamp lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "action/Stamp.h"
#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "platform/core/MainQueue.h"
#include "support/XmlLint.h"

namespace plx {
namespace {

std::string StampFileSave(Hypertext const* document) {
    std::ostringstream out;
    QelvoWriter writer(document);
    writer.SavedBy("1.0");
    writer.Write(out);
    return out.str();
}

TEST(StampFileTest, StampsWrittenByTheWriterAreWellFormedAndReadBackEqual) {
    auto doc = std::make_unique<Qelvo>();
    StampList* stamps = doc->GetStamps();
    stamps->Add(Stamp("Done", "$Checked=true;"));
    // An XML parser turns a literal carriage return into a line feed, so the exact comparison of
    // this action below holds only if the writer escapes it.
    stamps->Add(Stamp("Quotes & <marks>", "$Color=\"red\";\r$Name='it''s' & <b>;"));
    stamps->Add(Stamp("Caf\xC3\xA9", "$Subtitle=\"\xC3\xA9t\xC3\xA9\""));
    std::string const written = StampFileSave(doc.get());

    bool ran = false;
    bool const accepted = test::XmllintAccepts(written, &ran);
    // Where the checker did not run, its verdict means nothing and the test rests on reading back.
    if (ran) {
        EXPECT_TRUE(accepted) << written;
    }

    std::string message;
    std::unique_ptr<Qelvo> read = QelvoReader::ReadDocument(written, &message);
    ASSERT_NE(read, nullptr) << message;
    EXPECT_TRUE(*read->GetStamps() == *stamps);
    EXPECT_EQ(read->GetStamps()->Get(1).GetAction(), "$Color=\"red\";\r$Name='it''s' & <b>;");
    // Both documents go before the queue is drained, so whatever their destruction posts runs
    // within this test.
    doc.reset();
    read.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

TEST(StampFileTest, ADocumentWithoutStampsWritesNoMenu) {
    auto doc = std::make_unique<Qelvo>();
    EXPECT_EQ(StampFileSave(doc.get()).find("kind=\"stamps\""), std::string::npos);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
