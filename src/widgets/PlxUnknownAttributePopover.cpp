/*
 * Lets the user choose which undeclared attribute names to create, and with what type. Offer
 * builds the widget, fills it with names and hands it to a popover held in ShownOffer. Each table
 * row is a cell showing one entry of specs_; a click goes from the cell to ChangeCreate or
 * ChangeType, which store it in specs_ and reload the table. Nothing reaches the document until
 * the popover closes: then PopoverWillClose creates the ticked attributes and tells the picker,
 * and the popover is destroyed in a later turn of the main queue.
 */
#include "widgets/PlxUnknownAttributePopover.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/NodeMaker.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"
#include "widgets/AttributePicker.h"
#include "widgets/PlxAttributeNameChecker.h"

namespace plx {

namespace {

// Parallel to kTypeTitles: a pop-up position indexes both, so position 3 reads "color" and creates
// kColor. Add or move entries in both arrays together.
constexpr AttributeType::Type kTypes[] = {
    AttributeType::kString,  AttributeType::kNumber,  AttributeType::kDate, AttributeType::kColor,
    AttributeType::kBoolean, AttributeType::kFile,    AttributeType::kURL,  AttributeType::kList,
    AttributeType::kSet,     AttributeType::kInterval};
constexpr char const* kTypeTitles[] = {"string", "number", "date", "color", "boolean",
                                       "file",   "url",    "list", "set",   "interval"};

// Owns the popover between Offer and its deferred destruction, which also limits the offers on
// screen to one.
std::unique_ptr<platform::Popover>& ShownOffer() {
    static std::unique_ptr<platform::Popover> shown;
    return shown;
}

}  // namespace

// ---- PlxUnknownAttributeCell ------------------------------------------------------------------

PlxUnknownAttributeCell::PlxUnknownAttributeCell(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    createButton_ = new QCheckBox(this);
    typeButton_ = new platform::PopUpButton(nullptr, this);
    for (char const* title : kTypeTitles) typeButton_->Model().Add(title);
    layout->addWidget(createButton_, 1);
    layout->addWidget(typeButton_);
    connect(createButton_, &QCheckBox::clicked, this, [this] {
        if (!showing_ && delegate_) delegate_->ChangeCreate(*this);
    });
    // The showing_ test here and above lets through only the user's changes, not those Show makes
    // while filling the cell.
    typeButton_->Model().SetClickHandler([this] {
        if (!showing_ && delegate_) delegate_->ChangeType(*this);
    });
}

// Fills a new or reused cell, so everything that depends on the row is set again each time. While
// showing_ is raised, setting the controls cannot call the delegate, which would reload the table
// in the middle of filling it.
void PlxUnknownAttributeCell::Show(PlxUnknownAttributePopover* delegate, int row,
                                   UnknownAttributeSpec const& spec) {
    showing_ = true;
    delegate_ = delegate;
    row_ = row;
    attribute_ = spec.name;
    createButton_->setText(QString::fromStdString(spec.name));
    createButton_->setChecked(spec.create);
    typeButton_->Model().SetCurrentItem(spec.type);
    showing_ = false;
}

// ---- PlxUnknownAttributePopover ---------------------------------------------------------------

PlxUnknownAttributePopover::PlxUnknownAttributePopover(QWidget* parent) : QWidget(parent) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("PlxUnknownAttributePopover"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    table_ = new platform::CellTable(this);
    table_->SetHeaderVisible(false);
    table_->SetRowHeight(26);
    table_->AddColumn("unknown", "Attribute", 260);
    layout->addWidget(table_);
    resize(300, 180);
    table_->SetSource(this);
}

// The table is a child widget, deleted by QWidget's destructor after specs_ and the source base
// are gone, so it has to let go of its source here.
PlxUnknownAttributePopover::~PlxUnknownAttributePopover() { table_->SetSource(nullptr); }

// Turns a stored pop-up position into a type: 2 gives kDate, while -1 and 10 fall back to kString.
AttributeType::Type PlxUnknownAttributePopover::TypeAt(int32_t position) {
    if (position < 0 || position >= int32_t(std::size(kTypes))) return AttributeType::kString;
    return kTypes[position];
}

// Needs SetHypertext first, since the checker is built from that document. Rejected names get no
// entry, so rows count accepted names: if the second of three is refused, the third is row 1. Each
// entry starts unticked, with position 0, string.
void PlxUnknownAttributePopover::ForAttributes(std::vector<std::string> const& names) {
    specs_.clear();
    PlxAttributeNameChecker const checker(hypertext_);
    for (std::string const& name : names)
        if (checker.InvalidAttributeName(name, "") == PlxAttributeNameChecker::kValid)
            specs_.push_back(UnknownAttributeSpec{name, false, 0});
    table_->ReloadData();
}

// Keeps the picker twice: the QPointer turns null when the widget is destroyed, and the plain
// pointer gives access to the picker's own methods. Use the second only after testing the first.
void PlxUnknownAttributePopover::SetPicker(KeyAttributePicker* picker) {
    picker_ = picker;
    pickerObject_ = picker;
}

void PlxUnknownAttributePopover::ChangeCreate(PlxUnknownAttributeCell& cell) {
    int const row = cell.Row();
    // A cell that has not been shown yet has row -1, and a row can also lie past the end once
    // ForAttributes has made the list shorter.
    if (row < 0 || row >= int(specs_.size())) return;
    specs_[std::size_t(row)].create = cell.CreateButton().isChecked();
    table_->ReloadData();
}

void PlxUnknownAttributePopover::ChangeType(PlxUnknownAttributeCell& cell) {
    int const row = cell.Row();
    if (row < 0 || row >= int(specs_.size())) return;
    // The position is stored as the menu gives it; TypeAt checks its range when the attribute is
    // made.
    specs_[std::size_t(row)].type = cell.TypeButton().Model().GetCurrentItem();
    table_->ReloadData();
}

// Creation comes before the picker's clean-up so that the ticked names already exist and stay in
// its list. Without a document nothing is created, but the picker is still told. The document is
// held by a plain pointer, so it must be alive when the popover closes.
void PlxUnknownAttributePopover::PopoverWillClose() {
    if (hypertext_) {
        NodeMaker maker(hypertext_);
        for (UnknownAttributeSpec const& spec : specs_)
            if (spec.create) maker.MakeAttribute(spec.name, "User", true, TypeAt(spec.type));
    }
    // The picker may have gone while the popover was open.
    if (picker_) pickerObject_->RemoveUnusedAttributes();
}

void PlxUnknownAttributePopover::Offer(KeyAttributePicker& picker, Hypertext* document,
                                       std::vector<std::string> const& names, QWidget* anchor) {
    auto owned = std::make_unique<PlxUnknownAttributePopover>();
    PlxUnknownAttributePopover* offer = owned.get();
    offer->SetHypertext(document);
    offer->ForAttributes(names);
    offer->SetPicker(&picker);
    // An offer already on screen stays with its ticks, and the one just built is destroyed on
    // return.
    if (ShownOffer() && ShownOffer()->IsShown()) return;
    // The popover takes over the widget; offer stays usable as a plain pointer for as long as the
    // popover lives.
    auto popover = std::make_unique<platform::Popover>(std::move(owned));
    platform::Popover* const shown = popover.get();
    popover->SetDidClose([offer, shown] {
        offer->PopoverWillClose();
        // Destroying the popover here would destroy the handler that is still running, so that
        // waits for the main queue.
        platform::DispatchQueue::Main()->Async([shown] {
            // By then a new offer may have taken the place of this one; the comparison keeps the
            // task from destroying it.
            if (ShownOffer().get() == shown) ShownOffer().reset();
        });
    });
    ShownOffer() = std::move(popover);
    if (anchor) shown->Show(anchor->rect(), *anchor, platform::PopoverEdge::kBottom);
}

int PlxUnknownAttributePopover::NumberOfRows(platform::CellTable&) { return int(specs_.size()); }

std::unique_ptr<QWidget> PlxUnknownAttributePopover::ViewFor(platform::CellTable& table,
                                                             std::string const&, int row) {
    std::unique_ptr<QWidget> view = table.MakeView(PlxUnknownAttributeCell::kIdentifier);
    if (!view) {
        view = std::make_unique<PlxUnknownAttributeCell>();
        // The tag lets the table hand this cell out again through MakeView, and the cast below
        // relies on only cells of this class carrying it.
        platform::CellTable::SetIdentifier(*view, PlxUnknownAttributeCell::kIdentifier);
    }
    if (row >= 0 && row < int(specs_.size()))
        static_cast<PlxUnknownAttributeCell&>(*view).Show(this, row, specs_[std::size_t(row)]);
    return view;
}

}  // namespace plx
