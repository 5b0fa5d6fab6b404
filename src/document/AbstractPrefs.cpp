/*
 * Carries a list of settings to and from one XML element and saves that element as the global
 * preferences file. A read narrows from file to text to parsed element, where each child finds its
 * item by name and hands over its text; a write runs through the same list in order. Items work on
 * fields that belong to someone else, so a derived class must register its fields before the first
 * read or write and keep them alive while items use them.
 */
#include "document/AbstractPrefs.h"

#include <sys/stat.h>

#include "document/FileText.h"
#include "document/PreferenceItem.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "foundation/SFile.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

constexpr std::string_view kElement = "preferences";
// Shorter files cannot be a useful set of preferences; they are left unread.
constexpr int64_t kShortestFile = 100;

}  // namespace

AbstractPrefs::AbstractPrefs() = default;

// Defined here, where PreferenceItem is complete, because destroying the unique_ptrs needs the
// whole type. A derived object's own fields are already gone at this point, so an item's
// destructor must not touch the field it is bound to.
AbstractPrefs::~AbstractPrefs() { DeleteItems(); }

bool AbstractPrefs::FromFile(const SFile& file) {
    platform::AssertMainThread();
    // The result is dropped, so the true below does not mean that any setting was read;
    // FromXMLFile is the call that tells.
    FromXMLFile(file);
    DoFileLoaded(file);
    return true;
}

SFile AbstractPrefs::PreferencesFile() {
    return SFile::PreferenceFile("Plenthorn\u2122 Preferences");
}

bool AbstractPrefs::ToPreferencesFile() {
    platform::AssertMainThread();
    // The base HasChanged() answers false, so a class that does not override it never gets past
    // this test.
    if (!HasChanged()) return true;
    // Has to come before the text is made, so that whatever an override settles here is still
    // saved.
    PrepareToSave();
    const std::string text = ToXMLText();
    const SFile file = PreferencesFile();
    // Left untouched when nothing changed, so that its modification date stays.
    if (auto current = file.ReadData(); current && *current == text) {
        // A file that already matches counts as a success, so the reason of an earlier failure
        // must not linger.
        lastError_.clear();
        return true;
    }
    std::string error;
    // Written here rather than by SFile::Create, which keeps no reason for LastError.
    if (!file_text::WriteAtomically(file.NSPath(), text, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH,
                                    &error)) {
        lastError_ = error;
        platform::Log::Write(platform::Log::Level::Error, error);
        return false;
    }
    lastError_.clear();
    return true;
}

bool AbstractPrefs::FromPreferencesFile() { return FromFile(PreferencesFile()); }

void AbstractPrefs::ToXML(XMLWriter& writer) {
    platform::AssertMainThread();
    writer.Open(kElement);
    writer.EndTag(false);
    // Registration order is file order: moving an AddItem call changes the text, and the next save
    // then replaces the file even though no value changed.
    for (const auto& item : items_) item->WriteXML(writer);
    writer.Close(kElement);
}

std::string AbstractPrefs::ToXMLText() {
    XMLWriter writer;
    ToXML(writer);
    return writer.Result();
}

bool AbstractPrefs::FromXML(const std::string& text) {
    platform::AssertMainThread();
    XMLReader reader;
    // Both tests come before any item is touched, which is what keeps the settings whole on bad
    // input. True means only that the root was right, not that any child matched an item.
    if (!reader.Parse(text)) return false;
    const XMLItem* root = reader.GetRoot();
    if (!root || !root->Is(kElement)) return false;
    FromXML(*root);
    return true;
}

void AbstractPrefs::FromXML(const XMLItem& element) {
    platform::AssertMainThread();
    // Driven by the children, not the items: an item without a child keeps its present value.
    for (const XMLItem* child : element.Children())
        if (PreferenceItem* item = FindItemNamed(child->Kind())) item->FromXML(child->Text());
    Finish();
}

// Pointers obtained from FindItemNamed or Items dangle after this.
void AbstractPrefs::DeleteItems() { items_.clear(); }

bool AbstractPrefs::FromXMLFile(const SFile& file) {
    // A file of 99 bytes is refused and one of 100 is read.
    if (file.GetLength() < kShortestFile) return false;
    const std::string text = file.Read();
    if (text.empty()) return false;
    return FromXML(text);
}

// Names need to be unique within the list. With two items of one name, ToXML writes both, but
// reading gives both values to the first and the second never receives one.
PreferenceItem* AbstractPrefs::FindItemNamed(std::string_view name) const {
    for (const auto& item : items_)
        if (item->Name() == name) return item.get();
    return nullptr;
}

void AbstractPrefs::ItemsForHypertext(Hypertext* document) {
    for (const auto& item : items_) item->ForHypertext(document);
}

void AbstractPrefs::AddItem(uint8_t* flag, std::string name) {
    AddItem(std::make_unique<PreferenceBooleanItem>(flag, std::move(name)));
}

void AbstractPrefs::AddItem(PColor* colour, std::string name) {
    AddItem(std::make_unique<PreferencePColorItem>(colour, std::move(name)));
}

// Several kinds are bound to a std::string, so the pointer type cannot choose between them as it
// does for flags and colours; the method's name does.
void AbstractPrefs::AddFontItem(std::string* field, std::string name) {
    AddItem(std::make_unique<PreferenceFontItem>(field, std::move(name)));
}

void AbstractPrefs::AddStringItem(std::string* field, std::string name) {
    AddItem(std::make_unique<PreferenceStringItem>(field, std::move(name)));
}

void AbstractPrefs::AddEditStringItem(std::string* field, std::string name) {
    AddItem(std::make_unique<PreferenceEditStringItem>(field, std::move(name)));
}

void AbstractPrefs::AddSecretItem(std::string* field, std::string name) {
    AddItem(std::make_unique<PreferenceSecretItem>(field, std::move(name)));
}

void AbstractPrefs::AddTemplateItem(std::string* field, std::string name) {
    if (field) AddItem(std::make_unique<PreferenceTemplateItem>(field, std::move(name)));
}

void AbstractPrefs::AddTextTemplateItem(std::string* field, std::string name) {
    if (field) AddItem(std::make_unique<PreferenceTextTemplateItem>(field, std::move(name)));
}

void AbstractPrefs::AddButtonItem(std::string name) {
    AddItem(std::make_unique<PreferenceButtonItem>(std::move(name)));
}

void AbstractPrefs::AddSliderItem(int16_t* field, std::string name) {
    AddItem(std::make_unique<PreferenceSliderItem>(field, std::move(name)));
}

void AbstractPrefs::AddFloatSliderItem(double* field, std::string name) {
    AddItem(std::make_unique<PreferenceFloatSliderItem>(field, std::move(name)));
}

void AbstractPrefs::AddPopupItem(int16_t* field, std::string name) {
    AddItem(std::make_unique<PreferencePopupItem>(field, std::move(name)));
}

void AbstractPrefs::AddFolderItem(SFile* folder, std::string name) {
    if (folder) AddItem(std::make_unique<PreferenceFolderItem>(folder, std::move(name)));
}

// Every registration ends here. A null item is dropped, so the loops over the list can dereference
// without a test.
void AbstractPrefs::AddItem(std::unique_ptr<PreferenceItem> item) {
    if (item) items_.push_back(std::move(item));
}

}  // namespace plx
