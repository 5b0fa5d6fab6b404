/*
 * Builds the HTML for lists of links to the notes around a note in the outline. The constructor
 * settles four frame pieces; each list then walks the outline, skips notes that CanBeExported
 * refuses, and joins prefix, framed items and suffix. The ancestor list takes its pieces through
 * the virtual Prefix family and leaves codes in them unexpanded, while the sibling and child lists
 * go through Expanded. Eval decides separately whether a list applies, and ExportValue does not
 * call it.
 */
#include "export/MarkupList.h"

#include <vector>

#include "export/ExportTemplate.h"
#include "foundation/HTMLEscape.h"
#include "model/Link.h"
#include "model/Node.h"

namespace plx {
namespace {

// The attribute that "default" stands for, by piece.
char const* const kPieceAttributes[] = {"HTMLListStart", "HTMLListItemStart", "HTMLListItemEnd",
                                        "HTMLListEnd"};

}  // namespace

MarkupList::MarkupList(std::string name, std::string argumentText, std::string prefix,
                       std::string itemPrefix, std::string itemSuffix, std::string suffix)
    : MarkupExportElement(std::move(name), std::move(argumentText)),
      pieces_{std::move(prefix), std::move(itemPrefix), std::move(itemSuffix), std::move(suffix)} {
    ParseArgument();
    // Arguments overwrite the starting pieces from the front: two arguments replace the prefix and
    // item prefix and leave the item suffix and suffix alone. A fifth argument is ignored.
    for (int i = 0; i < 4 && i < Arguments().size(); ++i)
        pieces_[i] = TrimQuotes(Arguments().at(i));
}

std::string MarkupList::Prefix(Node const* note) const { return Text(Piece::kPrefix, note); }

std::string MarkupList::ItemPrefix(Node const* note) const {
    return Text(Piece::kItemPrefix, note);
}

std::string MarkupList::ItemSuffix(Node const* note) const {
    return Text(Piece::kItemSuffix, note);
}

std::string MarkupList::Suffix(Node const* note) const { return Text(Piece::kSuffix, note); }

// An argument that spells out the word picks the note's setting too. Without a note there is no
// setting to read, and Text then returns the word itself.
bool MarkupList::IsNotesOwn(Piece piece, Node const* note) const {
    return note && pieces_[static_cast<size_t>(piece)] == kDefault;
}

// Piece indexes both pieces_ and kPieceAttributes, so the enum, the constructor's initialiser and
// the table must keep one order: kItemSuffix is 2 and reads HTMLListItemEnd.
std::string MarkupList::Text(Piece piece, Node const* note) const {
    if (IsNotesOwn(piece, note))
        return note->GetString(kPieceAttributes[static_cast<size_t>(piece)]);
    return pieces_[static_cast<size_t>(piece)];
}

std::string MarkupList::Expanded(Piece piece, Node const* note, Node const* target,
                                 ExportTemplate const* exportTemplate) const {
    std::string const text = Text(piece, note);
    // The string from Text no longer shows where it came from, so the origin is asked for again to
    // choose the expansion. The piece belongs to note; only its codes see target.
    if (IsNotesOwn(piece, note)) return ExpandNoteData(text, target, exportTemplate);
    return EvaluateArgument(text, target, exportTemplate);
}

// Builds only the opening tag, so the caller adds the link's text and the closing tag. A null link
// still gets its address.
std::string MarkupList::ExportLink(Link const* link, std::string const& url) const {
    std::string tag = "<a href=\"" + HTMLEscape::AttributeValue(url) + '"';
    if (!link) return tag + '>';
    // The class attribute ends in a blank and the title attribute begins with one: a link with
    // both has two blanks between them, as pages have always been written.
    if (std::string const cssClass = link->GetCSSClass(); !cssClass.empty())
        tag += " class=\"" + HTMLEscape::AttributeValue(cssClass) + "\" ";
    if (std::string const title = link->Title(); !title.empty())
        tag += " title=\"" + HTMLEscape::AttributeValue(title) + '"';
    if (std::string const target = link->Target(); !target.empty())
        tag += " target=\"" + HTMLEscape::AttributeValue(target) + '"';
    return tag + '>';
}

std::string MarkupList::ItemLink(Node const* other, Node const* note,
                                 ExportTemplate const* exportTemplate) const {
    return "<a href=\"" + HTMLEscape::AttributeValue(URLFor(other, note, exportTemplate)) + "\">" +
           EntityFilter(other->Name(), note, exportTemplate) + "</a>";
}

MarkupAncestors::MarkupAncestors(std::string name, std::string argumentText)
    : MarkupList(std::move(name), std::move(argumentText), kDefault, kDefault, kDefault,
                 kDefault) {}

bool MarkupAncestors::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!note || (exportTemplate && !exportTemplate->HasChildLinks())) return false;
    // Asks for at least one ancestor below the root. With A under the root and B under A, this is
    // true for B and false for A.
    Node const* original = note->GetOriginal();
    return original && !original->IsRoot() && original->Father() && !original->Father()->IsRoot();
}

std::string MarkupAncestors::ExportValue(Node const* note,
                                         ExportTemplate const* exportTemplate) const {
    if (!note) return {};
    std::vector<Node const*> ancestors;
    // The climb meets the nearest ancestor first, so the list is written in reverse: for C under B
    // under A under the root it collects B, A and writes A, B.
    for (Node const* each = note->Father(); each && !each->IsRoot(); each = each->Father())
        ancestors.push_back(each);
    std::string result = Prefix(note);
    for (auto each = ancestors.rbegin(); each != ancestors.rend(); ++each) {
        if (!CanBeExported(*each)) continue;
        result += ItemPrefix(note) + ItemLink(*each, note, exportTemplate) + ItemSuffix(note);
    }
    return result + Suffix(note);
}

MarkupSiblings::MarkupSiblings(std::string name, std::string argumentText)
    : MarkupList(std::move(name), std::move(argumentText), kDefault, kDefault, kDefault,
                 kDefault) {}

bool MarkupSiblings::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!note || (exportTemplate && !exportTemplate->HasChildLinks())) return false;
    Node const* original = note->GetOriginal();
    Node const* parent = original ? original->Father() : nullptr;
    if (!parent || original->IsRoot() || !parent->Son()) return false;
    int children = 0;
    for (Node const* each = parent->Son(); each; each = each->Brother()) ++children;
    // The parent has at least one child here, so anything but one means two or more. Children
    // count whether or not they can be exported.
    return children != 1;
}

std::string MarkupSiblings::ExportValue(Node const* note,
                                        ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate || !note->Father()) return {};
    // Originals are compared instead of the nodes themselves, so a child that shares the note's
    // original is also written as a bare name.
    Node const* const self = note->GetOriginal();
    std::string result = Expanded(Piece::kPrefix, note, note, exportTemplate);
    for (Node const* each = note->Father()->Son(); each; each = each->Brother()) {
        if (!CanBeExported(each)) continue;
        result += Expanded(Piece::kItemPrefix, note, each, exportTemplate);
        if (each->GetOriginal() != self) {
            result += ItemLink(each, note, exportTemplate);
        } else {
            result += EntityFilter(each->Name(), note, exportTemplate);
        }
        result += Expanded(Piece::kItemSuffix, note, each, exportTemplate);
    }
    return result + Expanded(Piece::kSuffix, note, note, exportTemplate);
}

MarkupChildLinks::MarkupChildLinks(std::string name, std::string argumentText)
    : MarkupList(std::move(name), std::move(argumentText), kDefault, kDefault, kDefault,
                 kDefault) {}

bool MarkupChildLinks::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!note || (exportTemplate && !exportTemplate->HasChildLinks())) return false;
    for (Node const* each = note->Son(); each; each = each->Brother())
        if (CanBeExported(each)) return true;
    return false;
}

std::string MarkupChildLinks::ExportValue(Node const* note,
                                          ExportTemplate const* exportTemplate) const {
    // HasChildren does not ask about exportability: if no child can be exported, prefix and suffix
    // are still written around nothing, though Eval is false.
    if (!note || !exportTemplate || !note->HasChildren() || !exportTemplate->HasChildLinks())
        return {};
    std::string result = Expanded(Piece::kPrefix, note, note, exportTemplate);
    for (Node const* each = note->Son(); each; each = each->Brother()) {
        if (!CanBeExported(each)) continue;
        result += Expanded(Piece::kItemPrefix, note, note, exportTemplate) +
                  ItemLink(each, note, exportTemplate) +
                  Expanded(Piece::kItemSuffix, note, note, exportTemplate);
    }
    return result + Expanded(Piece::kSuffix, note, note, exportTemplate);
}

}  // namespace plx
