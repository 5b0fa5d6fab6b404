/*
 * Turns the name and argument text of an export code into an element, and gives elements shared
 * ways to find notes, expand nested codes and filter text. Create looks the name up in kCodes; the
 * element's ExportValue may then call EvaluateArgument, which parses text holding carets into a
 * new tree and exports that, so evaluation is recursive. Two scoped guards travel down with it: a
 * per-thread depth count that ends the recursion, and DocumentTrust::StNoteData, which marks work
 * done on text read from notes. Most helpers accept a null note or template and return a plain
 * default.
 */
#include "export/MarkupExportElement.h"

#include <optional>
#include <sstream>

#include "action/MatchList.h"
#include "export/ExportElementParser.h"
#include "export/ExportTemplate.h"
#include "export/Exporter.h"
#include "export/HTMLEncoder.h"
#include "export/LiteralElement.h"
#include "export/MarkupCloud.h"
#include "export/MarkupDate.h"
#include "export/MarkupEncode.h"
#include "export/MarkupFilter.h"
#include "export/MarkupGroup.h"
#include "export/MarkupIf.h"
#include "export/MarkupInclude.h"
#include "export/MarkupLinkList.h"
#include "export/MarkupList.h"
#include "export/MarkupNodeRelative.h"
#include "export/MarkupPaths.h"
#include "export/MarkupPredicate.h"
#include "export/MarkupText.h"
#include "foundation/Parser.h"
#include "model/DocumentTrust.h"
#include "model/HTPath.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

// Argument evaluations running inside one another on this thread.
thread_local int evaluationNesting = 0;

// Scope guard for evaluationNesting: the destructor takes the count back on every way out,
// exceptions included. Copying is deleted because a copy would decrement without having
// incremented.
class StEvaluation {
public:
    StEvaluation() { ++evaluationNesting; }
    ~StEvaluation() { --evaluationNesting; }
    StEvaluation(StEvaluation const&) = delete;
    StEvaluation& operator=(StEvaluation const&) = delete;
};

using Factory = std::unique_ptr<ExportElement> (*)(std::string const& name,
                                                   std::string const& arguments);

// Each instantiation is an ordinary function with the Factory signature, which is what lets kCodes
// be a constexpr table of plain function pointers.
template <class Code>
std::unique_ptr<ExportElement> Make(std::string const& name, std::string const& arguments) {
    return std::make_unique<Code>(name, arguments);
}

struct KnownCode {
    char const* name;
    Factory make;
    // A URL shortcut: made as "url" with this argument text instead of the written one.
    char const* urlArgument = nullptr;
};

// Compared in order; the first match decides.
constexpr KnownCode kCodes[] = {
    {"title", &Make<MarkupTitle>},
    {"value", &Make<MarkupValue>},
    {"action", &Make<MarkupAction>},
    {"do", &Make<MarkupDo>},
    {"doctitle", &Make<MarkupDocumentTitle>},
    {"get", &Make<MarkupGetAttribute>},
    {"getfor", &Make<MarkupGetAttributeFrom>},
    {"version", &Make<MarkupVersion>},
    {"creator", &Make<MarkupCreator>},
    {"comment", &Make<MarkupComment>},
    {"today", &Make<MarkupToday>},
    {"created", &Make<MarkupCreated>},
    {"lastmodified", &Make<MarkupModified>},
    {"modified", &Make<MarkupModified>},
    {"days", &Make<MarkupDays>},
    {"encode", &Make<MarkupEncode>},
    {"urlencode", &Make<MarkupURLEncode>},
    {"idencode", &Make<MarkupIDEncode>},
    {"backslashencode", &Make<MarkupBackslashEncode>},
    {"opmlencode", &Make<MarkupOPMLEncode>},
    {"lowercase", &Make<MarkupFilterLowercase>},
    {"uppercase", &Make<MarkupFilterUppercase>},
    {"capitalize", &Make<MarkupFilterCapitalize>},
    {"firstword", &Make<MarkupFilterFirstWord>},
    {"lastword", &Make<MarkupFilterLastWord>},
    {"if", &Make<MarkupIf>},
    {"else", &Make<MarkupElse>},
    {"endif", &Make<MarkupEndif>},
    {"not", &Make<MarkupNot>},
    {"exists", &Make<MarkupExists>},
    {"equal", &Make<MarkupEqual>},
    {"isinside", &Make<MarkupIsInside>},
    {"isdescendedfrom", &Make<MarkupIsDescendedFrom>},
    {"contains", &Make<MarkupContains>},
    {"beginswith", &Make<MarkupBeginsWith>},
    {"endswith", &Make<MarkupEndsWith>},
    {"file", &Make<MarkupFileName>},
    {"path", &Make<MarkupPath>},
    {"directory", &Make<MarkupDirectory>},
    {"url", &Make<MarkupURL>},
    {"host", &Make<MarkupHost>},
    {"root", &Make<MarkupRoot>},
    {"setroot", &Make<MarkupSetRoot>},
    {"sectionnumber", &Make<MarkupSectionNumber>},
    {"linkto", &Make<MarkupLinkTo>},
    {"coverurl", &Make<MarkupURL>, "cover"},
    {"parenturl", &Make<MarkupURL>, "parent"},
    {"childurl", &Make<MarkupURL>, "child"},
    {"previoussibling", &Make<MarkupURL>, "prevsibling"},
    {"prevsibling", &Make<MarkupURL>, "prevsibling"},
    {"nextsibling", &Make<MarkupURL>, "nextsibling"},
    {"firstsibling", &Make<MarkupURL>, "firstSibling"},
    {"lastsibling", &Make<MarkupURL>, "lastSibling"},
    {"previousurl", &Make<MarkupURL>, "previous"},
    {"nexturl", &Make<MarkupURL>, "next"},
    {"descendents", &Make<MarkupIncludeChildrenHere>},
    {"descendants", &Make<MarkupIncludeChildrenHere>},
    {"justchildren", &Make<MarkupIncludeJustChildrenHere>},
    {"children", &Make<MarkupIncludeJustChildrenHere>},
    {"include", &Make<MarkupInclude>},
    {"randomchildof", &Make<MarkupRandomChild>},
    {"stretch", &Make<MarkupStretchtext>},
    {"ancestors", &Make<MarkupAncestors>},
    {"siblings", &Make<MarkupSiblings>},
    {"childlinks", &Make<MarkupChildLinks>},
    {"basiclinks", &Make<MarkupBasicLinks>},
    {"outboundlinks", &Make<MarkupBasicLinks>},
    {"inboundlinks", &Make<MarkupInboundLinks>},
    {"inboundtextlinks", &Make<MarkupInboundTextLinks>},
    {"outboundtextlinks", &Make<MarkupOutboundTextLinks>},
    {"inboundbasiclinks", &Make<MarkupInboundBasicLinks>},
    {"outboundbasiclinks", &Make<MarkupOutboundBasicLinks>},
    {"outboundweblinks", &Make<MarkupWebLinks>},
    {"text", &Make<MarkupText>},
    {"paragraphs", &Make<MarkupFirstParagraphs>},
    {"randomline", &Make<MarkupRandomLine>},
    {"indent", &Make<MarkupIndent>},
    {"notecloud", &Make<MarkupCloud>},
    {"cloud", &Make<MarkupCloud>},
    {"sectioncloud", &Make<MarkupCloudSection>},
    {"documentcloud", &Make<MarkupCloudDocument>},
    {"similarto", &Make<MarkupSimilar>},
    {"every", &Make<MarkupEvery>},
    {"any", &Make<MarkupAny>},
    {"count", &Make<MarkupCount>},
    {"sum", &Make<MarkupSum>},
    {"min", &Make<MarkupMin>},
    {"max", &Make<MarkupMax>},
    {"mean", &Make<MarkupMean>},
};

}  // namespace

MarkupExportElement::MarkupExportElement(std::string name)
    : name_(std::move(name)), arguments_(true) {}

MarkupExportElement::MarkupExportElement(std::string name, std::string argumentText)
    : name_(std::move(name)), argumentText_(std::move(argumentText)), arguments_(true) {
    // Commas are split here, before any code is expanded, so a comma that a code later produces
    // does not start a new argument.
    if (!argumentText_.empty()) arguments_.Set(argumentText_, ',');
}

// The comparison is case-sensitive and the table is all lower case, so "Title" would not match
// "title". The stream is not read.
std::unique_ptr<ExportElement> MarkupExportElement::Create(std::string const& name,
                                                           std::string const& argumentText,
                                                           std::istream&) {
    for (KnownCode const& code : kCodes) {
        if (name != code.name) continue;
        // The shortcut drops the written argument and passes on the name "url": "coverurl" with
        // any argument is built exactly as "url" with "cover".
        if (code.urlArgument) return code.make("url", code.urlArgument);
        return code.make(name, argumentText);
    }
    // Rebuilds an unknown code as text: "foo" with "a,b" gives "^ foo(a,b)". The space goes in
    // only before a letter, and empty parentheses are not restored because they look the same as
    // none.
    std::string text(1, '^');
    if (!name.empty() && ascii::IsAlpha(name[0])) text += ' ';
    text += name;
    if (!argumentText.empty()) text += "(" + argumentText + ")";
    return std::make_unique<LiteralElement>(text);
}

std::unique_ptr<ExportElement> MarkupExportElement::FromStream(std::istream& stream) {
    ExportElementParser parser(stream);
    return parser.CreateExportElement();
}

std::string MarkupExportElement::lowercase(std::string const& text) { return ascii::ToLower(text); }

// Children are cleared first, so a repeated call replaces them instead of appending. Blanks before
// the first child are dropped; "a^^b" becomes the literals "a", "^" and "b".
void MarkupExportElement::ParseArgument() {
    Children().clear();
    std::istringstream stream(argumentText_);
    constexpr int kEnd = std::char_traits<char>::eof();
    while (stream.peek() != kEnd && ExportElementParser::IsBlank(stream.peek())) stream.get();
    // Must stay in scope for the whole loop, since FromStream below may parse further arguments
    // while this one is still open.
    ExportElementParser::StNesting nesting;
    if (nesting.TooDeep()) {
        std::string rest;
        // With a null character as delimiter, getline takes the rest across line ends, so text
        // nested too deeply is kept as one literal with its carets.
        std::getline(stream, rest, '\0');
        if (!rest.empty()) Add(std::make_unique<LiteralElement>(rest));
        return;
    }
    while (stream.good() && stream.peek() != kEnd) {
        if (stream.peek() != '^') {
            // The literal reads its own text from the stream. The loop ends only because each pass
            // consumes something, so that constructor must always advance.
            Add(std::make_unique<LiteralElement>(stream));
            continue;
        }
        stream.get();
        while (stream.peek() != kEnd && ExportElementParser::IsBlank(stream.peek())) stream.get();
        // Blanks after the first caret are already skipped, so "^ ^" also gives a single literal
        // caret.
        if (stream.peek() == '^') {
            stream.get();
            Add(std::make_unique<LiteralElement>("^"));
            continue;
        }
        // Peeking at the end sets the stream's end flag, as after a trailing caret; the flags are
        // cleared so that the parser starts on a usable stream.
        stream.clear();
        Add(FromStream(stream));
    }
}

// Output goes through the virtual ExportValue, so a code that overrides only that method changes
// both this and NSExportValue.
int16_t MarkupExportElement::Export(std::ostream& out, Node const* note,
                                    ExportTemplate const* exportTemplate,
                                    AbstractHTMLView* view) const {
    return WriteValue(out, ExportValue(note, exportTemplate), view);
}

std::string MarkupExportElement::ExportValue(Node const*, ExportTemplate const*) const {
    return name_;
}

platform::AttributedString MarkupExportElement::NSExportValue(
    Node const* note, ExportTemplate const* exportTemplate) const {
    return platform::AttributedString(ExportValue(note, exportTemplate));
}

// Resolves a designator in fixed order: trim quotes, expand codes, reserved words, then path
// lookup. An empty result means the note itself. When the path finds nothing, strict gives null
// and otherwise the starting note comes back.
Node const* MarkupExportElement::GetNodeNamed(Node const* note, std::string const& designator,
                                              ExportTemplate const* exportTemplate,
                                              bool strict) const {
    if (!note) return nullptr;
    std::string const written = TrimQuotes(designator);
    std::string const name = EvaluateArgument(written, note, exportTemplate);
    if (name.empty()) return note;
    // Reserved words are tried before paths, so "current" hides a note of that name during a
    // template export. "source" and "destination" are reserved only while the template is
    // exporting a link; otherwise they are looked up as paths.
    if (exportTemplate) {
        if (name == "current") return GetCurrentNode(exportTemplate);
        if (Link const* link = exportTemplate->ForLink()) {
            if (name == "source") return link->SourceNode();
            if (name == "destination") return link->DestNode();
        }
    }
    MatchList matches = GetMatchList(exportTemplate);
    // A designator that codes wrote holds what they read out of notes: a path expression made
    // of it is note data.
    std::optional<DocumentTrust::StNoteData> fromNote;
    // Tests the written text, because the expanded name may no longer show that codes made it. The
    // guard starts after expansion and lasts through the lookup, so the designator's own codes are
    // not run under it.
    if (ExportTemplate::IsTemplate(written)) fromNote.emplace();
    if (Node const* found = HTExportPath(name).Get(note, matches)) return found;
    return strict ? nullptr : note;
}

Node const* MarkupExportElement::GetNodeNamed(Node const* note, Node const* container,
                                              std::string const& name,
                                              ExportTemplate const* exportTemplate,
                                              bool strict) const {
    std::string const evaluated = EvaluateArgument(name, note, nullptr);
    if (!container) return GetNodeNamed(note, evaluated, exportTemplate, strict);
    // Visits the container's descendants in outline order and stops at the first note outside it.
    // The first visible note whose name matches exactly wins, so duplicates further down are not
    // reached.
    for (Node const* each = container->Son(); each && each->IsDescendedFrom(container);
         each = each->Next()) {
        if (!each->IsHidden() && each->Name() == evaluated) return each;
    }
    if (strict) return nullptr;
    return GetNodeNamed(note, name, exportTemplate, !strict);
}

bool MarkupExportElement::CanBeExported(Node const* note) const {
    return note && NodeExport(note).CanBeExported();
}

// Counterpart of Including: both go to the template, so without one nothing is recorded and no
// note counts as included.
bool MarkupExportElement::AlreadyIncluded(Node const* note,
                                          ExportTemplate const* exportTemplate) const {
    return exportTemplate && exportTemplate->AlreadyIncluded(note);
}

Node const* MarkupExportElement::GetCurrentNode(ExportTemplate const* exportTemplate) const {
    return exportTemplate ? exportTemplate->Exporting() : nullptr;
}

// The note must be exportable and every ancestor below the root must allow its children. One
// ancestor with HTMLExportChildren off excludes its whole subtree; the root's own setting is not
// consulted.
bool MarkupExportElement::IsExported(Node const* note) const {
    if (!note || !CanBeExported(note)) return false;
    for (Node const* parent = note->Father(); parent && !parent->IsRoot();
         parent = parent->Father()) {
        if (!parent->GetBoolean("HTMLExportChildren")) return false;
    }
    return true;
}

// Passes over descendants that cannot be exported, but tries only one note beyond the subtree. If
// children a and b are not exportable and c follows them, the result is c when it can be exported,
// else null, even if a later note could be.
Node const* MarkupExportElement::Next(Node const* note) const {
    if (!note) return nullptr;
    for (Node const* each = note->Next(); each; each = each->Next()) {
        if (CanBeExported(each)) return each;
        if (!each->IsDescendedFrom(note)) return nullptr;
    }
    return nullptr;
}

Node const* MarkupExportElement::Previous(Node const* note) const {
    if (!note) return nullptr;
    for (Node const* each = note->Previous(); each; each = each->Previous()) {
        if (CanBeExported(each)) return each;
        if (!each->IsDescendedFrom(note)) return nullptr;
    }
    return nullptr;
}

// Unlike Next, this never descends or leaves the parent, and it passes over any number of siblings
// that cannot be exported.
Node const* MarkupExportElement::NextSibling(Node const* note) const {
    if (!note) return nullptr;
    for (Node const* each = note->Brother(); each; each = each->Brother()) {
        if (CanBeExported(each)) return each;
    }
    return nullptr;
}

Node const* MarkupExportElement::PrevSibling(Node const* note) const {
    if (!note) return nullptr;
    for (Node const* each = note->ElderBrother(); each; each = each->ElderBrother()) {
        if (CanBeExported(each)) return each;
    }
    return nullptr;
}

// No note counts as encoding on, just as no template does in UsingEntities.
bool MarkupExportElement::EncodeEntities(Node const* note) const {
    return !note || note->GetBoolean("HTMLEntities");
}

bool MarkupExportElement::UsingEntities(ExportTemplate const* exportTemplate) const {
    return !exportTemplate || exportTemplate->UseEntities();
}

// With HTMLEntities off the text comes back untouched, its codes unexpanded. Without a template it
// is filtered but not expanded.
std::string MarkupExportElement::EntityFilter(std::string const& text, Node const* note,
                                              ExportTemplate const* exportTemplate) const {
    if (!EncodeEntities(note)) return text;
    if (!exportTemplate)
        return HTMLEncoder::EntityFilter(text, HTMLEscape::Ampersands::kKeepEntities,
                                         HTMLEncoder::Markup::kInCodeOnly);
    // Expansion comes before filtering so that what the codes write is encoded too. Filtering
    // first would leave their output unencoded.
    std::string const evaluated = ExpandNoteData(text, note, exportTemplate);
    HTMLEncoder::Markup const markup = note && note->GetBoolean("HTMLQuoteHTML")
                                           ? HTMLEncoder::Markup::kQuoted
                                           : HTMLEncoder::Markup::kInCodeOnly;
    if (!exportTemplate->UseEntities()) return evaluated;
    return HTMLEncoder::EntityFilter(evaluated, HTMLEscape::Ampersands::kKeepEntities, markup);
}

SFile MarkupExportElement::ExportTemplateFor(Node const*) const { return NotAFile(); }

SFile MarkupExportElement::ExportTemplateFor(std::string const&, Node const*, Node const*,
                                             ExportTemplate const*) const {
    return NotAFile();
}

namespace {

// Gives null unless the note exists and is marked as a template, so callers must check the result.
// The new template shares the including one's exporter, if there is one.
std::unique_ptr<ExportTemplate> TemplateFromNote(Node const* templateNote,
                                                 ExportTemplate const* including) {
    if (!templateNote || !templateNote->IsTemplate()) return nullptr;
    return std::make_unique<ExportTemplate>(templateNote,
                                            including ? including->GetExporter() : nullptr,
                                            including);
}

}  // namespace

// An empty name selects the template set in the note itself. Otherwise the name is expanded and
// resolved as a path from the note; unlike a designator, it is not stripped of quotes here.
std::unique_ptr<ExportTemplate> MarkupExportElement::LoadExportTemplate(
    std::string const& name, Node const* note, Node const*,
    ExportTemplate const* exportTemplate) const {
    if (name.empty()) return LoadExportTemplate(note, exportTemplate);
    if (!note) return nullptr;
    std::string const path = EvaluateArgument(name, note, exportTemplate);
    // As for a designator that codes wrote.
    std::optional<DocumentTrust::StNoteData> fromNote;
    if (ExportTemplate::IsTemplate(name)) fromNote.emplace();
    return TemplateFromNote(HypertextFacade(note).HTPath(path), exportTemplate);
}

std::unique_ptr<ExportTemplate> MarkupExportElement::LoadExportTemplate(
    Node const* note, ExportTemplate const* exportTemplate) const {
    return TemplateFromNote(ExportTemplateInNote(note), exportTemplate);
}

// The attribute is used as a path exactly as stored; codes in it are not expanded.
Node const* MarkupExportElement::ExportTemplateInNote(Node const* note) const {
    if (!note) return nullptr;
    std::string const path = note->GetString("HTMLExportTemplate");
    if (path.empty()) return nullptr;
    return HypertextFacade(note).HTPath(path);
}

// Text without a caret returns early, which spares the parse. The outermost call sees a count of
// 0, so twenty evaluations can be open at once and the twenty-first returns its text with the
// carets. That ends a value whose code reads the same value again.
std::string MarkupExportElement::EvaluateArgument(std::string const& text, Node const* note,
                                                  ExportTemplate const* exportTemplate) const {
    if (text.find('^') == std::string::npos) return text;
    if (evaluationNesting >= kMaxEvaluationNesting) return text;
    // Held through both the parse and the export below, because either can lead back into this
    // method.
    StEvaluation nesting;
    std::unique_ptr<ExportElement> tree = FromString(text);
    if (!tree) return text;
    return tree->ExportValue(note, exportTemplate);
}

std::string MarkupExportElement::ExpandNoteData(std::string const& text, Node const* note,
                                                ExportTemplate const* exportTemplate) const {
    if (text.find('^') == std::string::npos) return text;
    // Must outlive the call below: the codes run inside it, and they are treated as note data only
    // while this guard exists.
    DocumentTrust::StNoteData const fromNote;
    return EvaluateArgument(text, note, exportTemplate);
}

void MarkupExportElement::Including(Node const* note, ExportTemplate const* exportTemplate) const {
    if (exportTemplate) exportTemplate->Including(note);
}

std::string MarkupExportElement::TrimQuotes(std::string const& text) const {
    return Parser::TrimQuotes(text);
}

// Without a template there is nothing to work out a URL from, so the result is empty.
std::string MarkupExportElement::URLFor(Node const* from, Node const* to,
                                        ExportTemplate const* exportTemplate) const {
    return exportTemplate ? exportTemplate->URLFor(from, to) : std::string();
}

}  // namespace plx
