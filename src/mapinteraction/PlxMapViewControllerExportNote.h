#pragma once

// The export commands: the selected note alone ("exportNote:"), the document as HTML pages
// ("exportHTML:"), as an outline ("exportOutline:") and as styled text ("exportDocumentRTF:").
// Each hands the document a new exporter, prepares it and starts it; the exporter asks for its
// folder or file through the installed ExportChooser and walks on the document's agent queue.
//
// A failed export is told to the user (the installed failure notice; by default a message box
// that does not block) and logged as "Export failed": a failure raised while starting, and
// files the walk could not write, told once the walk has ended (for the text and outline
// exports, whose walk starts when their sheet is confirmed, from then on).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

class QWidget;

namespace plx {

class ExportOptionsSheet;
class Exporter;
class PlxMap;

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

    // Once the exporter's queued walk has ended, tells what it could not write.
    static void TellFailuresAfterWalk(std::shared_ptr<Exporter> const& exporter, PlxMap* map);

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

// The document as one file of rich text, doc, plain text, OPML or Scrivener OPML: the sheet
// asks for the options, then the save panel for the file. Not while an export is running.
class PlxMapViewControllerExportDocumentRTF : public PlxMapViewControllerExportNote {
public:
    static constexpr std::string_view kSelector = "exportDocumentRTF:";
    using PlxMapViewControllerExportNote::PlxMapViewControllerExportNote;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;

protected:
    std::shared_ptr<Exporter> CreateExporter() const override;
    void PrepareToExport() const override {}
    // The sheet over the map's window; the walk's failures are told once it has ended.
    std::shared_ptr<ExportOptionsSheet> Sheet(bool outline) const;
};

// The note titles as an indented, numbered outline, through the outline's sheet.
class PlxMapViewControllerExportOutline : public PlxMapViewControllerExportDocumentRTF {
public:
    static constexpr std::string_view kSelector = "exportOutline:";
    using PlxMapViewControllerExportDocumentRTF::PlxMapViewControllerExportDocumentRTF;

    std::string_view SelectorString() const override { return kSelector; }

protected:
    std::shared_ptr<Exporter> CreateExporter() const override;
};

}  // namespace plx
