/*
 * Applies a parsed colour file to a document or to a bare colour table. Finish walks the root's
 * children once, in file order: colours go to the table, and other elements to DoPreferences,
 * which sets a preference or passes an attribute default on to SetDefault. Each constructor sets
 * one target pointer and leaves the other null, and the later steps test those pointers to decide
 * what can be filled.
 */
#include "document/QelvoColorReader.h"

#include <set>
#include <string>
#include <utility>

#include "attributes/BuiltinAttributeTable.h"
#include "document/Colorful.h"
#include "document/Colors.h"
#include "document/Prefs.h"
#include "document/XMLItem.h"
#include "foundation/Parser.h"
#include "platform/core/Log.h"

namespace plx {

namespace {

constexpr int kColorType = 1;
constexpr int kActionType = 7;
constexpr int kFontType = 11;

// Attributes whose values name files in a folder of their own.
bool NamesAFile(std::string_view attribute) {
    return attribute == "Badge" || attribute == "Fill" || attribute == "MapBackgroundFill";
}

}  // namespace

QelvoColorReader::QelvoColorReader(Colorful* document) : document_(document) {}

QelvoColorReader::QelvoColorReader(Colors* colors) : colors_(colors) {}

QelvoColorReader::~QelvoColorReader() = default;

bool QelvoColorReader::MaySetDefault(std::string_view attribute) {
    // Built from the built-in table on the first call and kept; std::less<> lets a string_view be
    // looked up without making a string.
    static std::set<std::string, std::less<>> const allowed = [] {
        std::set<std::string, std::less<>> names;
        for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows()) {
            // Tested before the category, so an action attribute stays out even when its row is in
            // Appearance.
            if (row.IsCategory() || row.type == kActionType) continue;
            if (row.type == kColorType || row.type == kFontType || row.category == "Appearance")
                names.insert(row.name);
        }
        return names;
    }();
    return allowed.count(attribute) > 0;
}

bool QelvoColorReader::IsPlainFileName(std::string_view name) {
    if (name == "." || name == "..") return false;
    // The explicit length 3 keeps the null byte in the set; without it the literal would end after
    // the backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool QelvoColorReader::Finish() {
    XMLItem const* root = GetRoot();
    if (!root) return false;
    if (!document_ && !colors_) return false;
    Colors* table = document_ ? document_->GetColorTable() : colors_;
    // A document without a colour table counts as success, but its preferences and defaults are
    // skipped too.
    if (!table) return true;
    Prefs* preferences = document_ ? document_->GetPreferences() : nullptr;
    for (XMLItem const* child : root->Children()) {
        if (child->Is("color"))
            table->Add(child);
        else
            DoPreferences(child, preferences);
    }
    // Called once after the loop, when the table holds the file's last colour.
    if (document_) table->Updated(document_->AsHypertext());
    return true;
}

void QelvoColorReader::DoPreferences(XMLItem const* item, Prefs* preferences) {
    // Null preferences, as with a bare colour table, stop the attribute defaults below as well.
    if (!item || !preferences) return;
    std::string const content = Parser::Trim(item->UnicodeText());
    std::string const& kind = item->Kind();
    using Apply = void (*)(Prefs&, std::string const& text, int32_t number);
    // Lambdas without captures convert to plain function pointers, so the table can be constexpr.
    // Each takes both forms of the content and uses one: a "textsize" of 14 calls SetTextSize(14).
    static constexpr std::pair<std::string_view, Apply> kSettings[] = {
        {"mapfont", [](Prefs& p, std::string const& text, int32_t) { p.fMapFont = text; }},
        {"textfont", [](Prefs& p, std::string const& text, int32_t) { p.fTextFont = text; }},
        {"mapfontsize", [](Prefs& p, std::string const&, int32_t n) { p.SetMapLabelSize(n); }},
        {"textsize", [](Prefs& p, std::string const&, int32_t n) { p.SetTextSize(n); }},
        {"paragraphspacing",
         [](Prefs& p, std::string const&, int32_t n) { p.SetParagraphSpacing(n); }},
        {"mapbackgroundcolor",
         [](Prefs& p, std::string const& text, int32_t) { p.SetMapBackgroundColor(text); }},
        {"mapbackgroundcolor2",
         [](Prefs& p, std::string const& text, int32_t) { p.SetMapBackgroundColor2(text); }},
        {"mapbackgroundpattern",
         [](Prefs& p, std::string const& text, int32_t) { p.fMapBackgroundPattern = text; }},
    };
    for (auto const& [name, apply] : kSettings) {
        if (kind == name) {
            apply(*preferences, content, item->TextAsInt());
            return;
        }
    }
    if (kind == "mapbackgroundfill")
        SetDefault("MapBackgroundFill", content);
    else if (kind == "default")
        SetDefault(item->Get("attribute"), content);
}

void QelvoColorReader::SetDefault(std::string const& attribute, std::string const& value) {
    if (!document_) return;
    // The map's background fill is looks too; a scheme sets it with its own element.
    if (attribute != "MapBackgroundFill" && !MaySetDefault(attribute)) {
        platform::Log::Write("Colour scheme may not set the default of \"" + attribute + "\"");
        return;
    }
    // A fill of "a/b" is logged and leaves the default as it was; an empty value passes and
    // becomes the default.
    if (NamesAFile(attribute) && !IsPlainFileName(value)) {
        platform::Log::Write("Colour scheme names a file outside its folder for \"" + attribute +
                             "\"");
        return;
    }
    document_->SetDefaultValue(attribute, value);
}

}  // namespace plx
