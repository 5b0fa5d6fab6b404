#include "document/QelvoColorReader.h"

#include <set>
#include <string>

#include "attributes/BuiltinAttributeTable.h"
#include "document/Colorful.h"
#include "document/Colors.h"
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
    static std::set<std::string, std::less<>> const allowed = [] {
        std::set<std::string, std::less<>> names;
        for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows()) {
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
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool QelvoColorReader::Finish() {
    XMLItem const* root = GetRoot();
    if (!root) return false;
    if (!document_ && !colors_) return false;
    Colors* table = document_ ? document_->GetColorTable() : colors_;
    if (!table) return true;
    Prefs* preferences = document_ ? document_->GetPreferences() : nullptr;
    for (XMLItem const* child : root->Children()) {
        if (child->Is("color"))
            table->Add(child);
        else
            DoPreferences(child, preferences);
    }
    if (document_) table->Updated(document_->AsHypertext());
    return true;
}

void QelvoColorReader::DoPreferences(XMLItem const* item, Prefs* preferences) {
    if (!item || !preferences) return;
    std::string const content = Parser::Trim(item->UnicodeText());
    std::string const& kind = item->Kind();
    auto apply = [&](Setting setting) {
        ApplyPreference(preferences, setting, content, item->TextAsInt());
    };
    if (kind == "mapfont")
        apply(Setting::MapFont);
    else if (kind == "textfont")
        apply(Setting::TextFont);
    else if (kind == "mapfontsize")
        apply(Setting::MapFontSize);
    else if (kind == "textsize")
        apply(Setting::TextSize);
    else if (kind == "paragraphspacing")
        apply(Setting::ParagraphSpacing);
    else if (kind == "mapbackgroundcolor")
        apply(Setting::MapBackgroundColor);
    else if (kind == "mapbackgroundcolor2")
        apply(Setting::MapBackgroundColor2);
    else if (kind == "mapbackgroundpattern")
        apply(Setting::MapBackgroundPattern);
    else if (kind == "mapbackgroundfill")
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
    if (NamesAFile(attribute) && !IsPlainFileName(value)) {
        platform::Log::Write("Colour scheme names a file outside its folder for \"" + attribute +
                             "\"");
        return;
    }
    document_->SetDefaultValue(attribute, value);
}

void QelvoColorReader::ApplyPreference(Prefs*, Setting, std::string const&, int32_t) {}

}  // namespace plx
