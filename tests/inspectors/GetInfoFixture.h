#pragma once

// What the Get Info tests share: a document object (its window valet closes torn-off windows)
// with a few notes, a shown anchor for popovers, and Get Info opened on a note.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "document/PlxDocumentTestSupport.h"
#include "inspectors/GetInfoPanels.h"
#include "inspectors/InfoController.h"
#include "inspectors/InfoTearOffController.h"
#include "mapview/ChangeableWindow.h"
#include "mapview/PlxTearOffController.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeSettings.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/TopLevelWindow.h"
#include "support/WidgetApplication.h"

namespace plx::test {

class GetInfoFixture : public PlxDocumentFixture {
protected:
    void SetUp() override {
        PlxDocumentFixture::SetUp();
        WidgetApplication();
        document = NewDocument();
        document->InitializeHypertext();
        hypertext = document->GetHypertext();
        ASSERT_NE(hypertext, nullptr);
        NodeMaker maker(hypertext);
        note = maker.Make("Letter", hypertext->Root(), nullptr, 10, 10);
        other = maker.Make("Other", hypertext->Root(), nullptr, 20, 20);
        anchor = std::make_unique<QWidget>();
        anchor->setGeometry(100, 100, 200, 100);
        anchor->show();
    }
    void TearDown() override {
        info.reset();
        for (auto& window : windows) platform::DeleteTopLevelWindow(window);
        anchor.reset();
        QCoreApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
        PlxDocumentFixture::TearDown();
    }

    // Get Info on the note, as a map or text pane opens it.
    InfoController& Open(Node* shown) {
        info = std::make_unique<InfoController>();
        info->ShowFor(shown, anchor.get());
        return *info;
    }
    // The open popover dragged off: the window that shows it now.
    ChangeableWindow* TearOff() {
        QWidget* window = info->GetPopover()->Detach(QPoint(300, 200));
        auto* torn = dynamic_cast<ChangeableWindow*>(window);
        if (torn) windows.emplace_back(torn);
        return torn;
    }
    std::string StoredPane() const { return NodeSettings(hypertext).GetInfoPane(); }
    void Store(std::string const& pane) { NodeSettings(hypertext).GetInfoPane(pane); }
    std::string RowName(InfoController& controller, int row) const {
        return controller.Panels()->NameAtIndex(row);
    }
    static void Hide(Node* gone) {
        ModelHold hold(gone->Lock());
        gone->Hide(true);
    }
    static void Settle() {
        QCoreApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<PlxDocument> document;
    Hypertext* hypertext = nullptr;
    Node* note = nullptr;
    Node* other = nullptr;
    std::unique_ptr<QWidget> anchor;
    std::unique_ptr<InfoController> info;
    std::vector<QPointer<ChangeableWindow>> windows;
};

}  // namespace plx::test
