#pragma once

// The cell of the summary editor's heading column: a one-line field. A finished edit of a
// heading is announced as SummaryHeaderEditedNotification, which the open editor hears and
// answers by writing the table's texts to its note.
//
// Main thread only.

#include <QLineEdit>

namespace plx {

class SummaryViewHeaderCell : public QLineEdit {
public:
    // The cell's identifier in the editor's table.
    static constexpr char const* kIdentifier = "heading";
    // Posted when a heading cell was edited; its object is the cell (or what stands for it).
    static constexpr char const* kSummaryHeaderEditedNotification =
        "com.morlenby.plenthorn.summaryHeading";

    explicit SummaryViewHeaderCell(QWidget* parent = nullptr);

    // Announces a finished edit of a heading made through `object`.
    static void Edited(void const* object);
};

}  // namespace plx
