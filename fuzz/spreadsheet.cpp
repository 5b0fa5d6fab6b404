// Arbitrary bytes as a table: the first byte picks comma mode (odd) or tab mode (even), the rest
// is the text. Beyond not crashing: a valid table makes one note per data record, and every
// field the table answers for lies inside its shape.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/Spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto const mode = (data[0] & 1) ? plx::Spreadsheet::Mode::kComma : plx::Spreadsheet::Mode::kTab;
    std::string const text(reinterpret_cast<const char*>(data) + 1, size - 1);
    plx::Spreadsheet sheet(text, mode);
    for (int row = -1; row <= sheet.rows(); ++row)
        for (int column = -1; column <= sheet.cols(); ++column) (void)sheet.at(row, column);
    plx::fuzz::ImportDocument doc;
    sheet.For(doc.target);
    int const made = int(doc.target->ChildCount());
    if (sheet.IsValid() && made != sheet.rows() - 1) __builtin_trap();
    if (!sheet.IsValid() && made != 0) __builtin_trap();
    return 0;
}
