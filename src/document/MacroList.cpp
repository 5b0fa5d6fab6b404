/*
 * Keeps named texts in a sorted map that is filled from a "macros" element or by single calls, and
 * writes them back in name order. Lookups copy the text out under the lock, so a caller expands
 * its copy while the list changes. The element overload of Add stores through the two-string one,
 * which does the locking.
 */
#include "document/MacroList.h"

#include <algorithm>

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "foundation/Parser.h"
#include "platform/core/MainQueue.h"

namespace plx {

MacroList::MacroList(Hypertext* document) : HypertextFacade(document) {}

MacroList::~MacroList() = default;

std::string MacroList::Get(std::string const& name) const {
    // Only this lookup cleans the name: a quoted "greet" with blanks around it finds greet, while
    // Add, erase and operator[] use the name as given.
    std::string const key = Parser::TrimQuotes(Parser::Trim(name));
    platform::MutexLock lock(mutex_);
    auto found = macros_.find(key);
    return found == macros_.end() ? std::string() : found->second;
}

void MacroList::Add(std::string const& name, std::string const& text) {
    platform::MutexLock lock(mutex_);
    macros_[name] = text;
}

void MacroList::Add(XMLItem const* element) {
    if (!element) return;
    for (XMLItem const* child : element->Children()) {
        // The parser has turned every line end into a line feed; macros keep carriage returns.
        std::string text = child->Text();
        std::replace(text.begin(), text.end(), '\n', '\r');
        // The lock is taken anew for each child, so a reader may see some macros added and others
        // not yet; of two children with one name, the later text stays.
        Add(child->Get("name"), text);
    }
}

void MacroList::erase(std::string const& name) {
    platform::MutexLock lock(mutex_);
    macros_.erase(name);
}

std::string& MacroList::operator[](std::string const& name) {
    platform::AssertMainThread();
    platform::MutexLock lock(mutex_);
    // The lock covers the lookup and insertion only, not later use of the reference, which stays
    // valid until that name is erased.
    return macros_[name];
}

MacroList::const_iterator MacroList::begin() const {
    platform::AssertMainThread();
    return macros_.begin();
}

MacroList::const_iterator MacroList::end() const {
    platform::AssertMainThread();
    return macros_.end();
}

std::vector<std::string> MacroList::Names() const {
    platform::MutexLock lock(mutex_);
    std::vector<std::string> names;
    names.reserve(macros_.size());
    for (auto const& entry : macros_) names.push_back(entry.first);
    return names;
}

size_t MacroList::size() const {
    platform::MutexLock lock(mutex_);
    return macros_.size();
}

void MacroList::ToXML(XMLWriter& writer) const {
    // Held to the end, so the element shows the list at one moment.
    platform::MutexLock lock(mutex_);
    writer.Open("macros");
    writer.EndTag(false);
    for (auto const& [name, text] : macros_) {
        writer.Open("macro");
        writer.Put("name", name);
        writer.EndTag(true);
        writer.OutputStream() << XMLWriter::ToXML(text);
        writer.Close("macro");
    }
    writer.Close("macros");
}

}  // namespace plx
