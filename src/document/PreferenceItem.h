#pragma once

// Preference items: one per key of a preferences object, each holding the key and a pointer to
// the field that carries the value. The item list is the only thing that knows the keys' names;
// it turns the settings into the elements of a "preferences" element and back.
//
// An element is "<Key >", one blank, the value's text and "</Key>" with a line feed. Reading
// takes the element's text (entities decoded) and drops the blank the writer put first; a
// hand-written element without it keeps its first character. Every kind reads back whole what it
// wrote: there is no cut at the first line or at a length, and numbers never depend on the process
// locale. An element with empty text changes nothing (except a folder, which becomes no folder).
//
// Items never own the fields they point to; both belong to the same preferences object, so an
// item never outlives its field. Use on one thread at a time, as the preferences object is.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graphics/PColor.h"

namespace plx {

class Hypertext;
class SFile;
class XMLWriter;

class PreferenceItem {
public:
    explicit PreferenceItem(std::string name) : name_(std::move(name)) {}
    PreferenceItem(const PreferenceItem&) = delete;
    PreferenceItem& operator=(const PreferenceItem&) = delete;
    virtual ~PreferenceItem() = default;

    // The key; compared exactly.
    const std::string& Name() const { return name_; }
    // Takes the value from a non-empty element text; nothing in the base.
    virtual void FromText(std::string_view) {}
    // The item's element as text, or "" for kinds that write none.
    std::string ToXML() const;
    // The same written into a document's writer; nothing for kinds that write none.
    virtual void WriteXML(XMLWriter& writer) const;
    // Appends the value's text as it is written inside the element.
    virtual void PutValue(std::string&) const {}
    // Takes the value from an element's text; an empty text changes nothing.
    virtual void FromXML(std::string_view text);
    virtual void ForHypertext(Hypertext* document) { document_ = document; }
    Hypertext* GetHypertext() const { return document_; }

    // Text for element content: "&", "<" and ">" become entities; what XML cannot hold is
    // repaired so that the file stays readable (a carriage return as a reference, other control
    // characters but tab and line feed dropped, bad UTF-8 as U+FFFD).
    static std::string Encode(std::string_view text);

private:
    std::string name_;
    Hypertext* document_ = nullptr;
};

// An unsigned 8-bit flag, written "0" or "1"; reads the low byte of a decimal number.
class PreferenceBooleanItem : public PreferenceItem {
public:
    PreferenceBooleanItem(uint8_t* field, std::string name)
        : PreferenceItem(std::move(name)), field_(field) {}
    void FromText(std::string_view text) override;
    void PutValue(std::string& out) const override;

private:
    uint8_t* field_;
};

// Red, green and blue 16-bit channels in decimal, separated by blanks; opacity is not kept.
class PreferencePColorItem : public PreferenceItem {
public:
    PreferencePColorItem(PColor* field, std::string name)
        : PreferenceItem(std::move(name)), field_(field) {}
    void FromText(std::string_view text) override;
    void PutValue(std::string& out) const override;

private:
    PColor* field_;
};

// A text, written escaped; read as the whole element text without the writer's blank.
class PreferenceStringItem : public PreferenceItem {
public:
    PreferenceStringItem(std::string* field, std::string name)
        : PreferenceItem(std::move(name)), field_(field) {}
    void FromText(std::string_view text) override;
    void PutValue(std::string& out) const override;

protected:
    std::string* field_;
};

// A font name.
class PreferenceFontItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
};

// A text edited in a one-line field. Stored and read whole like any string: a limit on what the
// field accepts belongs to the field.
class PreferenceEditStringItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
};

// A password or token. Kept out of every file the item list writes (it lives in the user's
// secrets store instead); an element that older files carry is still read.
class PreferenceSecretItem : public PreferenceEditStringItem {
public:
    using PreferenceEditStringItem::PreferenceEditStringItem;
    void WriteXML(XMLWriter&) const override {}
};

// A signed 16-bit number; larger and smaller texts saturate, a text that is no number reads 0.
class PreferenceSliderItem : public PreferenceItem {
public:
    PreferenceSliderItem(int16_t* field, std::string name)
        : PreferenceItem(std::move(name)), field_(field) {}
    void FromText(std::string_view text) override;
    void PutValue(std::string& out) const override;

private:
    int16_t* field_;
};

// A choice number, stored as the slider.
class PreferencePopupItem : public PreferenceSliderItem {
public:
    using PreferenceSliderItem::PreferenceSliderItem;
};

// A double, written in its shortest exact form ("1.5"), so it reads back the same number.
class PreferenceFloatSliderItem : public PreferenceItem {
public:
    PreferenceFloatSliderItem(double* field, std::string name)
        : PreferenceItem(std::move(name)), field_(field) {}
    void FromText(std::string_view text) override;
    void PutValue(std::string& out) const override;

private:
    double* field_;
};

// The path or name of the HTML export template.
class PreferenceTemplateItem : public PreferenceStringItem {
public:
    using PreferenceStringItem::PreferenceStringItem;
    // Asks whether a document holds a template note of a name; installed by the note model.
    using TemplateNoteLookup = std::function<bool(Hypertext* document, const std::string& name)>;
    static void SetTemplateNoteLookup(TemplateNoteLookup lookup);

    // False without a document; otherwise what the installed lookup answers (false without one).
    virtual bool TemplateNoteExists(Hypertext* document, const std::string& name) const;
    // Stores the name whatever the answer of TemplateNoteExists.
    virtual void ChooseTemplate(const std::string& name);
    // The attribute that names the template in notes.
    virtual std::string GetAttribute() const { return "HTMLExportTemplate"; }
    virtual bool HasExternalTemplates() const { return false; }
};

// The text export template.
class PreferenceTextTemplateItem : public PreferenceTemplateItem {
public:
    using PreferenceTemplateItem::PreferenceTemplateItem;
    std::string GetAttribute() const override { return "TextExportTemplate"; }
    // True without a document; with one, whether the bound text template path is not empty.
    bool HasExternalTemplates() const override;
};

// A folder reference, written as its Unix path. No folder (a reference that is not valid, or one
// without a path) is written as "~/Desktop"; an empty element reads as no folder.
class PreferenceFolderItem : public PreferenceItem {
public:
    PreferenceFolderItem(SFile* folder, std::string name)
        : PreferenceItem(std::move(name)), field_(folder) {}
    void FromXML(std::string_view text) override;
    void FromText(std::string_view text) override;
    void PutValue(std::string& out) const override;

    // Whether the reference names a folder at all.
    static bool NamesFolder(const SFile& folder);

private:
    SFile* field_;
};

// A key with no value; writes no element and ignores what it reads.
class PreferenceButtonItem : public PreferenceItem {
public:
    using PreferenceItem::PreferenceItem;
    void WriteXML(XMLWriter&) const override {}
};

}  // namespace plx
