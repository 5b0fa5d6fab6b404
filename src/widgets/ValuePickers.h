#pragma once

// What the buttons of a value cell open, handed by whoever makes the cell's table (a window's map
// services, a text window, Get Info) to each cell it makes: the date popover of a date cell's
// calendar button and the file chooser of a file cell's browse command. Two tables in one process
// may open different ones. Either may be empty: then a calendar button opens nothing, and a file
// is chosen in Qt's file dialog.
//
// Main thread only.

#include <functional>
#include <string>

namespace plx {

class STime;
class ValueCellView;

struct ValuePickers {
    // Opens the date popover for the cell on the date.
    std::function<void(ValueCellView& cell, STime const& start)> date;
    // Asks the user for a file; "" when cancelled.
    std::function<std::string(ValueCellView& cell)> file;
};

}  // namespace plx
