/*
 * Turns single settings into XML elements and back. Writing runs through WriteXML, which frames
 * whatever the kind's PutValue appends; reading runs through FromXML, which deals with empty text,
 * and then the kind's FromText, which stores into the field the item points to. Template items
 * also share one lookup, which has to be installed before a template note can be found.
 */
#include "document/PreferenceItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "foundation/SFile.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

// The static is built on the first call, so a lookup can be installed at any point of startup. It
// is returned by reference so that the setter can replace it for all template items.
PreferenceTemplateItem::TemplateNoteLookup& TemplateLookup() {
    static PreferenceTemplateItem::TemplateNoteLookup lookup;
    return lookup;
}

// The value after the blank the writer puts first. A hand-written element may lack it: its
// text is then the value whole.
std::string_view AfterWriterBlank(std::string_view text) {
    // Drops one blank and no more: the value " a" is written as "  a" and reads back as " a".
    return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

// A channel from a number read as a double: cut toward zero and kept within 16 bits.
unsigned Channel(double value) {
    if (!(value > 0)) return 0;  // negative and not-a-number
    // Capped before the conversion, because converting a double too large for unsigned is
    // undefined. 70000 gives 65535, and 12.7 gives 12.
    if (value >= 65535) return 65535;
    return unsigned(value);
}

}  // namespace

std::string PreferenceItem::ToXML() const {
    XMLWriter writer;
    WriteXML(writer);
    return writer.Result();
}

void PreferenceItem::WriteXML(XMLWriter& writer) const {
    writer.Open(name_);
    writer.EndTag(true);
    std::string value(1, ' ');
    PutValue(value);
    writer.Put(value);
    writer.Close(name_);
}

void PreferenceItem::FromXML(std::string_view text) {
    // A lone blank is not empty text. That is how an empty string, written as " ", still replaces
    // the field's old value.
    if (!text.empty()) FromText(text);
}

std::string PreferenceItem::Encode(std::string_view text) {
    return XMLWriter::ToXML(text, /*keepDoubleQuotes=*/true);
}

// Keeps the low byte, so "257" stores 1.
void PreferenceBooleanItem::FromText(std::string_view text) {
    *field_ = uint8_t(uint32_t(XMLItem::ReadInt(text)) & 0xFF);
}

void PreferenceBooleanItem::PutValue(std::string& out) const {
    out += number_text::FormatUnsigned(*field_);
}

void PreferencePColorItem::FromText(std::string_view text) {
    unsigned channels[3] = {0, 0, 0};
    for (unsigned& channel : channels) {
        size_t used = 0;
        double value = number_text::ParseDoublePrefix(text, &used);
        if (used == 0) break;  // a missing number counts as 0, and so do the ones after it
        channel = Channel(value);
        // The next number is parsed from where this one ended. "70000 -5 12.7" gives 65535, 0 and
        // 12; "7" gives 7, 0 and 0.
        text.remove_prefix(used);
    }
    *field_ = PColor(channels[0], channels[1], channels[2]);
}

void PreferencePColorItem::PutValue(std::string& out) const {
    out += number_text::FormatUnsigned(field_->Red());
    out += ' ';
    out += number_text::FormatUnsigned(field_->Green());
    out += ' ';
    out += number_text::FormatUnsigned(field_->Blue());
}

void PreferenceStringItem::FromText(std::string_view text) {
    field_->assign(AfterWriterBlank(text));
}

void PreferenceStringItem::PutValue(std::string& out) const { out += Encode(*field_); }

void PreferenceSliderItem::FromText(std::string_view text) {
    // Read at 32 bits and clamped before narrowing: "40000" becomes 32767, where a bare cast would
    // give -25536.
    int32_t value = XMLItem::ReadInt(text);
    *field_ = int16_t(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                          std::numeric_limits<int16_t>::max()));
}

void PreferenceSliderItem::PutValue(std::string& out) const {
    out += number_text::FormatInt(*field_);
}

void PreferenceFloatSliderItem::FromText(std::string_view text) {
    *field_ = number_text::ParseDoublePrefix(text);
}

void PreferenceFloatSliderItem::PutValue(std::string& out) const {
    out += number_text::FormatDouble(*field_);
}

void PreferenceTemplateItem::SetTemplateNoteLookup(TemplateNoteLookup lookup) {
    TemplateLookup() = std::move(lookup);
}

bool PreferenceTemplateItem::TemplateNoteExists(Hypertext* document,
                                                const std::string& name) const {
    // Calling an empty std::function throws, so the lookup is tested first.
    if (!document || !TemplateLookup()) return false;
    return TemplateLookup()(document, name);
}

void PreferenceTemplateItem::ChooseTemplate(const std::string& name) {
    // Asked for the note's sake only: a name without a note may still name a template file.
    (void)TemplateNoteExists(GetHypertext(), name);
    *field_ = name;
}

bool PreferenceTextTemplateItem::HasExternalTemplates() const {
    return !GetHypertext() || !field_->empty();
}

bool PreferenceFolderItem::NamesFolder(const SFile& folder) {
    return folder.IsValid() && !folder.UnixPath().empty();
}

void PreferenceFolderItem::FromXML(std::string_view text) {
    if (text.empty())
        *field_ = NotAFile();
    else
        FromText(text);
}

void PreferenceFolderItem::FromText(std::string_view text) {
    // An element holding just the writer's blank leaves an empty path and so reads as no folder,
    // like empty text in FromXML.
    std::string_view path = AfterWriterBlank(text);
    *field_ = path.empty() ? NotAFile() : SFile(std::string(path));
}

void PreferenceFolderItem::PutValue(std::string& out) const {
    out += Encode(NamesFolder(*field_) ? field_->UnixPath() : std::string("~/Desktop"));
}

}  // namespace plx
