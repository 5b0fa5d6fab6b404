#include "attributes/FileValue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "ValueTestSupport.h"
#include "attributes/AttributeType.h"

namespace plx {
namespace {

using test::ClassOf;
using test::Own;

// A file that exists for the length of a test.
class FileValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/plx-file-value-XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string path_;
};

TEST_F(FileValueTest, AnExistingFileIsAnsweredAsTheFile) {
    auto value = Own(Value::Create(AttributeType::kFile, path_));
    SFile out;
    EXPECT_TRUE(value->AsFile(out));
    EXPECT_EQ(out.UnixPath(), path_);
    EXPECT_EQ(value->AsFile().UnixPath(), path_);
    EXPECT_EQ(static_cast<FileValue*>(value.get())->Path(), path_);
    EXPECT_EQ(value->AsXML(), path_);
}

TEST_F(FileValueTest, AMissingFileKeepsItsPathText) {
    auto value = Own(Value::ForFile(std::string("/no/such/folder/file.txt")));
    SFile out;
    EXPECT_FALSE(value->AsFile(out));
    EXPECT_EQ(value->AsXML(), "/no/such/folder/file.txt");
    EXPECT_TRUE(value->AsFile().IsValid());
    EXPECT_EQ(value->AsFile().UnixPath(), "/no/such/folder/file.txt");
}

TEST_F(FileValueTest, TheEmptyTextIsTheNullFile) {
    auto value = Own(Value::ForFile(std::string()));
    SFile out;
    EXPECT_FALSE(value->AsFile(out));
    EXPECT_TRUE(out.IsNoFile());
    EXPECT_FALSE(value->AsFile().IsValid());
    EXPECT_TRUE(value->AsFile().IsNoFile());
    EXPECT_EQ(value->AsFile().UnixPath(), "");
}

TEST_F(FileValueTest, AValueMadeFromAFileTakesItsPath) {
    auto value = Own(Value::ForFile(SFile(path_)));
    EXPECT_EQ(value->AsString(), path_);
    auto clone = Own(value->Clone());
    EXPECT_EQ(ClassOf(clone.get()), "FileValue");
    SFile out;
    EXPECT_TRUE(clone->AsFile(out));
}

TEST_F(FileValueTest, AnOverlongPathIsWrittenEmpty) {
    std::string const longest(FileValue::kLongestWrittenPath, 'a');
    EXPECT_EQ(Own(Value::ForFile(longest))->AsXML(), longest);
    EXPECT_EQ(Own(Value::ForFile(longest + "a"))->AsXML(), "");
    EXPECT_EQ(Own(Value::ForFile(longest + "a"))->AsString(), longest + "a");
}

TEST(ValueFileTest, OtherValuesAreNoFile) {
    auto text = Own(Value::Create("/tmp"));
    SFile out;
    EXPECT_FALSE(text->AsFile(out));
    EXPECT_EQ(text->AsFile().UnixPath(), SFile::NoFile().UnixPath());
}

}  // namespace
}  // namespace plx
