#include "mapinteraction/PlxMapViewControllerExportNote.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <exception>

#include "export/Exporter.h"
#include "export/HTMLExporter.h"
#include "export/OutlineExporter.h"
#include "export/TextExporter.h"
#include "mapinteraction/PlxExportSheet.h"
#include "export/SingleNoteExporter.h"
#include "mapview/IMapCoordinator.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "model/HypertextFacade.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"
#include "platform/qt/Responder.h"

namespace plx {

namespace {

// A warning over the window that does not hold up the event loop.
void ShowExportFailure(QWidget* over, std::string const& what) {
    QWidget* window = over ? over->window() : nullptr;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Export failed"),
                                QStringLiteral("The export could not be completed."),
                                QMessageBox::Ok, window);  // deleted when closed
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(QString::fromStdString(what));
    box->open();
}

// The files a walk could not write, one a line.
std::string ExportFailureLines(std::vector<Exporter::Failure> const& failures) {
    std::string lines;
    for (Exporter::Failure const& failure : failures) {
        if (!lines.empty()) lines += '\n';
        lines += platform::MessageName::Shortened(failure.path) + ": " + failure.reason;
    }
    return lines;
}

// Logged as before, and told to the user: through the map's notice, or a warning without one.
void TellExportFailure(MapServices::ExportFailure const& notice, QWidget* over,
                       std::string const& what) {
    std::string const line = PlxMapViewControllerExportNote::kFailedLine;
    platform::Log::Write(platform::Log::Level::Error, what.empty() ? line : line + ": " + what);
    notice ? notice(over, what) : ShowExportFailure(over, what);
}

// The notice of the map's services; none without a map.
MapServices::ExportFailure NoticeOf(PlxMap const* map) {
    return map ? map->Services().exportFailure : MapServices::ExportFailure();
}

}  // namespace

bool PlxMapViewControllerExportNote::InspectorHasFocus() {
    for (QWidget* window = QApplication::activeWindow(); window; window = window->parentWidget())
        if (window->property(kInspectorWindowProperty).toBool()) return true;
    return false;
}

bool PlxMapViewControllerExportNote::ValidateMenuItem(QAction* item) {
    if (!Parent()) return false;
    std::size_t const selected = SelectedNotes().size();
    if (item && selected <= 1) item->setText(QStringLiteral("Export Selected Note"));
    return selected == 1;
}

std::shared_ptr<Exporter> PlxMapViewControllerExportNote::CreateExporter() const {
    return std::make_shared<SingleNoteExporter>(GetHypertext());
}

void PlxMapViewControllerExportNote::PrepareToExport() const {
    HypertextFacade(GetHypertext()).Exporting(SelectedNote());
}

void PlxMapViewControllerExportNote::Do(QObject* /*sender*/) {
    HypertextFacade const facade(GetHypertext());
    if (facade.Invalid()) return;
    std::shared_ptr<Exporter> exporter = CreateExporter();
    if (!exporter) return;
    if (PlxMap const* map = MapView()) exporter->UseChooser(map->Services().exportChooser);
    try {
        HypertextFacade(GetHypertext()).ExportWith(exporter);
        PrepareToExport();
        // The kept exporter is started here rather than through the document, which would only
        // log what it raised: the user is told.
        exporter->Export(true);
    } catch (std::exception const& e) {
        ReportFailure(e.what());
        return;
    } catch (...) {
        ReportFailure("");
        return;
    }
    TellFailuresAfterWalk(exporter, MapView());
}

void PlxMapViewControllerExportNote::TellFailuresAfterWalk(
    std::shared_ptr<Exporter> const& exporter, PlxMap* mapView) {
    HypertextFacade const facade(exporter ? exporter->GetHypertext() : nullptr);
    if (facade.Invalid()) return;
    // The walk is queued on the agent queue: what it could not write is told once it has ended.
    // The notice is taken now, on the main thread: the map may be gone when the walk ends.
    std::weak_ptr<Exporter> walked = exporter;
    platform::Responder::Weak<PlxMap> map(mapView);
    facade.OnAgentQueue([walked, map, notice = NoticeOf(mapView)] {
        platform::MainQueue::Get().Async([walked, map, notice] {
            std::shared_ptr<Exporter> done = walked.lock();
            if (!done || done->Failures().empty()) return;
            TellExportFailure(notice, map.Get(), ExportFailureLines(done->Failures()));
        });
    });
}

void PlxMapViewControllerExportNote::ReportFailure(std::string const& what) const {
    TellExportFailure(NoticeOf(MapView()), MapView(), what);
}

bool PlxMapViewControllerExportHTML::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && !InspectorHasFocus() && HypertextFacade(GetHypertext()).CanExport();
}

std::shared_ptr<Exporter> PlxMapViewControllerExportHTML::CreateExporter() const {
    return std::make_shared<HTMLExporter>(GetHypertext());
}

void PlxMapViewControllerExportHTML::PrepareToExport() const {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->WillExport();
}

}  // namespace plx

namespace plx {

bool PlxMapViewControllerExportDocumentRTF::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HypertextFacade(GetHypertext()).CanExport();
}

std::shared_ptr<ExportOptionsSheet> PlxMapViewControllerExportDocumentRTF::Sheet(
    bool outline) const {
    QPointer<PlxMap> map(MapView());
    return std::make_shared<PlxExportSheetOpener>(
        MapView(), outline, [map](std::shared_ptr<Exporter> const& exporter) {
            TellFailuresAfterWalk(exporter, map.data());
        });
}

std::shared_ptr<Exporter> PlxMapViewControllerExportDocumentRTF::CreateExporter() const {
    auto exporter = std::make_shared<TextExporter>(GetHypertext());
    exporter->UseOptionsSheet(Sheet(false));
    exporter->IsExporting(HypertextFacade(GetHypertext()).Root());
    return exporter;
}

std::shared_ptr<Exporter> PlxMapViewControllerExportOutline::CreateExporter() const {
    auto exporter = std::make_shared<OutlineExporter>(GetHypertext());
    exporter->UseOptionsSheet(Sheet(true));
    exporter->IsExporting(HypertextFacade(GetHypertext()).Root());
    return exporter;
}

}  // namespace plx
