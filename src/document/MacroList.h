#pragma once

// A document's named macros: short texts with numbered argument slots (see Macro) that export
// templates and actions expand. One list per document, made with it and held by it; saved as the
// "macros" element of the document file:
//
//   <macros >
//   <macro name="greet" >Hello, $1!</macro>
//   </macros>
//
// Names are ordered byte-wise and occur once. Texts keep their line breaks as carriage returns.
//
// Thread safety: the list is filled and changed on the main thread (reading a document, the
// inspector) while expansions may run on the agent queue. Get, Add, erase, Names, ToXML and
// Add(element) take the list's own lock, so an expansion sees a macro's text either before or
// after a change, never half of it. operator[], begin and end hand out references into the list:
// use them on the main thread only, and change texts through Add where expansions may run.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "model/HypertextFacade.h"
#include "platform/core/Mutex.h"

namespace plx {

class Hypertext;
class XMLItem;
class XMLWriter;

class MacroList : public HypertextFacade {
public:
    using Map = std::map<std::string, std::string>;
    using const_iterator = Map::const_iterator;

    // An empty list of the document, which owns the list and outlives it.
    explicit MacroList(Hypertext* document);
    MacroList(MacroList const&) = delete;
    MacroList& operator=(MacroList const&) = delete;
    ~MacroList() override;

    // The text stored under the name, after trimming blanks, line ends and one pair of quotes
    // from the name; the empty text when there is none.
    virtual std::string Get(std::string const& name) const;
    // Stores the text under the name exactly as given (no trimming), replacing any text there.
    void Add(std::string const& name, std::string const& text);
    // Adds one macro per child element of the "macros" element: the child's "name" attribute and
    // its character content, line feeds turned into carriage returns.
    void Add(XMLItem const* element);
    void erase(std::string const& name);
    // The text of the name; a missing name is added with the empty text. Main thread only.
    std::string& operator[](std::string const& name);

    std::vector<std::string> Names() const;
    size_t size() const;
    // Main thread only: the main thread is the list's only writer, so its reads need no lock.
    const_iterator begin() const PLX_NO_THREAD_SAFETY_ANALYSIS;
    const_iterator end() const PLX_NO_THREAD_SAFETY_ANALYSIS;

    // Writes the "macros" element, also when the list is empty.
    virtual void ToXML(XMLWriter& writer) const;

private:
    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "MacroList"};
    Map macros_ PLX_GUARDED_BY(mutex_);
};

}  // namespace plx
