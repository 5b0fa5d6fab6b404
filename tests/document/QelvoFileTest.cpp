#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "document/HypertextChecker.h"
#include "document/MacroList.h"
#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "document/XMLItem.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeID.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

std::string Save(Hypertext const* document) {
    std::ostringstream out;
    QelvoWriter writer(document);
    writer.SavedBy("1.0");
    writer.Write(out);
    return out.str();
}

std::unique_ptr<Qelvo> Open(std::string const& text, std::string* message = nullptr) {
    return QelvoReader::ReadDocument(text, message);
}

class QelvoFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    Node* Make(std::string const& name, Node* parent) {
        return NodeMaker(doc.get()).Make(name, parent, parent->YoungestSon());
    }
    std::unique_ptr<Qelvo> doc = std::make_unique<Qelvo>();
    Node* root = doc->Root();
};

TEST_F(QelvoFileTest, Smoke) {
    Node* a = Make("a", root);
    Node* b = Make("b", a);
    NodeLinks(a).CreateLink(a, b);
    std::string first = Save(doc.get());
    std::string message;
    auto read = Open(first, &message);
    ASSERT_NE(read, nullptr) << message;
    std::string second = Save(read.get());
    EXPECT_EQ(first, second);
    std::cout << first.substr(0, 400) << "\n...\n" << first.substr(first.find("<item")) << std::endl;
}

}  // namespace
}  // namespace plx
