#pragma once

// The table of built-in attributes that every new document starts with. The rows live in one data
// file, src/attributes/BuiltinAttributes.txt, which the build compiles into the program; this class
// reads it into plain rows, in the order in which the declarations are made, for the code that
// builds a document's attribute registry. The file's header comment describes its columns.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ChangeFacet.h"

namespace plx {

// Which kind of declaration a row makes.
enum class BuiltinRowClass {
    Category,              // a category: not editable; under the root when its category is empty
    Basic,                 // BasicAttribute
    Preference,            // PreferenceAttribute; its kind is BuiltinAttributeRow::preferenceKind
    Name,                  // NameAttribute
    Text,                  // TextAttribute
    Prototype,             // PrototypeAttribute
    Parent,                // ParentAttribute
    Shadow,                // ShadowAttribute
    RenamedAndDeprecated,  // an old name forwarding to BuiltinAttributeRow::replacement
    Computed,              // a computed attribute of the class BuiltinAttributeRow::computedClass
};

// How a row gives its default.
enum class BuiltinDefaultKind {
    None,        // none given: the declaration keeps the default its class makes
    Text,        // defaultText, to be turned into a value of the row's type
    Integer,     // defaultInteger
    Unsigned,    // defaultUnsigned
    Double,      // defaultDouble
    Boolean,     // defaultBoolean
    Never,       // the never date
    Color,       // defaultColor: red, green, blue on the 16-bit scale
    Preference,  // read from the document's preferences by preferenceKind
};

struct BuiltinAttributeRow {
    std::string name;
    std::string category;   // the declaration it is made under; empty for the registry's root
    std::string operation;  // the category whose operation makes it; empty for the top-level rows
    int type = 0;           // attribute type code; may lie outside the named codes (100)
    bool editable = false;
    BuiltinRowClass rowClass = BuiltinRowClass::Basic;
    std::string computedClass;  // Computed only
    std::string replacement;    // RenamedAndDeprecated only: the name it reads and writes
    int preferenceKind = 0;     // Preference only
    bool invisible = false;     // not shown in the attribute editor
    bool cannotInherit = false;
    ChangeFacet facets = kNoChange;  // the file writes the set as a sum of change-flag bits

    BuiltinDefaultKind defaultKind = BuiltinDefaultKind::None;
    std::string defaultText;
    int defaultInteger = 0;
    unsigned defaultUnsigned = 0;
    double defaultDouble = 0.0;
    bool defaultBoolean = false;
    std::array<std::uint16_t, 3> defaultColor{};

    int line = 0;  // line of the table text, for messages

    bool IsCategory() const { return rowClass == BuiltinRowClass::Category; }
};

class BuiltinAttributeTable {
public:
    // Reads table text into rows, in order. Answers false at the first malformed line, with a
    // message naming the line and the fault; the rows are then left empty.
    static bool Parse(std::string_view text, std::vector<BuiltinAttributeRow>* rows,
                      std::string* message);

    // The rows of the table compiled into the program, read once on first use (safe from any
    // thread). The tests keep the compiled text well-formed; were it not, this would be empty.
    static const std::vector<BuiltinAttributeRow>& Rows();

    // The compiled table text itself.
    static std::string_view Text();
};

}  // namespace plx
