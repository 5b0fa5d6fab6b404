/*
 * Checks that InstallCoreServices connects the lower layers to the implementations the program
 * gives them. Each table row names one such seam, a way to knock it out and a check that passes
 * when the real wiring is in place. The test runs the knock-out, installs twice and then runs the
 * check on a small document. The seams are process-wide, so the fixture also installs the wiring
 * again on the way out.
 */
#include "startup/CoreServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "action/AAShellValue.h"
#include "action/AATemplateValue.h"
#include "action/ExpressionTestSupport.h"
#include "action/TrustGate.h"
#include "document/PlxDocument.h"
#include "foundation/FileList.h"
#include "foundation/FileListFormat.h"
#include "model/ClippingFormat.h"
#include "model/DocumentTrust.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "platform/core/DocumentController.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

// The box document, with b a template that writes its note's title in bold. The seams' checks
// use its notes.
class CoreServicesFixture : public test::BoxDocument {
public:
    using BoxDocument::a;
    using BoxDocument::box;
    using BoxDocument::c;
    using BoxDocument::doc;
    using BoxDocument::Evaluate;

protected:
    void SetUp() override {
        BoxDocument::SetUp();
        // Needs the base SetUp first, which makes b. The exportedString row relies on this exact
        // text for its expected result.
        NodeText(b).SetText("<b>^title^</b>");
    }
    void TearDown() override {
        // Leaves the program's wiring in place for the next test and for the closing of this
        // document, whatever a row has put in a seam.
        InstallCoreServices();
        BoxDocument::TearDown();
    }
};

// One seam between a lower layer and a higher one: what a test (or anything else) may have put
// there instead, and what the program's wiring makes work.
struct SeamCase {
    // Becomes the test's name through CaseName, so it has to be unique and free of spaces.
    char const* name;
    // Usually installs null. It does nothing for the importers' row, which has no replacement to
    // make.
    std::function<void()> replace;
    // Gets the running fixture, since a lambda in the table is no member of it; that is why the
    // fixture makes the base's names public.
    std::function<void(CoreServicesFixture&)> works;
};

class CoreServicesTest : public CoreServicesFixture,
                         public ::testing::WithParamInterface<SeamCase> {};

// Whatever stood in a seam before, the wiring puts the program's own answer back, and wiring
// twice is wiring once.
TEST_P(CoreServicesTest, PutsTheProgramsWiringBack) {
    SeamCase const& c = GetParam();
    c.replace();
    InstallCoreServices();
    InstallCoreServices();
    c.works(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Seams, CoreServicesTest,
    ::testing::Values(
        SeamCase{
            "FileListsWriteXML", [] { FileListFormat::Install(nullptr); },
            [](CoreServicesFixture&) { EXPECT_EQ(FileList().ToXML(), "<files >\n</files>\n"); }},
        SeamCase{"ImportersOpenTheirTypes", [] {},
                 [](CoreServicesFixture&) {
                     test::TempFolder folder;
                     platform::DocumentController controller([] { return PlxDocument::Create(); });
                     PlxDocument::RegisterTypes(controller);
                     EXPECT_EQ(controller.TypeForPath(folder.Make("outline.opml")),
                               PlxDocument::kOPMLType);
                     // A folder, unlike the other two: a Scrivener project is a directory, so the
                     // type has to be found for a directory's path too.
                     EXPECT_EQ(controller.TypeForPath(folder.MakeFolder("Book.scriv")),
                               PlxDocument::kScrivenerType);
                     EXPECT_EQ(controller.TypeForPath(folder.Make("notes.plx")),
                               PlxDocument::kDocumentType);
                 }},
        SeamCase{"NotesCopyAsClippings", [] { ClippingFormat::Install(nullptr); },
                 [](CoreServicesFixture& f) {
                     ClippingFormat const* format = ClippingFormat::Get();
                     // Leaves the check here, so a missing format is reported as a failure and not
                     // dereferenced below.
                     ASSERT_NE(format, nullptr);
                     // The clipping is made from the live note, so the model lock is held until
                     // the check ends.
                     std::lock_guard<Node::ModelLock> hold(f.box->Lock());
                     EXPECT_NE(format->ToClip(f.box).find("box"), std::string::npos);
                 }},
        SeamCase{"DroppedNotesMove", [] { NodePosition::InstallDropHandler(nullptr); },
                 [](CoreServicesFixture& f) {
                     NodePosition(f.a).MoveTo(f.c, nullptr, NodePosition::Drop::kMove,
                                              NodeVector{f.a});
                     EXPECT_EQ(f.a->Father(), f.c);
                 }},
        SeamCase{"ExportCodesInExpressions", [] { AATemplateValue::InstallExportCodes(nullptr); },
                 [](CoreServicesFixture& f) { EXPECT_EQ(f.Evaluate("^title^", f.a), "a"); }},
        SeamCase{"ExportedStringsUseTheHTMLExporter", [] { AAExport::InstallExporter(nullptr); },
                 [](CoreServicesFixture& f) {
                     // The first path is the note and the second the template: b's
                     // "<b>^title^</b>" filled in for a gives "<b>a</b>". Evaluating from c shows
                     // that the title comes from the named note and not from the one asking.
                     EXPECT_EQ(f.Evaluate("exportedString(/box/a, /box/b)", f.c), "<b>a</b>");
                 }},
        SeamCase{"DocumentsAskTheUsersGate", [] { DocumentTrust::Install(nullptr); },
                 [](CoreServicesFixture& f) {
                     // The gate is told of opening and closing while the document itself stays
                     // alive. Seeing the answer go from true to false shows that it comes from the
                     // gate and is no fixed reply.
                     TrustGate::Shared().DocumentCreated(f.doc.get());
                     EXPECT_TRUE(DocumentTrust::Allows(f.doc.get()));
                     TrustGate::Shared().DocumentClosed(f.doc.get());
                     EXPECT_FALSE(DocumentTrust::Allows(f.doc.get()));
                 }}),
    test::CaseName());

}  // namespace
}  // namespace plx
