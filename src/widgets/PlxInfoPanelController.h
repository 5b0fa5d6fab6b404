#pragma once

// The Get Info panes and what they ask of their host, the Get Info popover's controller (which
// lives above this layer): the note shown, its document and undo manager, closing, selecting
// another note. The host makes every pane with its own address and installs one at a time,
// calling WillBeRemoved on the one it takes away, then Resized and Update on the new one.
//
// Panes here: note info ("info": creator, dates, counts, path, position and size) and attribute
// info ("attributes": the attributes of one category with the note's values, found by name; the
// category and attribute chosen are kept in the document's preferences).
//
// Main thread only.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "widgets/AttributePicker.h"
#include "widgets/AttributeView.h"

namespace plx {

class Hypertext;
class Node;

namespace platform {
class CellTable;
class UndoManager;
}  // namespace platform

class InfoHost {
public:
    virtual ~InfoHost() = default;
    virtual Node* GetNode() const = 0;
    virtual Hypertext* GetHypertext() const = 0;
    virtual platform::UndoManager* UndoManager() const = 0;
    virtual void Close() = 0;
    virtual void Select(Node* note) = 0;
};

class PlxInfoPanelController : public QWidget {
public:
    explicit PlxInfoPanelController(InfoHost* host, QWidget* parent = nullptr);
    ~PlxInfoPanelController() override;

    Node* GetNode() const { return host_ ? host_->GetNode() : nullptr; }
    Hypertext* GetHypertext() const { return host_ ? host_->GetHypertext() : nullptr; }
    platform::UndoManager* UndoManager() const { return host_ ? host_->UndoManager() : nullptr; }
    virtual void Update() {}
    virtual bool IsActive() const { return true; }
    virtual void Resized() {}
    virtual void WillBeRemoved() {}
    void Close();
    void Select(Node* note);
    QWidget* InitialKeyView() const { return initialKeyView_; }
    // The host went: the pane asks nothing more of it.
    void ForgetHost() { host_ = nullptr; }

protected:
    void SetInitialKeyView(QWidget* view) { initialKeyView_ = view; }

private:
    InfoHost* host_;
    QPointer<QWidget> initialKeyView_;
};

class PlxNoteInfoController : public PlxInfoPanelController {
public:
    // The thirteen fields, in the order they are filled.
    enum class Field {
        kCreator,
        kCreated,
        kModified,
        kCharCount,
        kWordCount,
        kChildCount,
        kDescendantCount,
        kRecursiveWordCount,
        kX,
        kY,
        kWidth,
        kHeight,
        kPath
    };

    explicit PlxNoteInfoController(InfoHost* host, QWidget* parent = nullptr);
    void Update() override;
    std::string Text(Field field) const;

private:
    std::map<Field, QLineEdit*> fields_;
};

class PlxAttributeInfoController : public PlxInfoPanelController,
                                   public AttributeViewHolder,
                                   public CategoryUser {
public:
    // Its table's value cells open `pickers` (empty: nothing, or Qt's file dialog).
    explicit PlxAttributeInfoController(InfoHost* host, QWidget* parent = nullptr,
                                        ValuePickers pickers = {});
    ~PlxAttributeInfoController() override;

    void Update() override;
    void WillBeRemoved() override;
    // The search field's action: its text as an attribute name.
    void SearchFor();
    void ChooseInitialCategory();
    void ChooseInitialAttribute();
    std::string ChosenCategory() const;
    void AttributesHaveChanged();
    // The names that begin with the search field's whole text; `selected` 0 when exactly one.
    std::vector<std::string> Completions(int* selected) const;

    Node* Viewing() const override { return GetNode(); }
    ArgList Attributes() const override;
    bool HasKeyAttributes() const override { return true; }
    void DidChangeCategory() override;

    platform::CellTable& CategoryTable() const { return *categoryTable_; }
    AttributeView& AttributeTable() const { return *attributeTable_; }
    QLineEdit& SearchField() const { return *searchField_; }

private:
    void SelectAttribute(platform::Notification const& notification);
    void StopObserving();

    platform::CellTable* categoryTable_ = nullptr;
    AttributeView* attributeTable_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    CategoryTableController categoryTableController_;
    platform::NotificationCenter::ObserverId observer_ = 0;
};

// A drawing aid for laying out views: a blue diagonal from the top left to the bottom right.
class DebuggingView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plx
