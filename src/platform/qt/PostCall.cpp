#include "platform/qt/PostCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

constexpr char kRunnerName[] = "plx.postedCalls";

class CallEvent final : public QEvent {
public:
    explicit CallEvent(std::function<void()> c) : QEvent(Kind()), call(std::move(c)) {}
    static QEvent::Type Kind() {
        static int const kind = QEvent::registerEventType();
        return QEvent::Type(kind);
    }
    std::function<void()> call;
};

// Receives the calls posted for its parent, and goes with it (Qt drops events posted to an object
// that is destroyed).
class CallRunner final : public QObject {
public:
    explicit CallRunner(QObject& parent) : QObject(&parent) {
        setObjectName(QLatin1String(kRunnerName));
    }

    bool event(QEvent* event) override {
        if (event->type() != CallEvent::Kind()) return QObject::event(event);
        std::function<void()> call = std::move(static_cast<CallEvent*>(event)->call);
        if (call) call();
        return true;
    }
};

CallRunner& RunnerFor(QObject& context) {
    for (QObject* child : context.children()) {
        if (child->objectName() != QLatin1String(kRunnerName)) continue;
        if (auto* runner = dynamic_cast<CallRunner*>(child)) return *runner;
    }
    return *new CallRunner(context);  // a Qt child: the context owns it
}

}  // namespace

void PostCall(QObject& context, std::function<void()> call) {
    AssertMainThread();
    // Qt takes the posted event over and frees it once delivered.
    QCoreApplication::postEvent(&RunnerFor(context), new CallEvent(std::move(call)));
}

}  // namespace plx::platform
