/*
 * Turns the table text into rows in one forward pass: the text is cut into lines, each line into
 * fields, and the fields are checked and stored in a row. A state carried from line to line holds
 * the names declared so far, so a row can refer only to what stands above it and the order of
 * lines matters. The helpers report failure by answering false, or an empty optional, and the
 * first fault ends the pass with no rows kept. The compiled text goes through this pass once, and
 * its rows are then shared by later callers.
 */
#include "attributes/BuiltinAttributeTable.h"

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "attributes/AttributeType.h"
#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

constexpr size_t kColumnCount = 8;
// The enumerators index a line's fields in file order. kDefault must stay last, because ParseRow
// treats the columns before it as the ones that may not be quoted.
enum Column { kName, kCategory, kType, kEdit, kClass, kFlags, kFacets, kDefault };

// The text is held without its quotes and with escapes resolved, so the flag is the only thing
// that still tells "-" in quotes (a text default) from a bare - (no default).
struct Field {
    std::string text;
    bool quoted = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Splits one line into blank-separated fields; a field that starts with a double quote runs to
// the closing quote, with \" and \\ standing for a quote and a backslash.
bool SplitFields(std::string_view line, std::vector<Field>* fields, std::string* fault) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Tested after the blanks are skipped, so blanks at the end of a line do not add an empty
        // field.
        if (i == line.size()) return true;
        Field field;
        if (line[i] == '"') {
            field.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // The length test comes first, so a backslash at the very end of the line is
                    // refused before the next byte is read.
                    if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
                        *fault = "unknown escape in quoted text (only \\\" and \\\\)";
                        return false;
                    }
                    // Consuming the escaped byte here keeps an escaped quote from reaching the
                    // closing test: "a\"b" gives the three bytes a"b.
                    c = line[i++];
                }
                field.text += c;
            }
            if (!closed) {
                *fault = "quoted text is not closed";
                return false;
            }
            // Without this test "a"b would pass as two fields and shift the columns after it.
            if (i < line.size() && !IsBlank(line[i])) {
                *fault = "quoted text must be followed by a blank";
                return false;
            }
        } else {
            size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == '"') {
                    *fault = "stray double quote in " + Quote(line.substr(start));
                    return false;
                }
                ++i;
            }
            field.text = std::string(line.substr(start, i - start));
        }
        // A pair of quotes with nothing between them arrives here as an empty field and still
        // counts as a column.
        fields->push_back(std::move(field));
    }
}

bool IsNameByte(char c) { return ascii::IsAlnum(c) || c == '_'; }

// A name that a declaration keeps unchanged: the registry turns every other byte into "_".
bool IsPlainName(std::string_view name) {
    // Refusing the empty name also refuses a class such as "computed:" with nothing after the
    // colon.
    if (name.empty()) return false;
    for (char c : name) {
        if (!IsNameByte(c)) return false;
    }
    return true;
}

std::optional<long long> IntInRange(std::string_view text, long long low, long long high) {
    // Only plain decimal digits with an optional minus: no blanks, no "+".
    if (text.empty()) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        // A minus counts only as the first byte and only with something after it, so "-" and "5-3"
        // both fail.
        if (!ascii::IsDigit(text[i]) && !(i == 0 && text[i] == '-' && text.size() > 1)) {
            return std::nullopt;
        }
    }
    std::optional<long long> value = number_text::ParseInt(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<int> ParseType(std::string_view text) {
    // The table writes the type codes 0 to 12 by their names.
    for (int code = 0; code <= AttributeType::kLastType; ++code) {
        if (text == AttributeType::NameOfType(code)) return code;
    }
    // A number is the fallback for codes without a name: 100 matches none of the names and is
    // taken as it stands.
    if (auto code = IntInRange(text, INT_MIN, INT_MAX)) return static_cast<int>(*code);
    return std::nullopt;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps its length to the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool ParseClass(std::string_view text, BuiltinAttributeRow* row, std::string* fault) {
    // The keys are views of string literals, which live as long as the program, so the static map
    // can hold them without copies.
    static const std::map<std::string_view, BuiltinRowClass> kPlain = {
        {"category", BuiltinRowClass::Category},
        {"BasicAttribute", BuiltinRowClass::Basic},
        {"PreferenceAttribute", BuiltinRowClass::Preference},
        {"NameAttribute", BuiltinRowClass::Name},
        {"TextAttribute", BuiltinRowClass::Text},
        {"PrototypeAttribute", BuiltinRowClass::Prototype},
        {"ParentAttribute", BuiltinRowClass::Parent},
        {"ShadowAttribute", BuiltinRowClass::Shadow},
    };
    constexpr std::string_view kRenamed = "RenamedAndDeprecatedAttribute:";
    constexpr std::string_view kComputed = "computed:";
    if (auto found = kPlain.find(text); found != kPlain.end()) {
        row->rowClass = found->second;
        return true;
    }
    if (StartsWith(text, kRenamed) && IsPlainName(text.substr(kRenamed.size()))) {
        row->rowClass = BuiltinRowClass::RenamedAndDeprecated;
        // Only the form of the name is checked here; ParseRow checks that it was declared earlier.
        row->replacement = std::string(text.substr(kRenamed.size()));
        return true;
    }
    if (StartsWith(text, kComputed) && IsPlainName(text.substr(kComputed.size()))) {
        row->rowClass = BuiltinRowClass::Computed;
        row->computedClass = std::string(text.substr(kComputed.size()));
        return true;
    }
    *fault = "unknown class " + Quote(text);
    return false;
}

bool ParseFlags(std::string_view text, BuiltinAttributeRow* row, std::string* fault) {
    if (text == "-") return true;
    size_t start = 0;
    // The test is <= so that a trailing comma is caught: after "invisible," start is 10, equal to
    // the size, and the empty flag found there is refused as unknown. After a last flag without a
    // comma, start is one past the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view flag = text.substr(start, end - start);
        bool* target = flag == "invisible"   ? &row->invisible
                       : flag == "noinherit" ? &row->cannotInherit
                                             : nullptr;
        if (!target) {
            *fault = "unknown flag " + Quote(flag) + " (invisible, noinherit, or - for none)";
            return false;
        }
        // The row's own flag doubles as the record of what was seen, so the row must come in with
        // both flags false.
        if (*target) {
            *fault = "flag " + Quote(flag) + " given twice";
            return false;
        }
        *target = true;
        start = end + 1;
    }
    return true;
}

bool ParseColor(std::string_view text, std::array<std::uint16_t, 3>* color) {
    for (size_t channel = 0; channel < 3; ++channel) {
        // The last channel takes all that remains. In "1,2,3,4" it is "3,4", which fails as a
        // number, so a fourth value is refused.
        size_t end = channel < 2 ? text.find(',') : text.size();
        if (end == std::string_view::npos) return false;
        auto value = IntInRange(text.substr(0, end), 0, 65535);
        if (!value) return false;
        (*color)[channel] = static_cast<std::uint16_t>(*value);
        // The view was passed by value, so shortening it leaves the caller's text alone. The first
        // two channels also step over their comma.
        text.remove_prefix(channel < 2 ? end + 1 : end);
    }
    return true;
}

bool ParseDefault(const Field& field, BuiltinAttributeRow* row, std::string* fault) {
    // Quoting is settled before the words below are compared, so "true" or "12" in quotes stays
    // text.
    if (field.quoted) {
        row->defaultKind = BuiltinDefaultKind::Text;
        row->defaultText = field.text;
        return true;
    }
    std::string_view text = field.text;
    constexpr std::string_view kUnsigned = "unsigned:";
    constexpr std::string_view kColor = "color:";
    constexpr std::string_view kPreference = "preference:";
    if (text == "-") {
        row->defaultKind = BuiltinDefaultKind::None;
    } else if (text == "true" || text == "false") {
        row->defaultKind = BuiltinDefaultKind::Boolean;
        row->defaultBoolean = text == "true";
    } else if (text == "never") {
        row->defaultKind = BuiltinDefaultKind::Never;
    } else if (StartsWith(text, kUnsigned)) {
        auto value = IntInRange(text.substr(kUnsigned.size()), 0, UINT_MAX);
        if (!value) {
            *fault = "bad unsigned default " + Quote(text);
            return false;
        }
        row->defaultKind = BuiltinDefaultKind::Unsigned;
        row->defaultUnsigned = static_cast<unsigned>(*value);
    } else if (StartsWith(text, kColor)) {
        if (!ParseColor(text.substr(kColor.size()), &row->defaultColor)) {
            *fault = "bad colour default " + Quote(text) + " (color:R,G,B, each 0 to 65535)";
            return false;
        }
        row->defaultKind = BuiltinDefaultKind::Color;
    } else if (StartsWith(text, kPreference)) {
        auto kind = IntInRange(text.substr(kPreference.size()), 1, INT_MAX);
        if (!kind) {
            *fault = "bad preference kind in " + Quote(text);
            return false;
        }
        row->defaultKind = BuiltinDefaultKind::Preference;
        row->preferenceKind = static_cast<int>(*kind);
    } else if (auto integer = IntInRange(text, INT_MIN, INT_MAX)) {
        row->defaultKind = BuiltinDefaultKind::Integer;
        row->defaultInteger = static_cast<int>(*integer);
    } else if (auto number = number_text::ParseDouble(text);
               number && std::isfinite(*number) && text.find('.') != std::string_view::npos) {
        // A double must be written with a point: 3 is an integer and 3.0 a double. A whole number
        // too large for int, such as 3000000000, is therefore refused rather than turned into a
        // double.
        row->defaultKind = BuiltinDefaultKind::Double;
        row->defaultDouble = *number;
    } else {
        *fault = "unknown default " + Quote(text);
        return false;
    }
    return true;
}

// Everything one line needs to be checked against: what the lines before it declared.
struct ReadState {
    // The two sets are kept apart because the category column is looked up only here and a
    // forwarded name only among the attributes; the test for duplicates searches both.
    std::set<std::string, std::less<>> categories;
    std::set<std::string, std::less<>> attributes;
    // The latest category that stands under another one, or empty when the latest category stands
    // directly under the root.
    std::string operation;
};

bool ParseRow(const std::vector<Field>& fields, ReadState* state, BuiltinAttributeRow* row,
              std::string* fault) {
    // Checked first, since everything below indexes the fields by column without a further test.
    if (fields.size() != kColumnCount) {
        *fault = "expected 8 columns (name category type edit class flags facets default), found " +
                 number_text::FormatInt(static_cast<long long>(fields.size()));
        return false;
    }
    for (size_t column = 0; column < kDefault; ++column) {
        if (fields[column].quoted) {
            *fault = "only the default may be quoted";
            return false;
        }
    }
    row->name = fields[kName].text;
    if (!IsPlainName(row->name)) {
        *fault = "name " + Quote(row->name) + " holds bytes other than ASCII letters, digits, _";
        return false;
    }
    if (state->categories.count(row->name) || state->attributes.count(row->name)) {
        *fault = "name " + Quote(row->name) + " is declared twice";
        return false;
    }
    // The class is read before the category, edit and default columns because their rules depend
    // on it.
    if (!ParseClass(fields[kClass].text, row, fault)) return false;

    const std::string& category = fields[kCategory].text;
    if (category != "-") {
        if (!state->categories.count(category)) {
            *fault = "category " + Quote(category) + " is not an earlier category line";
            return false;
        }
        row->category = category;
    } else if (!row->IsCategory()) {
        *fault = "only a category may stand directly under the root (-)";
        return false;
    }

    auto type = ParseType(fields[kType].text);
    if (!type) {
        *fault = "unknown type " + Quote(fields[kType].text);
        return false;
    }
    row->type = *type;

    if (fields[kEdit].text != "yes" && fields[kEdit].text != "no") {
        *fault = "editable must be yes or no, not " + Quote(fields[kEdit].text);
        return false;
    }
    row->editable = fields[kEdit].text == "yes";
    // Needs both the class and the edit column, so it can only be tested once both are in the row.
    if (row->IsCategory() && row->editable) {
        *fault = "a category is never editable";
        return false;
    }

    if (!ParseFlags(fields[kFlags].text, row, fault)) return false;

    auto facets = IntInRange(fields[kFacets].text, 0, LLONG_MAX);
    if (!facets) {
        *fault = "facets must be a whole number, not " + Quote(fields[kFacets].text);
        return false;
    }
    row->facets = ChangeFacet(*facets);

    if (!ParseDefault(fields[kDefault], row, fault)) return false;
    bool preferenceClass = row->rowClass == BuiltinRowClass::Preference;
    bool preferenceDefault = row->defaultKind == BuiltinDefaultKind::Preference;
    // The class and the default must agree in both directions, so a preference kind is present
    // exactly when the row's class will use it.
    if (preferenceClass != preferenceDefault) {
        *fault = preferenceClass ? "a PreferenceAttribute needs the default preference:N"
                                 : "only a PreferenceAttribute takes its default from preferences";
        return false;
    }
    // A row's own name is not yet in the set, so an old name cannot forward to itself; nor can it
    // forward to a category.
    if (row->rowClass == BuiltinRowClass::RenamedAndDeprecated &&
        !state->attributes.count(row->replacement)) {
        *fault = "old name " + Quote(row->name) + " forwards to " + Quote(row->replacement) +
                 ", which is not an earlier attribute";
        return false;
    }

    // Names are recorded only now that every check has passed, which makes them visible to the
    // lines below.
    if (row->IsCategory()) {
        state->categories.insert(row->name);
        state->operation = row->category.empty() ? std::string() : row->name;
    } else {
        state->attributes.insert(row->name);
    }
    // Copied after the update above, so a nested category belongs to its own operation. With A
    // under the root, then B under A, then an attribute x, the operations are empty, B and B. What
    // counts for x is its position after B, not the category it names.
    row->operation = state->operation;
    return true;
}

}  // namespace

bool BuiltinAttributeTable::Parse(std::string_view text, std::vector<BuiltinAttributeRow>* rows,
                                  std::string* message) {
    // Earlier contents of both outputs are discarded, so neither pointer may be null. An empty
    // text answers true with no rows.
    rows->clear();
    message->clear();
    ReadState state;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline has end equal to npos; the whole rest is then removed,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++lineNumber;
        // A carriage return is not a blank to SplitFields and would otherwise stick to the default
        // column.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view trimmed = ascii::TrimBlanks(line);
        // Only a # that comes first on its line starts a comment; further along it is part of a
        // field.
        if (trimmed.empty() || trimmed[0] == '#') continue;

        std::vector<Field> fields;
        // A fresh row for each line keeps flags and defaults of the line before from carrying
        // over, and gives ParseFlags the false flags it relies on.
        BuiltinAttributeRow row;
        row.line = lineNumber;
        std::string fault;
        if (!SplitFields(line, &fields, &fault) || !ParseRow(fields, &state, &row, &fault)) {
            rows->clear();
            *message = "line " + number_text::FormatInt(lineNumber) + ": " + fault;
            return false;
        }
        rows->push_back(std::move(row));
    }
    return true;
}

const std::vector<BuiltinAttributeRow>& BuiltinAttributeTable::Rows() {
    // The vector is const and never refilled, so references to its rows stay valid between calls.
    static const std::vector<BuiltinAttributeRow> rows = [] {
        std::vector<BuiltinAttributeRow> parsed;
        std::string message;
        Parse(Text(), &parsed, &message);
        return parsed;
    }();
    return rows;
}

}  // namespace plx
