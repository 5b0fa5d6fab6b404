/*
 * Checks how a file value keeps a path and answers it as text or as an SFile. AsFile(out) reports
 * whether there is a file to be had, while AsFile() answers a file object in any case. The tests
 * go through an existing path, a missing one, an empty one and one too long to be written, then a
 * value of another type.
 */
#include "attributes/FileValue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "ValueTestSupport.h"
#include "attributes/AttributeType.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::ClassOf;

// A file that exists for the length of a test.
class FileValueTest : public ::testing::Test {
protected:
    test::TempFolder folder_{"plx-file-value"};
    // Built from folder_, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::string path_ = folder_.Make("file");
};

TEST_F(FileValueTest, AnExistingFileIsAnsweredAsTheFile) {
    auto value = Value::Create(AttributeType::kFile, path_);
    SFile out;
    EXPECT_TRUE(value->AsFile(out));
    EXPECT_EQ(out.UnixPath(), path_);
    EXPECT_EQ(value->AsFile().UnixPath(), path_);
    EXPECT_EQ(static_cast<FileValue const*>(value.Get())->Path(), path_);
    EXPECT_EQ(value->AsXML(), path_);
}

TEST_F(FileValueTest, AMissingFileKeepsItsPathText) {
    auto value = Value::ForFile(std::string("/no/such/folder/file.txt"));
    SFile out;
    EXPECT_FALSE(value->AsFile(out));
    EXPECT_EQ(value->AsXML(), "/no/such/folder/file.txt");
    // A missing file fails AsFile(out) but is still a valid SFile that names its path. The empty
    // text differs: it answers no file at all.
    EXPECT_TRUE(value->AsFile().IsValid());
    EXPECT_EQ(value->AsFile().UnixPath(), "/no/such/folder/file.txt");
}

TEST_F(FileValueTest, TheEmptyTextIsTheNullFile) {
    auto value = Value::ForFile(std::string());
    SFile out;
    EXPECT_FALSE(value->AsFile(out));
    EXPECT_TRUE(out.IsNoFile());
    EXPECT_FALSE(value->AsFile().IsValid());
    EXPECT_TRUE(value->AsFile().IsNoFile());
    EXPECT_EQ(value->AsFile().UnixPath(), "");
}

TEST_F(FileValueTest, AValueMadeFromAFileTakesItsPath) {
    auto value = Value::ForFile(SFile(path_));
    EXPECT_EQ(value->AsString(), path_);
    auto clone = value->Clone();
    EXPECT_EQ(ClassOf(clone.Get()), "FileValue");
    SFile out;
    EXPECT_TRUE(clone->AsFile(out));
}

TEST_F(FileValueTest, AnOverlongPathIsWrittenEmpty) {
    std::string const longest(FileValue::kLongestWrittenPath, 'a');
    EXPECT_EQ(Value::ForFile(longest)->AsXML(), longest);
    // The limit itself is still written; one character more and AsXML gives nothing, while
    // AsString keeps the whole path.
    EXPECT_EQ(Value::ForFile(longest + "a")->AsXML(), "");
    EXPECT_EQ(Value::ForFile(longest + "a")->AsString(), longest + "a");
}

TEST(ValueFileTest, OtherValuesAreNoFile) {
    // The value's type decides, not the look of its text: this path is plain text and so answers
    // no file.
    auto text = Value::Create("/tmp");
    SFile out;
    EXPECT_FALSE(text->AsFile(out));
    EXPECT_EQ(text->AsFile().UnixPath(), SFile::NoFile().UnixPath());
}

}  // namespace
}  // namespace plx
