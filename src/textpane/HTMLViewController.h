#pragma once

// The text tabs' HTML tab: the selected note exported through its HTML export template, shown as
// source with each piece coloured by the kind of template element that wrote it. The export runs
// on a serial queue over the document's agent queue (it takes the model lock there) and never
// waits for the main thread: its pieces are posted to the main queue in a block that holds the
// controller weakly, and a result older than the latest update is dropped. With no note, several
// notes or a note without a usable template, the overlay says so instead.
//
// Main thread only, but for the export itself.

#include <QWidget>

#include <atomic>
#include <cstdint>
#include <memory>

#include "model/NodeVector.h"
#include "platform/core/OperationQueue.h"
#include "textpane/HTMLViewShader.h"

namespace plx {

class MyHTMLView;
class ExportedHTML;

class HTMLViewController : public QWidget, public IHTMLView {
public:
    explicit HTMLViewController(QWidget* parent = nullptr);
    ~HTMLViewController() override;

    void UpdateFor(NodeVector const& notes) override;
    // Cancels what is queued and waits for the running export.
    void WillClose();
    static bool HasExportTemplate(Node const* note);
    // Queues the note's export; nothing for no note.
    void GetHTMLFor(Node* note);
    void SwitchToTextPane();
    void SetUndoManager(platform::UndoManager* undo) { helpView_->SetUndoManager(undo); }

    MyHTMLView& HTMLView() const { return *htmlView_; }
    HTMLViewShader& HelpView() const { return *helpView_; }
    // The exports queued and not finished (tests wait for them).
    platform::OperationQueue& Queue() const { return *queue_; }
    // Updates so far; a result of an older one is not shown.
    uint64_t Generation() const { return generation_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Render(uint64_t generation, ExportedHTML& pieces);

    MyHTMLView* htmlView_;
    HTMLViewShader* helpView_;
    std::unique_ptr<platform::OperationQueue> queue_;
    uint64_t generation_ = 0;  // main thread
    // What the queued exports hold weakly: gone with the controller.
    std::shared_ptr<HTMLViewController*> self_;
};

}  // namespace plx
