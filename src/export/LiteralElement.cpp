/*
 * Holds a piece of template text that exports unchanged and can also serve as a condition. Export
 * writes what ExportValue returns, while Eval tries one reading of the text after another and lets
 * the first that fits decide.
 */
#include "export/LiteralElement.h"

#include <exception>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "attributes/AttributeInfo.h"
#include "export/ExportElementParser.h"
#include "model/HTPath.h"
#include "model/Node.h"
#include "platform/core/Ascii.h"

namespace plx {

LiteralElement::LiteralElement(std::string text) : text_(std::move(text)) {}

LiteralElement::LiteralElement(std::istream& stream) : text_(LiteralElementParser(stream).Token()) {}

bool LiteralElement::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    // Attributes come first, so a text that is both an attribute's name and a valid expression
    // gives the note's value.
    if (note && AttributeInfo(note).HasAttribute(text_)) return note->GetBoolean(text_);
    if (text_.empty()) return false;
    MatchList matches = GetMatchList(exportTemplate);
    if (HTPath::IsDesignator(text_))
        return note && HTExportPath(text_).Get(note, matches) != nullptr;
    if (note) {
        try {
            // A null parse, or an exception from parsing or from computing the value, leads on to
            // the plain text test, where any visible character makes the condition true. Without a
            // note, the expression is not tried at all.
            if (std::unique_ptr<AAValue> expression = Action::Parse(text_, true))
                return LogicalResult(expression->Value(const_cast<Node*>(note), matches)).IsTrue();
        } catch (std::exception const&) {
            // A text that does not parse is read as plain text below.
        }
    }
    for (char c : text_) {
        if (!ascii::IsSpace(c)) return true;
    }
    return false;
}

int16_t LiteralElement::Export(std::ostream& out, Node const* note,
                               ExportTemplate const* exportTemplate,
                               AbstractHTMLView* view) const {
    return WriteValue(out, ExportValue(note, exportTemplate), view);
}

std::string LiteralElement::ExportValue(Node const*, ExportTemplate const*) const { return text_; }

platform::AttributedString LiteralElement::NSExportValue(Node const*, ExportTemplate const*) const {
    return platform::AttributedString(text_);
}

}  // namespace plx
