/*
 * Keeps a browser's settings in a private copy of a view state and turns them into grouped rows
 * through categories_. Setters write to that copy, mostly mark needsSort_ and ask the controller
 * to hand the state back; Update later does the costly Pick and Sort once for all pending changes.
 * Edits resolve a row to its note first, register an undo record and then write through a facade.
 * Row numbers hold only until the next rebuild, so code that changes grouping keeps the note and
 * asks for its row again afterwards. The controller is reached through Controller(), which gives
 * null once its life token has expired.
 */
#include "browser/PlxAttributeBrowserModel.h"

#include <utility>

#include "attributes/AttributeInfo.h"
#include "action/Stamp.h"
#include "attributes/AttributeType.h"
#include "drawing/layout/ColumnSpec.h"
#include "drawing/paint/PlatformFont.h"
#include "editing/BundleDeleteAction.h"
#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableLAction.h"
#include "foundation/ArgList.h"
#include "mapinteraction/FontConverter.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/HypertextSelection.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "model/NodeMaker.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/FontPanel.h"
#include "widgets/PlxAttributePicker.h"

namespace plx {

namespace {

constexpr char const* kEntireDocument = "entire document";

// The attribute of each entry of a column string, in order.
std::vector<std::string> ColumnAttributes(std::string const& columnString) {
    std::vector<std::string> attributes;
    for (std::string const& entry : ArgList(columnString, ';', false))
        attributes.push_back(ColumnSpec(entry).Attribute());
    return attributes;
}

}  // namespace

// The engine keeps a way back to this model, which is one reason the model must not be copied: a
// copied engine would still refer to the first one.
PlxAttributeBrowserModel::PlxAttributeBrowserModel() { categories_.SetModel(this); }

PlxAttributeBrowserModel::~PlxAttributeBrowserModel() = default;

// --- Setting up and updating ---

void PlxAttributeBrowserModel::For(IViewState& state) {
    platform::AssertMainThread();
    needsSort_ = true;
    categories_.Reset();
    // The default container is written before the copy is taken, so the caller's state and the
    // model's copy both hold it.
    if (state.BrowserSetting(BrowserText::kContainer).empty())
        state.SetBrowserSetting(BrowserText::kContainer, NodeExport(state.Parent()).PathName());
    viewState_ = state.Copy();
    // This has to follow the copy: Attribute() reads viewState_, and CategoryOf needs the note
    // that viewState_ names.
    category_ = CategoryOf(Attribute());
    std::string const sortAttribute = state.BrowserSetting(BrowserText::kSortAttribute);
    secondaryAttribute_ = sortAttribute.empty() ? "DisplayName" : sortAttribute;
    if (Container().empty()) Update();
}

void PlxAttributeBrowserModel::Update() {
    platform::AssertMainThread();
    // Makes repeated calls cheap, so callers may ask for an update whenever they need current
    // rows.
    if (!needsSort_) return;
    categories_.Reset();
    Node* const note = GetNode();
    // Without a note the old groups are already dropped but needsSort_ stays set, so a later call
    // tries again once a note is there.
    if (!note) return;
    Hypertext* const document = GetHypertext();
    auto const rebuild = [&] {
        // Pick has to come before Sort, which orders what was picked. With a document, both run
        // under one hold of its lock, so the notes are not changed between the two steps by other
        // holders of that lock.
        categories_.Pick();
        categories_.Sort();
    };
    if (document) {
        ModelHold hold(document->Lock());
        rebuild();
    } else {
        rebuild();
    }
    needsSort_ = false;
}

void PlxAttributeBrowserModel::UpdateInBackground() {
    platform::AssertMainThread();
    Hypertext* const document = GetHypertext();
    if (!document) return;
    // The step on the agent queue only posts the rebuild: it then sees the notes as the agent
    // work queued before it left them. Model and controller may be gone by then.
    std::weak_ptr<PlxAttributeBrowserModel> const model = weak_from_this();
    // The raw controller pointer is safe to use only together with this token, so the two are
    // captured as a pair and the token is locked before the pointer is followed.
    std::weak_ptr<void> const controllerLife = controllerLife_;
    IAttributeBrowserController* const controller = controller_;
    HypertextFacade(document).OnAgentQueue([model, controllerLife, controller] {
        platform::MainQueue::Get().Async([model, controllerLife, controller] {
            // The shared pointer keeps the model alive through the rebuild. If the model has gone,
            // nothing happens; if only the controller has gone, the rebuild still runs and just
            // the table reload is skipped. weak_from_this gives an empty pointer for a model not
            // owned by a shared_ptr, and then the step does nothing.
            std::shared_ptr<PlxAttributeBrowserModel> const self = model.lock();
            if (!self) return;
            self->Update();
            if (std::shared_ptr<void> const alive = controllerLife.lock()) controller->Update();
        });
    });
}

Node* PlxAttributeBrowserModel::GetNode() const {
    return viewState_ ? viewState_->Parent() : nullptr;
}

Hypertext* PlxAttributeBrowserModel::GetHypertext() const {
    NodeFacade const facade(GetNode());
    return facade.Valid() ? facade.GetHypertext() : nullptr;
}

Node* PlxAttributeBrowserModel::ContainerNode() const {
    NodeFacade const facade(GetNode());
    if (!facade.Valid()) return nullptr;
    // The path is looked up starting from the shown note; an unknown path falls back to the root,
    // so a renamed or deleted container widens the browser to the whole document.
    if (Node* const named = facade.HTPath(Container())) return named;
    return facade.GetRoot();
}

// --- Settings ---

std::string PlxAttributeBrowserModel::Stored(BrowserText which) const {
    return viewState_ ? viewState_->BrowserSetting(which) : std::string();
}

void PlxAttributeBrowserModel::Store(BrowserText which, std::string const& text) {
    if (viewState_) viewState_->SetBrowserSetting(which, text);
}

void PlxAttributeBrowserModel::StoreAndSort(BrowserText which, std::string const& text) {
    // The text is stored before the state is handed back, since the controller copies whatever the
    // view state holds at that moment.
    Store(which, text);
    needsSort_ = true;
    AskUpdateViewState();
}

void PlxAttributeBrowserModel::AskUpdateViewState() const {
    if (IAttributeBrowserController* const controller = Controller()) controller->UpdateViewState();
}

std::string PlxAttributeBrowserModel::CategoryOf(std::string const& attribute) const {
    Node* const note = GetNode();
    return note ? AttributeInfo(note).CategoryForAttribute(attribute) : std::string();
}

std::string PlxAttributeBrowserModel::Attribute() const { return Stored(BrowserText::kAttribute); }

void PlxAttributeBrowserModel::SetAttribute(std::string const& name) {
    Store(BrowserText::kAttribute, name);
    needsSort_ = true;
    // Worked out again here because the category belongs to the attribute just stored; a category
    // left from the previous one would not match it.
    category_ = CategoryOf(name);
    AskUpdateViewState();
}

void PlxAttributeBrowserModel::SetSortAttribute(std::string const& name) {
    secondaryAttribute_ = name;
    Store(BrowserText::kSortAttribute, name);
    needsSort_ = true;
    sortCategory_ = CategoryOf(name);
    AskUpdateViewState();
}

bool PlxAttributeBrowserModel::SortDirection() const {
    return viewState_ && viewState_->SortDirection();
}

void PlxAttributeBrowserModel::ChangeSorting(bool descending) {
    if (viewState_) viewState_->SetSortDirection(descending);
    needsSort_ = true;
    AskUpdateViewState();
}

std::string PlxAttributeBrowserModel::Container() const { return Stored(BrowserText::kContainer); }

void PlxAttributeBrowserModel::SetContainer(std::string const& path) {
    Store(BrowserText::kContainer, path);
    // ContainerNode reads the path stored on the line before, so the order matters. From here on
    // GetNode and GetHypertext answer for the new container.
    if (viewState_) viewState_->SetParent(ContainerNode());
    needsSort_ = true;
    AskUpdateViewState();
}

std::string PlxAttributeBrowserModel::Query() const { return Stored(BrowserText::kQuery); }

void PlxAttributeBrowserModel::SetQuery(std::string const& query) {
    StoreAndSort(BrowserText::kQuery, query);
}

std::string PlxAttributeBrowserModel::LabelOr(BrowserText label, BrowserText text,
                                              char const* none) const {
    std::string const stored = Stored(label);
    if (!stored.empty()) return stored;
    return platform::Localized(Stored(text).empty() ? none : "untitled");
}

std::string PlxAttributeBrowserModel::QueryLabel() const {
    return LabelOr(BrowserText::kQueryLabel, BrowserText::kQuery, "no query");
}

void PlxAttributeBrowserModel::SetQueryLabel(std::string const& label) {
    Store(BrowserText::kQueryLabel, label);
}

std::string PlxAttributeBrowserModel::Action() const { return Stored(BrowserText::kAction); }

void PlxAttributeBrowserModel::SetAction(std::string const& action) {
    StoreAndSort(BrowserText::kAction, action);
}

std::string PlxAttributeBrowserModel::ActionLabel() const {
    return LabelOr(BrowserText::kActionLabel, BrowserText::kAction, "no action");
}

void PlxAttributeBrowserModel::SetActionLabel(std::string const& label) {
    Store(BrowserText::kActionLabel, label);
    AskUpdateViewState();
}

std::string PlxAttributeBrowserModel::SummaryAttribute() const {
    return Stored(BrowserText::kSummaryAttribute);
}

void PlxAttributeBrowserModel::SetSummaryAttribute(std::string const& name) {
    StoreAndSort(BrowserText::kSummaryAttribute, name);
}

std::string PlxAttributeBrowserModel::SummaryMethod() const {
    return Stored(BrowserText::kSummaryMethod);
}

void PlxAttributeBrowserModel::SetSummaryMethod(std::string const& method) {
    // Clearing the text for "none" does not make empty the only form: UpdateSummary stores the
    // menu's current item, which can be "none" itself. Readers of SummaryMethod have to accept
    // both.
    StoreAndSort(BrowserText::kSummaryMethod, method == "none" ? std::string() : method);
}

std::string PlxAttributeBrowserModel::ColumnString() const {
    return viewState_ ? viewState_->ColumnString() : std::string();
}

void PlxAttributeBrowserModel::SetColumnString(std::string const& columns) {
    if (viewState_) viewState_->SetColumnString(columns);
    AskUpdateViewState();
}

IAttributeBrowserController* PlxAttributeBrowserModel::Controller() const {
    // A default weak_ptr counts as expired, so this is also null before SetController and after it
    // was given null. Callers test the result each time instead of keeping it.
    return controllerLife_.expired() ? nullptr : controller_;
}

void PlxAttributeBrowserModel::SetController(IAttributeBrowserController* controller) {
    controller_ = controller;
    controllerLife_ = controller ? controller->Life() : std::weak_ptr<void>();
}

// --- Row questions ---

PColor PlxAttributeBrowserModel::ColorForRow(long row) const {
    // A row without a note, such as a group header, takes the grey instead of a note's colour.
    Node* const note = NodeForRow(row);
    return note ? NodeLook(note).GetOutlineColor() : PColor::Gray(8);
}

SFont PlxAttributeBrowserModel::FontForRow(long row, double size) const {
    Node* const note = NodeForRow(row);
    if (note) return NodeLook(note).GetNameFont(size);
    SFont font;
    font.SetSize(static_cast<float>(size));
    return font;
}

int PlxAttributeBrowserModel::AttributeType(std::string const& name) const {
    Node* const note = GetNode();
    // Type 0 stands for "unknown", so without a shown note or a name the type questions below
    // compare against 0 instead of asking the registry.
    if (!note || name.empty()) return 0;
    return AttributeInfo(note).GetAttributeType(name);
}

bool PlxAttributeBrowserModel::IsBooleanAttribute(std::string const& name) const {
    // The namespace is needed: inside this class the bare name AttributeType finds the method,
    // which hides the type.
    return AttributeType(name) == plx::AttributeType::kBoolean;
}

bool PlxAttributeBrowserModel::IsColorAttribute(std::string const& name) const {
    return AttributeType(name) == plx::AttributeType::kColor;
}

bool PlxAttributeBrowserModel::IsURLAttribute(std::string const& name) const {
    return AttributeType(name) == plx::AttributeType::kURL;
}

bool PlxAttributeBrowserModel::IsListAttribute(std::string const& name) const {
    int const type = AttributeType(name);
    return type == plx::AttributeType::kSet || type == plx::AttributeType::kList;
}

// --- Selection ---

Node* PlxAttributeBrowserModel::SelectedNode() const {
    Hypertext* const document = GetHypertext();
    return document ? HypertextFacade(document).SelectedNode() : nullptr;
}

void PlxAttributeBrowserModel::SelectNodeAtRow(long row) {
    Hypertext* const document = GetHypertext();
    if (!document) return;
    if (row < 0) {
        HypertextSelection(document).Clear();
        return;
    }
    // A row without a note, such as a group header, leaves the document's selection as it was;
    // only a negative row clears it.
    if (Node* const note = NodeForRow(row)) {
        HypertextSelection(document).Select(NodeVector{note});
        UpdateCurrentFont();
    }
}

void PlxAttributeBrowserModel::UpdateCurrentFont() const {
    Node* const selected = SelectedNode();
    if (!selected) return;
    NodeFacade const note(selected);
    // Family and bold come from the note's own attributes, while the size comes from its computed
    // look. ChangeFont builds its starting font the same way, so the panel and the change agree on
    // what the current font is.
    std::shared_ptr<PlatformFont const> const font =
        PlatformFont::Make(note.GetString("NameFont"), NodeLook(selected).GetNameFont().GetSize(),
                           note.GetBoolean("NameBold"), false);
    platform::FontPanel::Shared().SetSelectedFont(font->font, platform::MultipleFonts::kNo);
}

// --- Fonts and stamps ---

void PlxAttributeBrowserModel::ChangeFont(FontConverter const& converter) {
    Hypertext* const document = GetHypertext();
    NodeVector const notes = document ? HypertextSelection(document).SelectedNodes() : NodeVector();
    if (notes.empty()) return;
    IAttributeBrowserController* const controller = Controller();
    // One record covers the whole selection, so a single undo brings every note back. It has to be
    // made before the loop, while the notes still hold their old fonts.
    UndoableFontChange::UndoFor(notes, controller ? controller->UndoManager() : nullptr,
                                "OutlineTextSize", platform::Localized("Change Font"));
    for (Node* note : notes) {
        NodeFacade facade(note);
        std::shared_ptr<PlatformFont const> const named =
            PlatformFont::Make(facade.GetString("NameFont"), NodeLook(note).GetNameFont().GetSize(),
                               facade.GetBoolean("NameBold"), false);
        // Each note is converted from its own font, so a change of family alone can leave bold
        // notes bold and the others plain. Only the family and the bold trait of the result are
        // written back.
        QFont const converted = converter.ConvertFont(named->font);
        facade.SetString("NameFont", converted.family().toStdString());
        facade.SetBoolean("NameBold",
                          (converter.TraitsOfFont(converted) & FontConverter::kBoldTrait) != 0);
    }
}

void PlxAttributeBrowserModel::ApplyStamp(std::string const& title) {
    Hypertext* const document = GetHypertext();
    if (!document || !document->GetStamps()) return;
    document->GetStamps()->Get(title).ApplyTo(HypertextSelection(document).SelectedNodes());
}

// --- Menus ---

void PlxAttributeBrowserModel::UpdateContainer(SMenu& popup) const {
    popup.Clear();
    // Added first so that it is item 0, which the end of this method selects for an empty or "/"
    // container.
    popup.Add(platform::Localized(kEntireDocument));
    if (Hypertext* const document = GetHypertext()) {
        NodeFacade(document->GetRoot()).Enumerate([&](Node* note) {
            NodeFacade const facade(note);
            if (facade.IsAlias() || facade.IsAdornment() || !facade.HasChildren()) return;
            // The item text is the same PathName that For stores as the default container, so
            // selecting by the stored path finds its entry.
            popup.Add(NodeExport(note).PathName());
        });
    }
    std::string const container = Container();
    if (container.empty() || container == "/")
        popup.SetCurrentItem(0);
    else
        popup.Select(container);
}

void PlxAttributeBrowserModel::UpdateSummary(SMenu& attributePopup, SMenu& methodPopup) {
    attributePopup.Clear();
    for (std::string const& attribute : ColumnAttributes(ColumnString())) attributePopup.Add(attribute);
    std::string const attribute = SummaryAttribute();
    attributePopup.Select(attribute);
    methodPopup.Clear();
    methodPopup.Add("none");
    methodPopup.Add("Count");
    Node* const note = GetNode();
    // The arithmetic methods are offered only for number attributes; for others the menu holds
    // just "none" and "Count".
    if (note && AttributeInfo(note).IsNumberAttribute(attribute)) {
        for (char const* method : {"Total", "Mean", "Minimum", "Maximum"}) methodPopup.Add(method);
    }
    std::string const method = SummaryMethod();
    methodPopup.Select(method.empty() ? "none" : method);
    // The menu's choice is what the browser summarises, "none" as it reads.
    Store(BrowserText::kSummaryMethod, methodPopup.Current());
}

void PlxAttributeBrowserModel::UpdateAttributeCategoryButton(PlxAttributePicker& picker) {
    picker.UpdateCategoryButton();
    // The picker settles its category while updating its button, so the category is read only
    // afterwards.
    category_ = picker.Category();
}

void PlxAttributeBrowserModel::UpdateSortAttributeCategoryButton(PlxAttributePicker& picker) {
    picker.UpdateCategoryButton();
    sortCategory_ = picker.Category();
}

void PlxAttributeBrowserModel::UpdateAttributes(PlxAttributePicker& picker) {
    if (picker.Category() != category_) category_ = picker.Category();
    picker.UpdateAttributeButton();
    // SetAttribute looks up the category of the chosen attribute and overwrites category_, so the
    // picker's category taken above holds only until this call.
    SetAttribute(picker.AttributeString());
}

void PlxAttributeBrowserModel::UpdateSortAttributes(PlxAttributePicker& picker) {
    if (picker.Category() != sortCategory_) sortCategory_ = picker.Category();
    picker.UpdateAttributeButton();
    // As with the grouping attribute, this call replaces sortCategory_ with the category of the
    // attribute itself.
    SetSortAttribute(picker.AttributeString());
}

// --- Edits ---

std::string PlxAttributeBrowserModel::UndoMessageFor(std::string const& attribute) {
    return platform::Localized("Change ") + " " + attribute;
}

void PlxAttributeBrowserModel::Edited(BrowserCellEdit const& cell,
                                      std::function<void(NodeFacade&)> const& write) {
    if (cell.attribute.empty()) return;
    Node* const note = NodeForRow(cell.row);
    if (!note) return;
    IAttributeBrowserController* const controller = Controller();
    // The undo record has to exist before write runs, because it needs the note's old value.
    // Without a controller a null undo manager is passed, and the edit is still made.
    UndoableAttribute::UndoFor(NodeVector{note}, controller ? controller->UndoManager() : nullptr,
                               cell.attribute, UndoMessageFor(cell.attribute));
    NodeFacade facade(note);
    write(facade);
}

void PlxAttributeBrowserModel::BooleanEdited(BrowserCellEdit const& cell) {
    // The lambda captures the cell by reference, which is sound because Edited calls it before
    // returning and does not keep it.
    Edited(cell, [&](NodeFacade& note) { note.SetBoolean(cell.attribute, cell.checkboxValue); });
}

void PlxAttributeBrowserModel::ColorEdited(BrowserCellEdit const& cell) {
    Edited(cell, [&](NodeFacade& note) { note.Set(cell.attribute, cell.colorWellValue.AsString()); });
}

void PlxAttributeBrowserModel::ListEdited(BrowserCellEdit const& cell) {
    Edited(cell, [&](NodeFacade& note) { note.Set(cell.attribute, cell.text); });
}

// A list arrives already joined with ";" in cell.text, so lists and plain text are written the
// same way.
void PlxAttributeBrowserModel::TextEdited(BrowserCellEdit const& cell) { ListEdited(cell); }

long PlxAttributeBrowserModel::CreateNodeAtRow(long row) {
    // Set before the checks, so even a call that creates nothing leads to a rebuild at the next
    // Update.
    needsSort_ = true;
    Hypertext* const document = GetHypertext();
    if (row < 0 || !document) return -1;
    Node* const beside = NodeForRow(row);
    if (!beside) return -1;
    NodeFacade const near(beside);
    // Places the new note half a unit to the right of its neighbour: Xpos 3 and Width 4 give x =
    // 7.5, at the same Ypos.
    double const x = near.GetDouble("Xpos") + near.GetDouble("Width") + 0.5;
    double const y = near.GetDouble("Ypos");
    Node* const container = ContainerNode();
    // The neighbour can serve as elder sibling only if it is a direct child of the container. The
    // browser may also list deeper notes, and for those no elder is passed.
    Node* const elder = beside->Father() == container ? beside : nullptr;
    Node* const note = NodeMaker(document).Make("", container, elder, x, y);
    if (!note) return -1;
    std::string const attribute = Attribute();
    // Copying the neighbour's grouping value puts the new note in the same group. The action runs
    // after this, so it sees that value and may change it.
    if (!attribute.empty()) NodeFacade(note).Set(attribute, near.GetString(attribute));
    PerformActionOn(note);
    if (IAttributeBrowserController* const controller = Controller()) controller->Update();
    // Does nothing if the table's reload already rebuilt the groups, but is needed when there is
    // no controller. RowForNode must wait for it, since the new note has no row in the old groups.
    Update();
    return RowForNode(note);
}

void PlxAttributeBrowserModel::PerformActionOn(Node* note) {
    std::string const action = Action();
    if (!action.empty()) NodeActions(note).Do(action);
}

void PlxAttributeBrowserModel::DeleteNodeAtRow(long row) {
    needsSort_ = true;
    if (row < 0) return;
    Node* const note = NodeForRow(row);
    if (!note) return;
    IAttributeBrowserController* const controller = Controller();
    // The note was fetched before this call, so later steps do not depend on row numbers. Clearing
    // first keeps the selection from pointing at a note that is about to go.
    if (controller) controller->ClearSelection();
    platform::UndoManager* const undo = controller ? controller->UndoManager() : nullptr;
    if (undo) {
        UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(NodeVector{note}), undo,
                                 platform::Localized("Delete"));
    } else {
        // Without an undo manager there is nowhere to register the delete action, so the note is
        // hidden directly.
        note->Hide(true);
    }
    // Asks for the controller afresh, because the deletion may have run code that ended it; the
    // pointer taken earlier might no longer be valid.
    if (IAttributeBrowserController* const still = Controller()) still->Update();
}

void PlxAttributeBrowserModel::Move(Node* note, Node* target) {
    needsSort_ = true;
    std::string const attribute = Attribute();
    // Without a grouping attribute there is no group to move into, so neither a value nor an undo
    // record is written.
    if (!note || !target || attribute.empty()) return;
    IAttributeBrowserController* const controller = Controller();
    UndoableAttribute::UndoFor(NodeVector{note}, controller ? controller->UndoManager() : nullptr,
                               attribute, platform::Localized("Move"));
    // The whole value is copied as text and replaces the old one: moving a note with "red" onto
    // one with "blue" leaves both with "blue". The table is not reloaded here; that is left to the
    // caller.
    NodeFacade(note).Set(attribute, NodeFacade(target).GetString(attribute));
    HypertextFacade(note).DocumentHasChanged();
}

// --- Export ---

platform::AttributedString PlxAttributeBrowserModel::ExportString() {
    platform::TextAttributes group;
    group.fontName = "HelveticaNeue";
    group.fontSize = 24;
    platform::TextAttributes noteStyle;
    noteStyle.fontName = "HelveticaNeue";
    noteStyle.fontSize = 11;
    // Copied from the group style before the colour is set, so the summary shares its font and
    // size and differs only in being grey.
    platform::TextAttributes summary = group;
    PColor const grey = PColor::Gray(8);
    // Colour channels run to 65535 and the text attributes take fractions, so a full channel
    // becomes 1.0.
    summary.SetForeground(platform::TextColor::FromDoubles(grey.Red() / 65535.0, grey.Green() / 65535.0,
                                                         grey.Blue() / 65535.0));
    platform::TextAttributes const plain;
    std::vector<std::string> const columns = ColumnAttributes(ColumnString());
    platform::AttributedString text;
    // Walks the groups as last built, without calling Update, so a pending sort does not show in
    // the export.
    for (long row = 0; row < Rows(); ++row) {
        if (IsGroupRow(row)) {
            text.Append(TextForRow(row), group);
            text.Append("\t", plain);
            text.Append(GroupInfoForRow(row), summary);
        } else {
            text.Append(TextForRow(row), noteStyle);
            // Starts at 1 because the first column is the name, already written by TextForRow
            // above. Three columns thus give the name and two values with a tab before each.
            for (size_t column = 1; column < columns.size(); ++column) {
                text.Append("\t", plain);
                text.Append(TextForRow(row, columns[column]), noteStyle);
            }
        }
        text.Append("\n", plain);
    }
    return text;
}

}  // namespace plx
