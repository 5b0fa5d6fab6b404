#pragma once

// Drains the main queue from Qt's event loop. While a pump exists, work that arrives on the main
// queue (from any thread) posts one queued call of MainQueue::RunPending to the main thread's
// event loop, so that blocks run when the loop next turns, never inside the call that added
// them. Work that was already waiting when the pump was made runs at the loop's first turn.
//
// Make it on the main thread, which runs the event loop; it installs the main queue's
// work-waiting handler and removes it again when it goes. A post the handler has begun
// finishes before the pump is gone, and calls still queued for a pump that has gone are
// dropped by Qt: the work then waits for the next pump, or for a drain by hand.

#include <QObject>

#include <memory>

namespace plx::platform {

class MainQueuePump : public QObject {
    Q_OBJECT
public:
    explicit MainQueuePump(QObject* parent = nullptr);
    ~MainQueuePump() override;

private:
    // What the handler posts to, cleared under its lock when the pump goes.
    struct Receiver;
    std::shared_ptr<Receiver> receiver_;
};

}  // namespace plx::platform
