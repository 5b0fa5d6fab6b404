#pragma once

// Browse Links: a popover that lists one note's outbound links by where their anchors start in
// its text (links without an anchor first) and edits the chosen one: following it, deleting it
// (one "Delete link" step), its colour, style, arrow, pads, type, address, target, title, CSS
// class and guard, its default look, and its place among the note's links. Only deleting and
// following are undoable; the other edits change the link at once and are recorded as changes
// of the link that mark the document edited.
//
// A double-click follows a link to its destination note, except for a web link, which has no
// note to show: its row follows nothing.
//
// Main thread only.

#include <QPointer>

#include <memory>
#include <string>

#include "drawing/layout/IconPolicy.h"
#include "model/LinkBundle.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace plx {

namespace platform {
class Popover;
class UndoManager;
}  // namespace platform

class ColorControls;
class Hypertext;
class Link;
class LinkInfo;
class Node;
class PlxMap;
struct MapServices;

class LinkViewController {
public:
    // Its rows draw their icons with `icons` (empty: none).
    explicit LinkViewController(IconPolicyMaker icons = {});
    ~LinkViewController();
    LinkViewController(LinkViewController const&) = delete;
    LinkViewController& operator=(LinkViewController const&) = delete;

    // Opens a fresh browser for the note by `anchor` (the map, or null), its rows' icons drawn
    // with `icons`; it lives until it closes.
    static LinkViewController* Open(Node* note, PlxMap* map, QWidget* anchor,
                                    platform::UndoManager* undo, IconPolicyMaker icons = {});
    // The browser opened last, while it is open.
    static LinkViewController* Current();
    // Maps open this browser (by the anchor, the chosen link's row selected) and draw the
    // roadmap's rows as its rows, both with the icons of the map's services.
    static void Provide(MapServices& services);

    void SetMapView(PlxMap* map);
    void SetUndoManager(platform::UndoManager* undo) { undoManager_ = undo; }
    // Fills the browser for the note and shows it by the anchor (once).
    void For(Node* note, QWidget* anchor);
    // Fills the browser without showing it.
    void Load(Node* note);
    // Selects the row of that link; nothing when it is not listed.
    void Select(Link* link);

    LinkBundle Links() const;
    Link* ChosenLink() const;
    int SelectedRow() const;
    void SelectRow(int row);
    void Reload();
    void EnableButtons();

    // --- The controls' actions. ---
    void FollowLink(int row);
    void Delete();
    void ForwardDelete();
    // From one of the three colour controls (null: the colour pop-ups).
    void Color(QObject const* sender = nullptr);
    void Style(QCheckBox* sender);
    void UseDefault();
    void ArrowType();
    void SourcePad();
    void DestPad();
    void LinkType();
    void Edited(QLineEdit* sender);
    void PromoteLink();
    void DemoteLink();
    void SwapRow(int a, int b);

    QWidget* View() const { return view_.data(); }
    QTableWidget* Table() const { return table_; }
    bool IsShown() const;
    QPushButton* DeleteButton() const { return deleteButton_; }
    QPushButton* DefaultButton() const { return defaultButton_; }
    QPushButton* UpButton() const { return upButton_; }
    QPushButton* DownButton() const { return downButton_; }
    QCheckBox* BoldButton() const { return boldButton_; }
    QCheckBox* BroadButton() const { return broadButton_; }
    QCheckBox* DashedButton() const { return dashedButton_; }
    QCheckBox* DottedButton() const { return dottedButton_; }
    QCheckBox* LinearButton() const { return linearButton_; }
    ColorControls* Colors() const { return colorControls_; }
    QComboBox* ArrowTypeButton() const { return arrowTypeButton_; }
    QComboBox* SourcePadButton() const { return sourcePadButton_; }
    QComboBox* DestPadButton() const { return destPadButton_; }
    QComboBox* LinkTypeButton() const { return linkTypeButton_; }
    QLineEdit* UrlField() const { return urlField_; }
    QLineEdit* TargetField() const { return targetField_; }
    QLineEdit* TitleField() const { return titleField_; }
    QLineEdit* ClassField() const { return classField_; }
    QLineEdit* GuardField() const { return guardField_; }

private:
    void Build();
    Hypertext* Document() const;
    // A change made without undo: the link's ends hear of it and the document is edited.
    void Changed(Link* link) const;
    void DeleteChosen(bool forward);
    void SetField(QLineEdit* field, std::string const& text, bool enabled);

    IconPolicyMaker icons_;
    Node* node_ = nullptr;  // not owned
    QPointer<PlxMap> mapView_;
    platform::UndoManager* undoManager_ = nullptr;  // not owned
    std::unique_ptr<QWidget> ownedView_;            // until the popover takes it
    std::unique_ptr<platform::Popover> popover_;
    QPointer<QWidget> view_;
    QTableWidget* table_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QCheckBox* boldButton_ = nullptr;
    QCheckBox* broadButton_ = nullptr;
    QCheckBox* dashedButton_ = nullptr;
    QCheckBox* dottedButton_ = nullptr;
    QCheckBox* linearButton_ = nullptr;
    ColorControls* colorControls_ = nullptr;
    QComboBox* arrowTypeButton_ = nullptr;
    QComboBox* sourcePadButton_ = nullptr;
    QComboBox* destPadButton_ = nullptr;
    QComboBox* linkTypeButton_ = nullptr;
    QLineEdit* urlField_ = nullptr;
    QLineEdit* targetField_ = nullptr;
    QLineEdit* titleField_ = nullptr;
    QLineEdit* classField_ = nullptr;
    QLineEdit* guardField_ = nullptr;
    bool filling_ = false;
};

}  // namespace plx
