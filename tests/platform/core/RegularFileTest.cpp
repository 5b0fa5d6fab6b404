#include "platform/core/RegularFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace plx::platform {
namespace {

using Problem = FileRead::Problem;

// One row of the table: how to make the item, and what reading it must give.
struct ReadKindCase {
    std::string name;
    // Makes the item in the folder; answers its path.
    std::string (*make)(test::TempFolder const& folder);
    Problem problem;
    std::string bytes;
    // An empty string is found in any text, so rows that succeed leave the reason unchecked.
    std::string reason;  // part of Reason()
    // The most bytes to read. Only FileStart sets it: with 2, the file holding "text" gives "te"
    // and still counts as read without a problem.
    std::size_t most = std::string::npos;
};

class RegularFileReadTest : public ::testing::TestWithParam<ReadKindCase> {
protected:
    // A new fixture object is made for each case, so names such as a.txt can be used by several
    // rows.
    test::TempFolder folder{"plx-regular"};
};

TEST_P(RegularFileReadTest, ReadsOnlyRegularFiles) {
    ReadKindCase const& c = GetParam();
    std::string const path = c.make(folder);
    // Were a pipe waited on, the test would fail instead of hanging.
    test::FifoWriterStandIn standIn(path);
    FileRead const read = ReadRegularFile(path, c.most);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.Ok(), c.problem == Problem::kNone);
    EXPECT_EQ(read.bytes, c.bytes);
    EXPECT_NE(read.Reason().find(c.reason), std::string::npos) << read.Reason();
    EXPECT_EQ(standIn.Rescued(), 0) << "opening waited for a writer";
}

// The makers capture nothing, which lets these generic lambdas convert to the plain function
// pointer in ReadKindCase. The refused rows come both directly and through links, because the kind
// that counts is that of the link's target and not the link itself or its extension.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegularFileReadTest,
    ::testing::Values(
        ReadKindCase{"File", [](auto const& f) { return f.Make("a.txt", "text"); }, Problem::kNone,
                     "text", ""},
        ReadKindCase{"FileStart", [](auto const& f) { return f.Make("a.txt", "text"); },
                     Problem::kNone, "te", "", 2},
        ReadKindCase{"EmptyFile", [](auto const& f) { return f.Make("e.txt", ""); }, Problem::kNone,
                     "", ""},
        ReadKindCase{"LinkToFile",
                     [](auto const& f) {
                         f.Make("real.txt", "linked");
                         // The target is relative, so it is resolved from the folder that holds
                         // the link and not from the working directory.
                         return test::MakeLink(f.Path("link.txt"), "real.txt");
                     },
                     Problem::kNone, "linked", ""},
        ReadKindCase{"Missing", [](auto const& f) { return f.Path("missing.txt"); },
                     Problem::kCannotOpen, "", "No such file"},
        ReadKindCase{"DanglingLink",
                     [](auto const& f) { return test::MakeLink(f.Path("d.txt"), "gone.txt"); },
                     Problem::kCannotOpen, "", "No such file"},
        ReadKindCase{"Folder", [](auto const& f) { return f.MakeFolder("folder.txt"); },
                     Problem::kFolder, "", "folder"},
        ReadKindCase{"Fifo", [](auto const& f) { return test::MakeFifo(f.Path("pipe.txt")); },
                     Problem::kNotAFile, "", "pipe"},
        ReadKindCase{"LinkToFifo",
                     [](auto const& f) {
                         test::MakeFifo(f.Path("pipe"));
                         return test::MakeLink(f.Path("pipe.plx"), "pipe");
                     },
                     Problem::kNotAFile, "", "pipe"},
        ReadKindCase{"Socket", [](auto const& f) { return test::MakeSocket(f.Path("s")); },
                     Problem::kNotAFile, "", "socket"},
        ReadKindCase{"LinkToDevZero",
                     [](auto const& f) { return test::MakeLink(f.Path("zero.rtf"), "/dev/zero"); },
                     Problem::kNotAFile, "", "device"},
        ReadKindCase{"LinkToDevNull",
                     [](auto const& f) { return test::MakeLink(f.Path("null.txt"), "/dev/null"); },
                     Problem::kNotAFile, "", "device"}),
    test::CaseName());

}  // namespace
}  // namespace plx::platform
