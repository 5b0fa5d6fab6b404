/*
 * Puts the export of other notes into the export of the current one. One code walks the outline
 * below a note; the others first choose notes, by designator or at random, and then export them or
 * link to one. The including codes keep a fixed order: ask AlreadyIncluded, record the note with
 * Including, then load its template and export it, so that a note reached again deeper down finds
 * its count already raised.
 */
#include "export/MarkupInclude.h"

#include <memory>
#include <optional>
#include <sstream>

#include "document/XMLItem.h"
#include "export/ExportElement.h"
#include "export/ExportTemplate.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "foundation/ThreadRandom.h"
#include "model/DocumentTrust.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/QuarnewellFacade.h"

namespace plx {
namespace {

// The template is dereferenced, so callers must rule out null first. For "Plan" and a template
// named "page" this gives "<^include(Plan,page):: circular include>".
std::string CircularInclude(std::string const& what, ExportTemplate const* exportTemplate) {
    return "<^include(" + what + "," + exportTemplate->GetName() + "):: circular include>";
}

// The visible notes that the ";"-separated designators (codes expanded first) name, in order,
// repeats kept; `except` is never taken.
ConstNodeVector Designated(MarkupExportElement const& code, std::string const& designators,
                           Node const* note, ExportTemplate const* exportTemplate,
                           Node const* except) {
    ConstNodeVector chosen;
    std::string const written = code.TrimQuotes(designators);
    std::string const expanded = code.EvaluateArgument(written, note, exportTemplate);
    // Designators that codes wrote hold what they read out of notes (see GetNodeNamed).
    std::optional<DocumentTrust::StNoteData> fromNote;
    // Declared outside the test so that it lives until the return and covers the lookups in the
    // loop, not just this line.
    if (ExportTemplate::IsTemplate(written)) fromNote.emplace();
    ArgList const pieces(expanded, ';');
    for (std::string const& piece : pieces) {
        Node const* found = code.GetNodeNamed(note, piece, exportTemplate, true);
        // A piece that names no note is passed over without a message. With B hidden, "A;B;A"
        // yields A twice.
        if (found && found != except && !found->IsHidden()) chosen.push_back(found);
    }
    return chosen;
}

}  // namespace

MarkupIncludeChildrenHere::MarkupIncludeChildrenHere(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    if (Arguments().empty()) return;
    templateDesignator_ = TrimQuotes(Arguments().at(0));
    if (Arguments().size() >= 2) limit_ = XMLItem::ReadInt(Arguments().at(1));
}

bool MarkupIncludeChildrenHere::Eval(Node const* note, ExportTemplate const*) const {
    // An alias answers for the note it stands for. Children that cannot be exported count here
    // too, so this can hold while ExportValue writes nothing.
    Node const* original = note ? note->GetOriginal() : nullptr;
    return original && original->HasChildren();
}

std::string MarkupIncludeChildrenHere::ExportValue(Node const* note,
                                                   ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate) return {};
    Node const* original = note->GetOriginal();
    if (!original || !original->HasChildren()) return {};
    std::unique_ptr<ExportTemplate> explicitTemplate;
    // A named template is loaded once and serves every note of the walk; without one, each note's
    // own template is loaded inside the loop.
    if (!templateDesignator_.empty())
        explicitTemplate = LoadExportTemplate(templateDesignator_, original, nullptr,
                                              exportTemplate);
    std::string result;
    int32_t included = 0;
    // The subclass reuses this loop by overriding Next alone. The descent test ends the walk when
    // outline order leaves the subtree.
    for (Node const* each = original->Son(); each && each->IsDescendedFrom(original);
         each = Next(each)) {
        // An alias is tested both as itself and as its original. The message is returned alone,
        // without the text gathered so far.
        if (AlreadyIncluded(each, exportTemplate) ||
            AlreadyIncluded(each->GetOriginal(), exportTemplate))
            return CircularInclude(each->Name(), exportTemplate);
        // Skipping moves on by Next, so notes below a skipped one are still visited. Skipped notes
        // do not use up the limit.
        if (!NodeExport(each).IsExportable() || !CanBeExported(each)) continue;
        // Recorded before the export below, which may come back to this note; recorded afterwards,
        // a cycle would never see its count rise.
        Including(each, exportTemplate);
        std::unique_ptr<ExportTemplate> own;
        // Borrowed from explicitTemplate or own; own must outlive the ExportValue call, so it is
        // declared in the loop body.
        ExportTemplate const* through = explicitTemplate.get();
        if (!through) {
            own = LoadExportTemplate(each, exportTemplate);
            through = own.get();
        }
        if (!through || !through->IsValid() || !through->GetRoot()) continue;
        result += through->GetRoot()->ExportValue(each, through);
        ++included;
        // With a limit of 2 and three children, the first not exportable, the second and third are
        // written and the loop stops at included == 2.
        if (limit_ != kNoLimit && included >= limit_) break;
    }
    return result;
}

Node const* MarkupIncludeChildrenHere::Next(Node const* note) const {
    return note ? note->Next() : nullptr;
}

Node const* MarkupIncludeJustChildrenHere::Next(Node const* note) const {
    return note ? note->Brother() : nullptr;
}

MarkupInclude::MarkupInclude(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    // With fewer than two arguments the whole argument text is the designator. Its quotes stay on
    // until Designated trims them, whereas the template's are trimmed here.
    if (Arguments().size() >= 2) {
        noteDesignator_ = Parser::Trim(Arguments().at(0));
        templateDesignator_ = TrimQuotes(Arguments().at(1));
    } else {
        noteDesignator_ = Parser::Trim(ArgumentText());
    }
}

std::string MarkupInclude::ExportValue(Node const* note,
                                       ExportTemplate const* exportTemplate) const {
    if (!note) return {};
    std::string result;
    // Both steps are virtual: MarkupRandomChild replaces the choice and keeps DoExport.
    for (Node const* chosen : ChosenNodes(note, exportTemplate))
        result += DoExport(chosen, note, exportTemplate);
    return result;
}

platform::AttributedString MarkupInclude::NSExportValue(Node const*,
                                                        ExportTemplate const*) const {
    return platform::AttributedString();
}

ConstNodeVector MarkupInclude::ChosenNodes(Node const* note,
                                           ExportTemplate const* exportTemplate) const {
    // Nothing is excepted, so a note may include itself until the inclusion limit stops it.
    return Designated(*this, noteDesignator_, note, exportTemplate, nullptr);
}

std::string MarkupInclude::DoExport(Node const* included, Node const*,
                                    ExportTemplate const* exportTemplate) const {
    if (!included || !exportTemplate || !CanBeExported(included)) return {};
    // The message shows the designators as written, not the note reached: for "A;B" it reads "A;B"
    // whichever of them hit the limit.
    if (AlreadyIncluded(included, exportTemplate))
        return CircularInclude(noteDesignator_, exportTemplate);
    Including(included, exportTemplate);
    std::unique_ptr<ExportTemplate> const through =
        LoadExportTemplate(templateDesignator_, included, nullptr, exportTemplate);
    // A missing template leaves a message in the page here, while the children codes silently skip
    // such a note.
    if (!through || !through->IsValid())
        return "^include(" + noteDesignator_ + "," + templateDesignator_ +
               ")::<template not found, or template includes itself>";
    std::ostringstream out;
    // The calling template's ExportingNode is handed on, not the note the code was evaluated for.
    through->Export(out, included, exportTemplate->ExportingNode(), nullptr);
    return out.str();
}

ConstNodeVector MarkupRandomChild::ChosenNodes(Node const* note, ExportTemplate const*) const {
    ConstNodeVector chosen;
    if (!note) return chosen;
    // The designator is looked up as it stands: no codes are expanded and ";" does not separate
    // names.
    Node const* named = NodeFinder(note).FindNodeNamed(NoteDesignator());
    if (!named) return chosen;
    Node const* child = named->Son();
    if (!child) {
        chosen.push_back(named);
        return chosen;
    }
    int count = 0;
    for (Node const* each = child; each; each = each->Brother()) ++count;
    // With 3 children a draw of 0 keeps the first and a draw of 2 reaches the third; the Brother
    // test keeps child from becoming null. Each call draws anew.
    for (int steps = ThreadRandom::Below(count); steps > 0 && child->Brother(); --steps)
        child = child->Brother();
    chosen.push_back(child);
    return chosen;
}

MarkupStretchtext::MarkupStretchtext(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    // With fewer than two arguments both fields stay empty, so the page gets nothing.
    if (Arguments().size() < 2) return;
    // Outer spaces go first, so that the quotes stand at the ends when TrimQuotes looks for them.
    stretchText_ = TrimQuotes(Parser::Trim(Arguments().at(0)));
    noteDesignators_ = TrimQuotes(Parser::Trim(Arguments().at(1)));
}

std::string MarkupStretchtext::ExportValue(Node const* note, ExportTemplate const*) const {
    return note ? stretchText_ : std::string();
}

platform::AttributedString MarkupStretchtext::NSExportValue(
    Node const* note, ExportTemplate const* exportTemplate) const {
    // The note itself does not count as chosen, so designators naming only it leave the text pane
    // empty, though the page still gets the text.
    if (!note || ChosenNodes(note, exportTemplate).empty()) return platform::AttributedString();
    platform::AttributedString text(stretchText_);
    // Starting at 1 tries the designators argument as a path too, before later ones. If no path
    // qualifies, the text is returned without a link.
    for (int i = 1; i < static_cast<int>(Arguments().size()); ++i) {
        std::string const path = TrimQuotes(Parser::Trim(Arguments().at(i)));
        Node const* found = NodeFacade(note).HTPath(path);
        if (!found || !QuarnewellFacade(found).MeetsRequirements()) continue;
        // The link's value is the path; following it in the text pane grows the text in place.
        text.SetLink(platform::TextRange{0, text.Length()}, path);
        break;
    }
    return text;
}

ConstNodeVector MarkupStretchtext::ChosenNodes(Node const* note,
                                               ExportTemplate const* exportTemplate) const {
    return Designated(*this, noteDesignators_, note, exportTemplate, note);
}

std::string MarkupStretchtext::DoExport(Node const*, Node const*, ExportTemplate const*) const {
    return {};
}

}  // namespace plx
