#pragma once

// One cell of the attribute browser's table, whatever its kind: a text field, a checkbox, a
// colour well, a token field (a line of items), a URL button, a link widget, a note icon and a
// group information field, of which its policy shows only those the cell's kind needs. The
// table keeps cells under the identifier "Browser" and hands them out again for other rows and
// columns; each use gets a fresh policy from a PlxCellViewMaker.
//
// Edits are announced, not applied: each control's action posts one of the six notifications
// below with the cell as object, and whoever applies the edit reads it back through the value
// operations together with the cell's row and attribute.
//
// List items are shown joined with "," and read back split at "," and ";" only, trimmed, empty
// ones dropped: an item keeps its inner blanks ("New York" stays one item).
//
// Main thread only.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/IconPolicy.h"
#include "graphics/PColor.h"
#include "mapdraw/PlxLinkWidgetView.h"
#include "platform/qt/Responder.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace plx {

class PlxAttributeBrowserCellViewPolicy;
class PlxIconView;

namespace platform {
class ColorWell;
class NotificationCenter;
}  // namespace platform

class PlxAttributeBrowserCellView : public QWidget,
                                    public platform::Responder,
                                    public ILinkWidgetTarget {
public:
    // The identifier the table keeps these cells under.
    static constexpr char const* kIdentifier = "Browser";
    // The identifier of the first column, the notes' names.
    static constexpr char const* kFirstColumn = "Name";

    static constexpr char const* kURLNotification = "com.morlenby.plenthorn.urlButton";
    static constexpr char const* kCheckboxNotification = "com.morlenby.plenthorn.checkbox";
    static constexpr char const* kColorNotification = "com.morlenby.plenthorn.color";
    static constexpr char const* kTextEditedNotification = "com.morlenby.plenthorn.attributeBrowser";
    static constexpr char const* kListEditedNotification = "com.morlenby.plenthorn.list";
    static constexpr char const* kLinkNotification = "com.morlenby.plenthorn.linkWidget";

    // Posts to the given centre (not owned), or to the process's default one; its icon draws
    // with `icons` (empty: none).
    explicit PlxAttributeBrowserCellView(QRectF const& frame = QRectF(),
                                         platform::NotificationCenter* center = nullptr,
                                         IconPolicyMaker const& icons = {});
    ~PlxAttributeBrowserCellView() override;

    // Fills the cell through its policy.
    void Setup();

    // The controls' actions: each posts its notification.
    void ClickedURL();
    void ClickedCheckbox();
    void ChangedColor();
    void Edited();
    void ChangedList();
    void LinkWidget(PlxLinkWidgetView* view) override;

    // Reading an edit back.
    bool CheckboxValue() const;
    PColor ColorWellValue() const;
    std::string TextValue() const;
    // The token field's items joined with ";".
    std::string ListValue() const;
    // Opens the cell's text as a URL through the URL gate; false when refused or empty.
    bool OpenURL() const;

    // Makes the text field (else the token field) editable and focused.
    void EditName();
    QLineEdit& UrlField() const { return *textField_; }

    long Row() const { return row_; }
    void SetRow(long row) { row_ = row; }
    std::string const& Attribute() const { return attribute_; }
    void SetAttribute(std::string attribute) { attribute_ = std::move(attribute); }

    QLineEdit& TextField() const { return *textField_; }
    PlxIconView& Icon() const { return *icon_; }
    QCheckBox& Checkbox() const { return *checkbox_; }
    QToolButton& UrlButton() const { return *urlButton_; }
    platform::ColorWell& ColorWell() const { return *colorWell_; }
    QLineEdit& TokenField() const { return *tokenField_; }
    PlxLinkWidgetView& LinkWidgetView() const { return *linkWidget_; }
    QLineEdit& GroupInfoField() const { return *groupInfoField_; }

    // Widths of the icon, the URL button and the group information field; 0 takes the element
    // out of the row.
    void SetIconWidth(int width);
    void SetUrlButtonWidth(int width);
    void SetGroupInfoWidth(int width);
    int IconWidth() const { return iconWidth_; }
    int UrlButtonWidth() const { return urlButtonWidth_; }
    int GroupInfoWidth() const { return groupInfoWidth_; }

    PlxAttributeBrowserCellViewPolicy* Policy() const { return policy_.get(); }
    void SetPolicy(std::unique_ptr<PlxAttributeBrowserCellViewPolicy> policy);

    // Items of a list cell's text: split at "," and ";", trimmed, empty ones dropped.
    static std::vector<std::string> ListItems(std::string const& text);

    QWidget* ResponderWidget() override { return this; }

private:
    void Post(char const* name);
    static void SetWidth(QWidget& element, int width, int& stored);

    platform::NotificationCenter& center_;
    long row_ = -1;
    std::string attribute_;
    QLineEdit* textField_ = nullptr;
    PlxIconView* icon_ = nullptr;
    QCheckBox* checkbox_ = nullptr;
    QToolButton* urlButton_ = nullptr;
    platform::ColorWell* colorWell_ = nullptr;
    QLineEdit* tokenField_ = nullptr;
    PlxLinkWidgetView* linkWidget_ = nullptr;
    QLineEdit* groupInfoField_ = nullptr;
    int iconWidth_ = 0;
    int urlButtonWidth_ = 0;
    int groupInfoWidth_ = 0;
    std::unique_ptr<PlxAttributeBrowserCellViewPolicy> policy_;
};

}  // namespace plx
