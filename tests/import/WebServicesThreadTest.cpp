// The web services' work on their own threads while the main thread reads and edits the same
// document: run under ThreadSanitizer by scripts/test-tsan.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Prefs.h"
#include "import/FakeNoteSync.h"
#include "import/Geocoder.h"
#include "import/SimplenoteStatus.h"
#include "import/WebServices.h"
#include "model/GeocodeRequests.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"
#include "support/LoopbackService.h"

namespace plx {
namespace {

TEST(WebServicesThreadTest, ASyncRunWritesTheContainerWhileTheMainThreadEditsItAndCloses) {
    test::FakeNoteSync service;
    for (int i = 0; i < 30; ++i) {
        test::FakeNoteSync::Note note;
        note.key = "k" + std::to_string(i);
        note.content = "Note " + std::to_string(i) + "\ntext";
        note.syncnum = "2";
        service.Add(note);
    }
    // Held by pointer so that the document can be destroyed in the middle of the test, while the
    // status object still exists.
    auto doc = std::make_unique<Hypertext>();
    Prefs* prefs = doc->GetPreferences();
    prefs->fCheckSimplenote = 1;
    prefs->fSimplenoteEmail = "user@example.org";
    prefs->fSimplenotePassword = "secret";
    auto status = std::make_shared<SimplenoteStatus>();
    status->SetHypertext(doc.get());
    status->Sync();
    Node* container = nullptr;
    {
        // The sync may already be changing the tree on its own thread, so even this look-up needs
        // the lock. The container must be there as soon as Sync has returned.
        ModelHold hold(doc->Lock());
        container = HTPath::GetPlain(doc->GetRoot(), "/Simplenote");
    }
    ASSERT_NE(container, nullptr);
    // The main thread edits the container while the steps land in it.
    for (int i = 0; i < 40; ++i) {
        // Taken anew in each round. Between rounds the lock is free and the sync steps can get in
        // among the edits; one hold around the whole loop would leave nothing to race.
        ModelHold hold(doc->Lock());
        // The last child is looked up and used under the same hold, so it cannot change in
        // between.
        Node* note = NodeMaker(doc.get()).Make("local " + std::to_string(i), container,
                                               NodeFacade(container).YoungestSon());
        NodeText(note).SetText("edited on the main thread");
        for (Node* child = container->Son(); child; child = child->Brother())
            (void)NodeText(child).GetText();
    }
    // Closing: the sync queue is cancelled and waited for before the document goes.
    status->Close();
    // The document goes before the main queue is drained, so blocks still waiting there run
    // without it and must not touch it.
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
    status.reset();
}

TEST(WebServicesThreadTest, FiveLookupsWriteNotesWhileTheMainThreadReadsThem) {
    std::string const answer =
        "<GeocodeResponse><status>OK</status><result><address_component><long_name>Town"
        "</long_name><type>locality</type></address_component><geometry><location><lat>1.5"
        "</lat><lng>2.5</lng></location></geometry></result></GeocodeResponse>";
    // The handler runs on the service's thread and reads answer by reference, so the string is
    // declared first and outlives the service.
    test::LoopbackService service([&](test::LoopbackService::Request const&) {
        return test::LoopbackService::Reply{200, answer, "application/xml"};
    });
    WebServices services = WebServices::Current();
    services.geocode = service.Base();
    // Set before any look-up is queued, so that all five go to the loopback service.
    WebServices::SetForTesting(services);

    auto doc = std::make_unique<Hypertext>();
    std::vector<Node*> notes;
    {
        ModelHold hold(doc->Lock());
        for (int i = 0; i < 5; ++i) {
            Node* note =
                NodeMaker(doc.get()).Make("place " + std::to_string(i), doc->GetRoot(), nullptr);
            NodeFacade(note).SetString("Address", std::to_string(i) + " Main St");
            notes.push_back(note);
        }
    }
    platform::OperationQueue lookups("lookups");
    for (Node* note : notes) {
        // Names the note by its identifier, so no Node pointer crosses to the other thread. The
        // block copies the request, which itself ends with this round of the loop.
        GeocodeRequests::Request request{doc.get(), note->GetQuarnewellID(), ""};
        lookups.AddBlock([request] { GeocodeRequests::Lookup(request); });
    }
    // Reads for as long as look-ups are queued or running, with one hold per round so that they
    // can take the lock to write.
    while (lookups.OperationCount() > 0) {
        ModelHold hold(doc->Lock());
        for (Node* note : notes) (void)NodeFacade(note).GetString("City");
    }
    // After this no look-up is left to write, so the checks that follow need no hold.
    lookups.WaitUntilAllFinished();
    for (Node* note : notes) EXPECT_EQ(note->GetString("City"), "Town");
    // The setting outlasts this test, so the address of the service, which goes at the end of the
    // function, is replaced by another on this machine.
    services.geocode = "http://127.0.0.1:9";
    WebServices::SetForTesting(services);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
