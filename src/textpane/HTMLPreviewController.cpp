#include "textpane/HTMLPreviewController.h"

#include <QVBoxLayout>

#include <sstream>

#include "export/HTMLExporter.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "textpane/TextBrowserWebView.h"

namespace plx {

HTMLPreviewController::HTMLPreviewController(std::unique_ptr<IWebView> webView, QWidget* parent)
    : QWidget(parent),
      queue_(std::make_unique<platform::OperationQueue>("HTML preview")),
      self_(std::make_shared<HTMLPreviewController*>(this)) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("HTMLPreviewController"));
    if (!webView) webView = std::make_unique<TextBrowserWebView>();
    webView_ = webView.get();
    webWidget_ = dynamic_cast<QWidget*>(webView_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (webWidget_) {
        layout->addWidget(webWidget_);
        (void)webView.release();  // now the child of this widget
    } else {
        ownedView_ = std::move(webView);
    }
    queue_->SetMaxConcurrent(1);
}

HTMLPreviewController::~HTMLPreviewController() {
    // No export is left to reach the view, which goes with this widget's children.
    WillClose();
}

void HTMLPreviewController::WillClose() {
    closing_->store(true);
    queue_->CancelAll();
    queue_->WaitUntilAllFinished();
}

void HTMLPreviewController::UpdateFor(NodeVector const& notes, Update why) {
    platform::AssertMainThread();
    if (closing_->load()) return;
    // Not while the user reads or scrolls the preview, nor while it cannot be seen. A tab just
    // chosen may have the focus already (handed on from the tab shown before), and must load.
    if (why == Update::kSelection && webWidget_ && webWidget_->hasFocus()) return;
    if (!isVisible() || (window() && !window()->isVisible())) return;
    ++generation_;
    Node* note = notes.empty() ? nullptr : notes.front();
    Hypertext* document = note ? note->GetHypertext() : nullptr;
    if (!document) {
        webView_->LoadHTML("", "");
        return;
    }
    uint64_t const generation = generation_;
    std::weak_ptr<HTMLPreviewController*> weak = self_;
    auto closing = closing_;
    queue_->AddBlock([weak, closing, document, note, generation] {
        std::string page;
        std::string base;
        {
            ModelHold hold(document->Lock());
            if (!document->HasNode(note)) return;
            // Changes codes make while exporting are announced together afterwards.
            StChanges const changes(note);
            HTMLExporter exporter(document);
            exporter.IsExporting(note);
            std::ostringstream out;
            exporter.ExportOne(out, note, nullptr);
            page = out.str();
            base = exporter.FileFor(note).UnixPath();
        }
        if (closing->load()) return;
        platform::MainQueue::Get().Async([weak, closing, page, base, generation] {
            std::shared_ptr<HTMLPreviewController*> alive = weak.lock();
            if (alive && !closing->load()) (*alive)->Load(generation, page, base);
        });
    });
}

void HTMLPreviewController::Load(uint64_t generation, std::string const& page,
                                 std::string const& baseFile) {
    if (generation != generation_) return;
    std::string base = baseFile;
    if (!base.empty() && base.front() == '~')
        if (char const* home = std::getenv("HOME")) base = home + base.substr(1);
    webView_->LoadHTML(page, base);
}

}  // namespace plx
