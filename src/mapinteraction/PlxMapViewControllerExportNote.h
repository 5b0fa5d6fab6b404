#pragma once

// The export commands: the selected note alone ("exportNote:"), the document as HTML pages
// ("exportHTML:"), as an outline ("exportOutline:") and as styled text ("exportDocumentRTF:").
// Each hands the document a new exporter, prepares it and starts it; the exporter asks for its
// folder or file through the installed ExportChooser and walks on the document's agent queue.
//
// A failed export is told to the user (the installed failure notice; by default a message box
// that does not block) and logged as "Export failed": a failure raised while starting, and
// files the walk could not write, told once the walk has ended. The outline and text exporters
// are not built yet: their items stay disabled.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

class QWidget;

namespace plx {

class Exporter;

class PlxMapViewControllerExportNote : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "exportNote:";
    // The property a window sets on itself when it is the document's inspector.
    static constexpr char const* kInspectorWindowProperty = "plxInspectorWindow";
    static constexpr char const* kFailedLine = "Export failed";

    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

protected:
    // A new exporter for the document; null when this export cannot be made.
    virtual std::shared_ptr<Exporter> CreateExporter() const;
    virtual void PrepareToExport() const;
    // The window with the keyboard focus is the document's inspector.
    static bool InspectorHasFocus();

private:
    // Tells the map's services' notice what failed (the reason, or the files not written, one
    // a line).
    void ReportFailure(std::string const& what) const;
};

// The whole document as HTML pages; not while the inspector has the keyboard focus, nor while
// an export is running.
class PlxMapViewControllerExportHTML : public PlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportHTML:";
    using PlxMapViewControllerExportNote::PlxMapViewControllerExportNote;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;

protected:
    std::shared_ptr<Exporter> CreateExporter() const override;
    void PrepareToExport() const override;
};

// STAND-IN: replaced by OutlineExporter
class PlxMapViewControllerExportOutline : public PlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportOutline:";
    using PlxMapViewControllerExportNote::PlxMapViewControllerExportNote;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* /*item*/) override { return false; }

protected:
    std::shared_ptr<Exporter> CreateExporter() const override { return nullptr; }
};

// STAND-IN: replaced by TextExporter
class PlxMapViewControllerExportDocumentRTF : public PlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportDocumentRTF:";
    using PlxMapViewControllerExportNote::PlxMapViewControllerExportNote;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* /*item*/) override { return false; }

protected:
    std::shared_ptr<Exporter> CreateExporter() const override { return nullptr; }
};

}  // namespace plx
