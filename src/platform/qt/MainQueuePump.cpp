#include "platform/qt/MainQueuePump.h"

#include <mutex>

#include "platform/core/MainQueue.h"

namespace plx::platform {

struct MainQueuePump::Receiver {
    std::mutex mutex;
    QObject* object = nullptr;
};

namespace {

void PostDrain(QObject* receiver) {
    QMetaObject::invokeMethod(
        receiver, [] { MainQueue::Get().RunPending(); }, Qt::QueuedConnection);
}

}  // namespace

MainQueuePump::MainQueuePump(QObject* parent)
    : QObject(parent), receiver_(std::make_shared<Receiver>()) {
    AssertMainThread();
    receiver_->object = this;
    MainQueue::Get().SetWorkWaitingHandler([receiver = receiver_] {
        std::lock_guard<std::mutex> hold(receiver->mutex);
        if (receiver->object) PostDrain(receiver->object);
    });
    // Work that arrived before there was a handler is due already and asks no more.
    PostDrain(this);
}

MainQueuePump::~MainQueuePump() {
    MainQueue::Get().SetWorkWaitingHandler(nullptr);
    // A handler already running holds the lock until its post is made.
    std::lock_guard<std::mutex> hold(receiver_->mutex);
    receiver_->object = nullptr;
}

}  // namespace plx::platform
