#pragma once

// The base of a preferences object: an ordered list of preference items (one per key, bound to
// the object's own fields) and the two forms the settings take in files.
//
//   - The "preferences" element of every document file: "<preferences >", a line feed, one
//     element per item in registration order (see PreferenceItem), "</preferences>" and a line
//     feed. Reading looks each child up by its element name; unknown names are skipped, a key
//     named twice takes the later value, and Finish runs afterwards.
//   - The global preferences file, "Plenthorn™ Preferences" in the configuration folder
//     (SFile::PreferenceFile): that element alone, nothing before or after it.
//     Writing is skipped while HasChanged() is false or when the file already holds the same
//     text; otherwise the file is replaced atomically. A failed write leaves the old file whole,
//     answers false and logs the reason (LastError keeps it).
//
// Reading never throws and never loses what is held: a file that is missing, shorter than 100
// bytes, empty, not well-formed or not rooted in "preferences" leaves every setting as it was.
//
// Read from files and written on the main thread only, as documents are opened and closed there
// (asserted); there is no lock. Workers only read the settings.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/PColor.h"

namespace plx {

class Hypertext;
class PreferenceItem;
class SFile;
class XMLItem;
class XMLWriter;

class AbstractPrefs {
public:
    AbstractPrefs();
    AbstractPrefs(const AbstractPrefs&) = delete;
    AbstractPrefs& operator=(const AbstractPrefs&) = delete;
    virtual ~AbstractPrefs();

    // Reads a preferences file (FromXMLFile) and then DoFileLoaded whatever came of it; true.
    virtual bool FromFile(const SFile& file);
    // Writes the global preferences file; false (and the reason in LastError) when writing failed.
    virtual bool ToPreferencesFile();
    // FromFile of the global preferences file.
    virtual bool FromPreferencesFile();

    // Writes the "preferences" element with the given writer.
    virtual void ToXML(XMLWriter& writer);
    // The "preferences" element as text, as ToXML(writer) writes it with a fresh writer.
    std::string ToXMLText();
    // Reads a whole XML text rooted in "preferences"; false, with nothing changed, otherwise.
    virtual bool FromXML(const std::string& text);
    // Reads a parsed "preferences" element (its own name is not checked), then Finish.
    virtual void FromXML(const XMLItem& element);

    virtual bool IsGlobalPreferences() { return false; }
    virtual bool HasChanged() const { return false; }
    virtual void HasChanged(bool) {}

    // Destroys every item and empties the list.
    virtual void DeleteItems();
    // Called after a file was read, whatever came of it.
    virtual void DoFileLoaded(const SFile&) {}
    // Called after an element was read.
    virtual void Finish() {}
    // Called before the global file is written.
    virtual void PrepareToSave() {}
    // Reads a file's text into the settings; false when the file is shorter than 100 bytes,
    // empty, unreadable or not a "preferences" element.
    virtual bool FromXMLFile(const SFile& file);

    // The first item of exactly that name, or null.
    PreferenceItem* FindItemNamed(std::string_view name) const;
    const std::vector<std::unique_ptr<PreferenceItem>>& Items() const { return items_; }
    // Hands the document to every item.
    void ItemsForHypertext(Hypertext* document);

    // The global preferences file: "Plenthorn™ Preferences" in the configuration folder.
    static SFile PreferencesFile();
    // Why the last write of the global file failed; empty after a success.
    const std::string& LastError() const { return lastError_; }

protected:
    // Registration: each makes an item of one kind bound to the field and appends it. The
    // template, text template and folder kinds do nothing for a null field.
    void AddItem(uint8_t* flag, std::string name);
    void AddItem(PColor* colour, std::string name);
    void AddFontItem(std::string* field, std::string name);
    void AddStringItem(std::string* field, std::string name);
    void AddEditStringItem(std::string* field, std::string name);
    // A password or token: read from files that carry it, never written into them.
    void AddSecretItem(std::string* field, std::string name);
    void AddTemplateItem(std::string* field, std::string name);
    void AddTextTemplateItem(std::string* field, std::string name);
    void AddButtonItem(std::string name);
    void AddSliderItem(int16_t* field, std::string name);
    void AddFloatSliderItem(double* field, std::string name);
    void AddPopupItem(int16_t* field, std::string name);
    void AddFolderItem(SFile* folder, std::string name);
    // Appends an item the caller made; the list owns it from then on.
    void AddItem(std::unique_ptr<PreferenceItem> item);

private:
    std::vector<std::unique_ptr<PreferenceItem>> items_;
    std::string lastError_;
};

}  // namespace plx
