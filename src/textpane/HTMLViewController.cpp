/*
 * Exports the one selected note in the background and shows the resulting pieces as source.
 * UpdateFor starts a new generation on the main thread, then either puts up the overlay or queues
 * an export through GetHTMLFor. The queued block collects the pieces under the model lock and
 * posts Render to the main queue, which draws them only if the generation is still the same. Both
 * blocks reach the controller through a weak pointer, so a result that arrives after its end goes
 * nowhere.
 */
#include "textpane/HTMLViewController.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "export/ExportedHTML.h"
#include "export/HTMLExporter.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "textpane/MyHTMLView.h"

namespace plx {

HTMLViewController::HTMLViewController(QWidget* parent)
    : QWidget(parent),
      htmlView_(new MyHTMLView(this)),
      helpView_(new HTMLViewShader(this)),
      queue_(std::make_unique<platform::OperationQueue>("HTML view")),
      self_(std::make_shared<HTMLViewController*>(this)) {
    setObjectName(QStringLiteral("HTMLViewController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the source view is in the layout. The overlay is its sibling, and resizeEvent keeps it
    // in place by hand.
    layout->addWidget(htmlView_);
    queue_->SetMaxConcurrent(1);
    helpView_->SetController(this);
    helpView_->Hide();
}

HTMLViewController::~HTMLViewController() {
    WillClose();
    // The overlay is a child widget, deleted only after this body has run, so it must not keep a
    // pointer to the controller.
    helpView_->SetController(nullptr);
}

void HTMLViewController::WillClose() {
    queue_->CancelAll();
    queue_->WaitUntilAllFinished();
}

bool HTMLViewController::HasExportTemplate(Node const* note) {
    if (!note) return false;
    Hypertext* document = note->GetHypertext();
    if (!document) return false;
    ModelHold hold(document->Lock());
    std::string const path = NodeFacade(note).GetString("HTMLExportTemplate");
    return !path.empty() && HypertextFacade(note).HTPath(path);
}

void HTMLViewController::UpdateFor(NodeVector const& notes) {
    platform::AssertMainThread();
    // Raised before any return below, so an export still running for the former selection is
    // dropped even when only the overlay is shown now.
    ++generation_;
    htmlView_->Clear();
    if (notes.size() != 1) {
        helpView_->Shade(htmlView_, int(notes.size()));
        return;
    }
    Node* note = notes.front();
    if (!HasExportTemplate(note)) {
        helpView_->NeedsTemplate(htmlView_, note);
        return;
    }
    helpView_->Hide();
    htmlView_->PrepareTextPane();
    GetHTMLFor(note);
    htmlView_->setFocus();
}

void HTMLViewController::GetHTMLFor(Node* note) {
    if (!note) return;
    Hypertext* document = note->GetHypertext();
    if (!document) return;
    // In turn with the document's agents, when the queue has not started yet.
    if (!queue_->UnderlyingQueue() && queue_->OperationCount() == 0)
        if (std::shared_ptr<platform::DispatchQueue> agents = HypertextFacade(document).AgentQueue())
            queue_->SetUnderlyingQueue(agents);
    // Copied here on the main thread, because generation_ must not be read from the export queue.
    uint64_t const generation = generation_;
    std::weak_ptr<HTMLViewController*> weak = self_;
    queue_->AddBlock([weak, document, note, generation] {
        auto pieces = std::make_shared<ExportedHTML>();
        {
            // The lock covers the check and the collecting together, so the note cannot go between
            // them. It is released before the result is posted.
            ModelHold hold(document->Lock());
            // The note may have gone since it was selected.
            if (!document->HasNode(note)) return;
            HTMLExporter exporter(document);
            pieces->CollectPage(exporter, note);
        }
        platform::MainQueue::Get().Async([weak, pieces, generation] {
            std::shared_ptr<HTMLViewController*> alive = weak.lock();
            if (alive) (*alive)->Render(generation, *pieces);
        });
    });
}

void HTMLViewController::Render(uint64_t generation, ExportedHTML& pieces) {
    platform::AssertMainThread();
    // A later selection's export will write the view.
    if (generation != generation_) return;
    htmlView_->Clear();
    pieces.RenderTo(*htmlView_);
}

void HTMLViewController::SwitchToTextPane() { htmlView_->setFocus(); }

void HTMLViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!helpView_->isHidden()) helpView_->setGeometry(htmlView_->geometry());
}

}  // namespace plx
