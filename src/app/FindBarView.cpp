/*
 * Builds the find bar's controls, shows and hides the strip, and starts searches from it. Showing
 * records the window's responder, refreshes the recent searches and the attribute pop-up, then
 * opens the strip and focuses the field; hiding undoes this. Each search packs the bar's settings
 * into options for a new FindViewController, which the bar keeps until a later search finds its
 * popover closed, or until the bar is closing.
 */
#include "app/FindBarView.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

#include "app/FindBarController.h"
#include "app/FindGradient.h"
#include "app/FindViewController.h"
#include "app/PlxMapLocatable.h"
#include "app/PlxSearchField.h"
#include "app/PlxSearchMenuTemplate.h"
#include "attributes/AttributeInfo.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "model/HypertextSearch.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"

namespace plx {

namespace {

QToolButton* Toggle(char const* title, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromStdString(platform::Localized(title)));
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

FindBarView::FindBarView(PlxMap* map, QWidget* parent) : QWidget(parent), mapView_(map) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("FindBar"));
    // The controller comes first because its constructor makes the search field that the row then
    // lays out.
    controller_ = std::make_unique<FindBarController>(*this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 1, 6, 1);
    row->setSpacing(4);
    PlxSearchField& field = controller_->TextField();
    searchField_ = &field;
    field.SetSearchMenuTemplate(PlxSearchMenuTemplate::Menu());
    field.SetAction([this] { Find(); });
    field.setPlaceholderText(QString::fromStdString(platform::Localized("Find")));
    row->addWidget(&field, 1);
    findNameButton_ = Toggle("Name", this);
    findTextButton_ = Toggle("Text", this);
    row->addWidget(findNameButton_);
    row->addWidget(findTextButton_);
    userAttributeButton_ = new platform::PopUpButton(std::make_unique<SMenu>(), this);
    row->addWidget(userAttributeButton_);
    SetHeight(0);
}

// Defined here because the header only declares the controller types, and deleting through their
// unique_ptrs needs them complete.
FindBarView::~FindBarView() = default;

void FindBarView::SetHeight(double height) {
    height_ = height;
    setFixedHeight(int(height));
    // Hidden, the bar's controls must not take the keyboard focus.
    setVisible(height > 0);
}

bool FindBarView::ToggleVisibility() {
    platform::AssertMainThread();
    if (IsShown()) {
        SetHeight(0);
        // `hadResponder_` tells a recorded responder, which may itself be null, from none
        // recorded.
        if (hadResponder_) platform::Responder::MakeFirstResponder(window(), oldResponder_.Get());
        oldResponder_ = {};
        hadResponder_ = false;
        return false;
    }
    // Read before Activate moves the focus, or the bar would record its own field as the place to
    // return to.
    oldResponder_ = platform::Responder::FirstResponder(window());
    hadResponder_ = true;
    PlxMap* map = MapView();
    Hypertext* document = map ? map->GetHypertext() : nullptr;
    // Without a map or a document the list is emptied, so searches from elsewhere don't linger in
    // the field.
    SearchField().SetRecentSearches(document ? HypertextSearch(document).RecentSearches()
                                             : std::vector<std::string>());
    UpdateUserAttributeButton();
    SetHeight(kShownHeight);
    Activate();
    return true;
}

void FindBarView::UpdateUserAttributeButton() {
    // The attribute menu is built on its own (building starts it afresh), then follows the
    // heading item.
    SMenu attributes;
    if (PlxMap* map = MapView(); map && map->GetHypertext())
        AttributeInfo(map->GetHypertext()).BuildAttributeMenu(attributes, "User");
    SMenu& menu = userAttributeButton_->Model();
    menu.Clear();
    menu.Add(platform::Localized("User Attributes"));
    // Only the titles are copied into the pop-up. With attributes A and B the model holds the
    // heading, A and B, and index 0 selects the heading again.
    for (int i = 0; i < attributes.GetCount(); ++i) menu.Add(attributes.GetString(i));
    userAttributeButton_->Rebuild();
    userAttributeButton_->setCurrentIndex(0);
}

void FindBarView::UpdateRecentSearches() {
    PlxMap* map = MapView();
    SearchField().SetRecentSearches(map ? map->Commands().RecentSearches()
                                        : std::vector<std::string>());
}

void FindBarView::SetSearchText(std::string const& text) { SearchField().SetText(text); }

void FindBarView::Activate() {
    if (controller_) controller_->Activate();
}

// Safe to follow with further calls: Activate and Find check for the missing controller and do
// nothing, while the field itself stays, being a child of the bar.
void FindBarView::Closing() {
    popovers_.clear();
    controller_.reset();
}

std::vector<FindViewController*> FindBarView::Popovers() const {
    std::vector<FindViewController*> up;
    for (auto const& each : popovers_) up.push_back(each.get());
    return up;
}

void FindBarView::Find() {
    platform::AssertMainThread();
    if (!controller_) return;
    // Popovers that have closed are done with (a torn-off window keeps its own controller); the
    // ones still up stay independent of this one.
    std::erase_if(popovers_, [](std::unique_ptr<FindViewController> const& each) {
        return !each->GetPopover()->IsShown();
    });
    PlxMap* map = MapView();
    // The field's recent searches are stored in the document before the popover opens, because the
    // new controller fills its own list while preparing.
    if (Hypertext* document = map ? map->GetHypertext() : nullptr)
        HypertextSearch(document).RecentSearches(SearchField().RecentSearches());
    auto popover = std::make_unique<FindViewController>();
    popover->Options(CreateOptions(), *this);
    // Kept even when the search found nothing and no popover came up; the next Find then removes
    // it as not shown.
    popovers_.push_back(std::move(popover));
}

std::unique_ptr<PlxFindOptions> FindBarView::CreateOptions() const {
    auto options = std::make_unique<PlxFindOptions>();
    options->findName = findNameButton_->isChecked();
    options->findText = findTextButton_->isChecked();
    // The options take a snapshot: changing the toggles or the text afterwards affects the next
    // search, not a popover already open.
    options->findString = SearchField().Text();
    options->caseSensitive = false;
    options->mapView = PlxMapLocatable::For(MapView());
    return options;
}

void FindBarView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    FillFindGradient(*this, PColor::Gray(4), PColor::Gray(2));
}

}  // namespace plx
