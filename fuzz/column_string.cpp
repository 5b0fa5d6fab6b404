// Links plx_gui
// Any text as an outline tab's column string: read, given a frame, edited by a run of swaps, adds,
// deletes, widths, attributes and formats chosen by the bytes after it, written and read again.
// Widths always stay within 0 to 10,000; where every name and format is free of separators,
// brackets, quotes and escapes, the string written reads back as the same columns (an empty
// format as "2"). Every format, as read and as edited, goes through the cells' number formatting,
// which asks for 0 to 20 decimals.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzBytes.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/ColumnSpec.h"
#include "views/outline/ColumnView.h"

namespace {

bool Plain(std::string const& text, bool emptyAllowed) {
    if (text.empty()) return emptyAllowed;
    if (text == plx::ColumnLayout::kNameEntry) return false;
    if (std::string_view(" \t\n\r\f\v").find(text.front()) != std::string_view::npos ||
        std::string_view(" \t\n\r\f\v").find(text.back()) != std::string_view::npos)
        return false;
    return text.find_first_of(";(){}[]\"'\\") == std::string::npos;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckWidths(plx::ColumnLayout const& layout) {
    for (int i = 0; i <= layout.Columns() + 1; ++i) {
        Check(layout.GetWidth(i) >= 0 && layout.GetWidth(i) <= plx::ColumnSpec::kMaxWidth);
        Check(layout.GetLeft(i) >= 0);
    }
    Check(layout.TotalWidth() >= 0);
}

void CheckFormats(plx::ColumnLayout const& layout) {
    for (int i = 1; i <= layout.Columns(); ++i) {
        std::string const format = layout.GetFormat(i);
        int const decimals = plx::ColumnView::DecimalsOf(format);
        Check(decimals >= 0 && decimals <= plx::ColumnView::kMaxDecimals);
        (void)plx::ColumnView::FormatNumeric(-1234.5678, format);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    // The column string runs up to the first zero byte; the bytes after it choose the edits.
    std::string_view const all(reinterpret_cast<char const*>(data), size);
    size_t const end = std::min(all.find('\0'), all.size());
    plx::ColumnLayout layout{std::string(all.substr(0, end))};
    plx::fuzz::FuzzBytes bytes(data + std::min(end + 1, size), size - std::min(end + 1, size));
    layout.SetFrame(plx::SRect(0, 0, bytes.Byte() * 8, 20));
    CheckWidths(layout);
    CheckFormats(layout);
    for (int step = 0; step < 32 && !bytes.Empty(); ++step) {
        int const a = bytes.Byte() % 8 - 1;
        int const b = bytes.Byte() % 8 - 1;
        switch (bytes.Byte() % 6) {
            case 0:
                layout.Swap(a, b);
                break;
            case 1:
                layout.AddColumn("Col" + std::to_string(b), a);
                break;
            case 2:
                layout.DeleteColumn(a);
                break;
            case 3:
                layout.SetWidth(a, b * 300'000'000 + b * 60);
                break;
            case 4:
                layout.SetAttribute(a, std::string(1, char('A' + b + 1)));
                break;
            default:
                layout.SetFormat(a, b < 0 ? "" : std::to_string(b));
                break;
        }
        CheckWidths(layout);
    }
    CheckFormats(layout);
    (void)layout.PickerString();
    std::string const written = layout.ColumnString();
    plx::ColumnLayout again(written);
    CheckWidths(again);
    bool plain = true;
    for (int i = 1; i <= layout.Columns(); ++i)
        plain = plain && Plain(layout.GetAttribute(i), true) && Plain(layout.GetFormat(i), true);
    if (!plain) return 0;
    int j = 1;
    for (int i = 1; i <= layout.Columns(); ++i) {
        if (layout.GetAttribute(i).empty()) continue;
        Check(again.GetAttribute(j) == layout.GetAttribute(i));
        Check(again.GetWidth(j) == layout.GetWidth(i));
        std::string const format = layout.GetFormat(i);
        Check(again.GetFormat(j) == (format.empty() ? "2" : format));
        ++j;
    }
    Check(again.Columns() == j - 1);
    Check(again.ColumnString() == plx::ColumnLayout(again.ColumnString()).ColumnString());
    return 0;
}
