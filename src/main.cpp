#include <QApplication>

#include "action/Agent.h"
#include "action/HypertextError.h"
#include "action/TrustGate.h"
#include "app/PlxMainWindow.h"
#include "editing/NodeCleanupAction.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    // Commands and status posts of documents pass the user's trust gate from the start.
    plx::TrustGate::InstallShared();
    // and what it refuses shows in the document's error list.
    plx::HypertextError::ReportRefusals(plx::TrustGate::Shared());
    // Agents lay their aliases out with the editing layer's clean-ups, done in place.
    plx::Agent::InstallChildCleanup(&plx::NodeCleanupAction::RunInPlace);
    plx::PlxMainWindow window;
    window.show();
    return QApplication::exec();
}
