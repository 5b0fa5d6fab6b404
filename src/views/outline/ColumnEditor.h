#pragma once

// The small popover below a column of the outline's header in which the column's attribute, width
// and format are changed, or the column deleted. It is handed the column's values, shows them,
// completes attribute names from the document as the user types and, when the popover closes,
// hands the edited values to its delegate (the header). Escape closes it and hands nothing over;
// every other close (the accept button, the delete button, a click outside) hands the values
// over, with AskToDelete set by the delete button.
//
// The editor keeps itself alive from Beneath until its popover has closed. It holds its delegate
// weakly: once the header has gone, closing changes nothing.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "graphics/SRect.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QWidget;

namespace plx {

class ColumnEditor;
class Hypertext;

namespace platform {
class Popover;
}

class IColumnEditorDelegate {
public:
    virtual ~IColumnEditorDelegate() = default;
    // The popover closed other than by Escape.
    virtual void ColumnEditorClosed(ColumnEditor& editor) = 0;
};

class ColumnEditor : public std::enable_shared_from_this<ColumnEditor> {
public:
    static std::shared_ptr<ColumnEditor> Make();
    ~ColumnEditor();
    ColumnEditor(ColumnEditor const&) = delete;
    ColumnEditor& operator=(ColumnEditor const&) = delete;

    void SetDelegate(std::weak_ptr<IColumnEditorDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void SetHypertext(Hypertext* document) { hypertext_ = document; }
    Hypertext* GetHypertext() const { return hypertext_; }
    int Which() const { return which_; }
    void SetWhich(int which) { which_ = which; }
    std::string const& Attribute() const { return attribute_; }
    void SetAttribute(std::string attribute) { attribute_ = std::move(attribute); }
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    std::string const& Format() const { return format_; }
    void SetFormat(std::string format) { format_ = std::move(format); }
    // Set before the editor is shown: the format field is then a date format's.
    bool IsDate() const { return isDate_; }
    void SetIsDate(bool flag) { isDate_ = flag; }
    bool IsCancelled() const { return isCancelled_; }
    bool AskToDelete() const { return askToDelete_; }
    void SetAskToDelete(bool flag) { askToDelete_ = flag; }

    // Shows the editor below `rect`, a rectangle of `view`, filled with the values.
    void Beneath(SRect const& rect, QWidget& view);
    // The accept button: closes, handing the values over.
    void Edited();
    // The delete button: closes, asking the delegate to delete the column.
    void DeleteColumn();
    // Escape: closes, handing nothing over.
    void Cancel();
    // The names of the document's attributes that start with `partial`; `selected` is the one
    // preselected (0 when there is exactly one, -1 otherwise).
    std::vector<std::string> Completions(std::string const& partial, int* selected) const;

    // The popover and its fields (null until Beneath).
    platform::Popover* GetPopover() const { return popover_.get(); }
    QLineEdit* AttributeField() const;
    QLineEdit* WidthField() const;
    QLineEdit* FormatField() const;
    QLabel* FormatLabel() const;

private:
    class Content;
    ColumnEditor() = default;
    // Builds the popover and its fields once.
    void Load();
    void UpdateCompletions(std::string const& typed);
    void DidClose();

    std::weak_ptr<IColumnEditorDelegate> delegate_;
    Hypertext* hypertext_ = nullptr;
    int which_ = 0;
    std::string attribute_;
    int width_ = 0;
    std::string format_;
    bool isDate_ = false;
    bool isCancelled_ = false;
    bool askToDelete_ = false;

    std::unique_ptr<platform::Popover> popover_;
    QPointer<QLineEdit> attributeField_;
    QPointer<QLineEdit> widthField_;
    QPointer<QLineEdit> formatField_;
    QPointer<QLabel> formatLabel_;
    QPointer<QStringListModel> candidates_;
    // While the popover is shown.
    std::shared_ptr<ColumnEditor> self_;
};

}  // namespace plx
