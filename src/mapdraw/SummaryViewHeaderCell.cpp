/*
 * Sets up a frameless line edit under a fixed object name, and posts the edit notification
 * carrying whatever pointer the caller supplies.
 */
#include "mapdraw/SummaryViewHeaderCell.h"

#include "platform/core/NotificationCenter.h"

namespace plx {

SummaryViewHeaderCell::SummaryViewHeaderCell(QWidget* parent) : QLineEdit(parent) {
    setObjectName(kIdentifier);
    setFrame(false);
}

void SummaryViewHeaderCell::Edited(void const* object) {
    platform::NotificationCenter::Default().Post(
        platform::Notification{kSummaryHeaderEditedNotification, object, {}});
}

}  // namespace plx
