// Arbitrary bytes read as a colour file into a bare colour table; the table written out must read
// back into a fresh table with the same entries. The bytes also go through the colour-name
// translation of the table that was read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/Colors.h"
#include "document/QelvoColorReader.h"
#include "document/XMLWriter.h"

namespace {

std::string Write(const plx::Colors& table) {
    plx::XMLWriter writer;
    writer.XMLHeader();
    table.ToXML(writer);
    return writer.Result();
}

void Check(const std::string& text) {
    plx::Colors table;
    plx::QelvoColorReader reader(&table);
    reader.Parse(text);
    (void)table.Get(text);
    (void)table.TranslateColor(text);
    (void)table.GetColorModifier(text);
    (void)table.ColorList();

    std::string written = Write(table);
    plx::Colors again;
    plx::QelvoColorReader rereader(&again);
    if (!rereader.Parse(written)) __builtin_trap();
    if (again.size() != table.size()) __builtin_trap();
    for (const auto& [name, record] : table) {
        if (!again.Has(name)) __builtin_trap();
        if (again.IsHidden(name) != table.IsHidden(name)) __builtin_trap();
        if (again.Get(name).AsString() != table.Get(name).AsString()) __builtin_trap();
    }
    if (Write(again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    // Inside a root most inputs are colour elements, which reaches far more of the reader.
    Check("<colors>" + text + "</colors>");
    return 0;
}
