#pragma once

// The sheet over the document window that asks how the document is exported as one file: the
// format (rich text, doc, plain text, OPML, Scrivener), the scope (the whole document or the
// selected notes), whether note titles are written and how large. Window-modal: the window's
// event loop goes on. Confirming hands the sheet's model to the exporter, which then asks for the
// file and exports; cancelling (the button or Escape) exports nothing. Every sheet starts from
// the defaults with the format "RTF".
//
// Main thread only.

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "export/ExportOptionsSheet.h"
#include "export/PlxExportModel.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;

namespace plx {

class Exporter;
class TextExporter;

class PlxExportSheet : public QDialog {
public:
    explicit PlxExportSheet(QWidget* window);
    ~PlxExportSheet() override;

    // Shows a new sheet over the window for the exporter; answers it (owned by the window,
    // deleted when it closes).
    static PlxExportSheet* DisplaySheet(QWidget* window, std::shared_ptr<TextExporter> exporter);

    PlxExportModel const& Model() const { return model_; }
    PlxExportModel& Model() { return model_; }
    // Called once the exporter has queued its walk.
    void SetQueued(std::function<void(std::shared_ptr<Exporter> const&)> queued) {
        queued_ = std::move(queued);
    }

    // The format pop-up's choice: the option controls follow it.
    virtual void UpdateFormat();
    void ChangeIncludeTitles();
    // The confirming button: hands the model to the exporter, which asks for its file once the
    // sheet has gone.
    void CloseSheet();
    void CancelOperation();

    QComboBox& FormatPopUp() const { return *format_; }
    QComboBox& ScopePopUp() const { return *scope_; }
    QCheckBox& IncludeTitles() const { return *includeTitles_; }
    QSpinBox& TitleSize() const { return *titleSize_; }
    QSpinBox& SubsectionSize() const { return *subsectionSize_; }
    // The size controls and the check box are shown.
    bool SizeControlsShown() const;
    bool IncludeTitlesShown() const;

protected:
    void Attach(std::shared_ptr<TextExporter> exporter) { exporter_ = std::move(exporter); }
    QFormLayout& Form() const { return *form_; }
    void keyPressEvent(QKeyEvent* event) override;

    QComboBox* format_;
    QComboBox* scope_;
    QFormLayout* form_;

private:
    void ShowSizeControls(bool show);

    QCheckBox* includeTitles_;
    QLabel* titleSizeLabel_;
    QSpinBox* titleSize_;
    QLabel* subsectionLabel_;
    QSpinBox* subsectionSize_;
    PlxExportModel model_;
    std::shared_ptr<TextExporter> exporter_;
    std::function<void(std::shared_ptr<Exporter> const&)> queued_;
};

// The outline's sheet: format, scope and numbering style.
class PlxOutlineSheet : public PlxExportSheet {
public:
    explicit PlxOutlineSheet(QWidget* window);
    static PlxOutlineSheet* DisplaySheet(QWidget* window, std::shared_ptr<TextExporter> exporter);

    void UpdateFormat() override {}
    QComboBox& StylePopUp() const { return *style_; }

private:
    QComboBox* style_;
};

// What the map's export commands give their exporters: the sheet over the map's window.
class PlxExportSheetOpener : public ExportOptionsSheet {
public:
    PlxExportSheetOpener(QWidget* over, bool outline,
                         std::function<void(std::shared_ptr<Exporter> const&)> queued);
    void Show(std::shared_ptr<TextExporter> const& exporter) override;

private:
    QPointer<QWidget> over_;
    bool outline_;
    std::function<void(std::shared_ptr<Exporter> const&)> queued_;
};

}  // namespace plx
