#pragma once

// The text tabs' preview tab: the selected note's exported page as a browser would show it, its
// export file as the base address so that relative pictures and style sheets resolve against the
// export folder. The export runs on a serial queue of its own under the model lock (inside one
// change batch on the note); the page is loaded on the main queue by a block that holds the
// controller weakly, unless the tab is closing or a later update has come.
//
// Main thread only, but for the export itself.

#include <QWidget>

#include <atomic>
#include <cstdint>
#include <memory>

#include "model/NodeVector.h"
#include "platform/core/OperationQueue.h"
#include "textpane/IWebView.h"

namespace plx {

class HTMLPreviewController : public QWidget {
public:
    // The web view is owned by the controller; null makes a text browser.
    explicit HTMLPreviewController(std::unique_ptr<IWebView> webView = nullptr,
                                   QWidget* parent = nullptr);
    ~HTMLPreviewController() override;

    // Why the preview is asked to update.
    enum class Update {
        kSelection,  // the selection changed: not while the user is in the preview
        kShown,      // its tab was chosen: always, wherever the focus went
    };
    void UpdateFor(NodeVector const& notes, Update why = Update::kSelection);
    // No result loads after this: queued exports are cancelled, the running one waited for.
    void WillClose();

    IWebView& WebView() const { return *webView_; }
    platform::OperationQueue& Queue() const { return *queue_; }
    bool Closing() const { return closing_->load(); }

private:
    void Load(uint64_t generation, std::string const& page, std::string const& baseFile);

    // A web view that is a widget is this widget's child, owned as Qt children are; any other
    // (a test's) is owned here.
    std::unique_ptr<IWebView> ownedView_;
    IWebView* webView_ = nullptr;
    QWidget* webWidget_ = nullptr;  // the web view's widget, when it is one
    std::unique_ptr<platform::OperationQueue> queue_;
    std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
    uint64_t generation_ = 0;  // main thread
    std::shared_ptr<HTMLPreviewController*> self_;
};

}  // namespace plx
