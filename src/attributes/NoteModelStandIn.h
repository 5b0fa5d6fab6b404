#pragma once

// STAND-IN for the parts of the note model that values use, until model/ provides them: the sort
// transformer (model/Transformer.h will REPLACE the class below) and the document's colour names
// (HypertextFacade::TranslateColor will REPLACE TranslateColorName). Node and Hypertext are only
// named here.

#include <functional>
#include <string>

#include "drawing/PColor.h"

namespace plx {

class Node;
class Hypertext;

// The sort-key form of a text. This stand-in changes nothing; subclasses may.
class Transformer {
public:
    virtual ~Transformer();
    virtual std::string operator()(std::string const& text) const;
};

class NoteModelStandIn {
public:
    using ColorTranslator = std::function<PColor(Hypertext*, std::string const&)>;
    // The colour a document's colour table gives a name; black until a translator is installed.
    static PColor TranslateColorName(Hypertext* document, std::string const& name);
    // An empty function uninstalls. Not synchronised: install before values are exported.
    static void InstallColorTranslator(ColorTranslator translator);
};

}  // namespace plx
