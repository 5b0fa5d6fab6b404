#pragma once

// The small round note-sync indicator of the document statistics pane: a grey bar while sync is
// off (or the status is gone), a red slash while the login fails, else a pie slice that grows
// with each tick towards the next run, inside a grey ring.
//
// The status is held weakly. The view follows the status notifications of its document by
// itself: a notification posted on the agent queue reaches it on the main queue, where it looks
// the status up by the document's identity.
//
// Main thread only.

#include <QWidget>

#include <memory>

#include "action/PlxDispatcher.h"
#include "graphics/SRect.h"
#include "platform/core/NotificationCenter.h"

namespace plx {

class DC;
class Hypertext;

class PlxNetworkStatusView : public QWidget {
public:
    // How far the ring lies inside the bounds.
    static constexpr double kInset = 3.0;
    static constexpr double kPen = 3.0;

    explicit PlxNetworkStatusView(QWidget* parent = nullptr);
    ~PlxNetworkStatusView() override;

    // Shows the status and redraws.
    void Set(std::shared_ptr<NoteSyncStatus> const& status);
    // The pane's document: a new one starts the shown status's count again.
    void UsingHypertext(Hypertext* document);
    Hypertext* GetHypertext() const { return hypertext_; }
    std::shared_ptr<NoteSyncStatus> Status() const { return status_.lock(); }

    void DrawRect(DC* dc);
    void DrawProgress(DC* dc);
    void DrawInactive(DC* dc);
    void DrawCantLogin(DC* dc);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::weak_ptr<NoteSyncStatus> status_;
    Hypertext* hypertext_ = nullptr;
    SRect rect_;
    platform::NotificationCenter::ObserverId observer_ = 0;
    // Lets a notification that reaches the main queue late find the view gone.
    std::shared_ptr<PlxNetworkStatusView*> self_;
};

}  // namespace plx
