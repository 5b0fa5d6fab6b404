/*
 * Builds a row of checkable buttons for choosing a view type and keeps their checked and enabled
 * states current. A button's row in the table is also its segment number, its id in the button
 * group and its ViewType value, so table and enum must keep the same order. Clicks go out through
 * the Chosen callback, while the type shown comes in through SelectSegment.
 */
#include "windows/ViewsControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

struct SegmentLine {
    char const* title;
    char const* command;
};

// In view-type order, titled as the View menu titles them.
constexpr SegmentLine kSegments[ViewsControl::kSegmentCount] = {
    {"Map", "becomeMap:"},           {"Outline", "becomeOutline:"},
    {"Chart", "becomeChart:"},       {"Attribute Browser", "becomeAttributeBrowser:"},
    {"Timeline", "becomeTimeline:"}, {"Treemap", "becomeTreemap:"},
};

}  // namespace

// Negative numbers give null as well, so the -1 that SelectedSegment returns for no choice can be
// passed in.
char const* ViewsControl::SegmentCommand(int segment) {
    return segment >= 0 && segment < kSegmentCount ? kSegments[segment].command : nullptr;
}

ViewsControl::ViewsControl(Chosen chosen, Built built, QWidget* parent)
    : QWidget(parent),
      group_(new QButtonGroup(this)),
      chosen_(std::move(chosen)),
      built_(std::move(built)) {
    platform::AssertMainThread();
    setObjectName(QString::fromLatin1(kIdentifier));
    setToolTip(tr("Views"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    group_->setExclusive(true);
    for (int segment = 0; segment < kSegmentCount; ++segment) {
        auto* button = new QToolButton(this);
        button->setText(tr(kSegments[segment].title));
        button->setCheckable(true);
        // The map keeps the keyboard: a click on a segment does not take it.
        button->setFocusPolicy(Qt::NoFocus);
        // The explicit id makes checkedId() and Segment() work in segment numbers; QButtonGroup
        // would otherwise assign negative ids.
        group_->addButton(button, segment);
        row->addWidget(button);
    }
    // idClicked follows clicks, not setChecked, so SelectSegment never calls chosen_ back.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        if (chosen_) chosen_(*this);
    });
    SelectSegment(static_cast<int>(ViewType::kNone));
}

void ViewsControl::SelectSegment(int index) {
    for (int segment = 0; segment < kSegmentCount; ++segment)
        Segment(segment)->setEnabled(built_ && built_(static_cast<ViewType>(segment)));
    // An exclusive group keeps one button checked: none is checked only with it off.
    group_->setExclusive(false);
    // Index 2 checks Chart alone; 6, view type none, matches no segment and clears them all.
    for (int segment = 0; segment < kSegmentCount; ++segment)
        Segment(segment)->setChecked(segment == index);
    group_->setExclusive(true);
}

int ViewsControl::SelectedSegment() const { return group_->checkedId(); }

QAbstractButton* ViewsControl::Segment(int index) const { return group_->button(index); }

}  // namespace plx
