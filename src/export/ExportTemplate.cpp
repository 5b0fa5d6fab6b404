/*
 * Parses template text into a tree of export elements and runs that tree over a note, either into
 * a stream or through memory into a file. Every constructor ends in Adopt, after parsing the text
 * or taking over a tree made before. While the tree runs, the template answers questions put to
 * it, passing those about files, URLs and link settings to the exporter, with a fixed answer when
 * there is none. Note text comes back through DoTextMarkup, which may expand it as a template of
 * its own. The state of the running export sits in mutable members, so a nested run has to put it
 * back.
 */
#include "export/ExportTemplate.h"

#include <algorithm>
#include <mutex>
#include <sstream>

#include "export/ExportElement.h"
#include "export/Exporter.h"
#include "export/HTMLEncoder.h"
#include "export/HTMLMarkup.h"
#include "model/DocumentTrust.h"
#include "model/Node.h"
#include "model/NodeText.h"

namespace plx {

// A null note is parsed as empty text and leaves the name empty.
ExportTemplate::ExportTemplate(Node const* templateNote, Exporter const* exporter,
                               ExportTemplate const* parent)
    : exporter_(exporter), parent_(parent) {
    std::string text;
    if (templateNote) {
        // The model lock covers only the reading of text and name; parsing works on the copy after
        // the lock is released.
        ModelHold hold(templateNote->Lock());
        text = NodeText(templateNote).GetText();
        name_ = templateNote->Name();
    }
    std::istringstream stream(text);
    ReadTemplate(stream);
    Adopt(parent);
}

ExportTemplate::ExportTemplate(std::string const& text, Exporter const* exporter,
                               ExportTemplate const* parent)
    : exporter_(exporter), parent_(parent) {
    std::istringstream stream(text);
    ReadTemplate(stream);
    Adopt(parent);
}

ExportTemplate::ExportTemplate(std::istream& stream, Exporter const* exporter,
                               ExportTemplate const* parent)
    : exporter_(exporter), parent_(parent) {
    ReadTemplate(stream);
    Adopt(parent);
}

ExportTemplate::ExportTemplate(std::shared_ptr<ExportElement> root, std::string name,
                               Exporter const* exporter, ExportTemplate const* parent)
    : root_(std::move(root)), exporter_(exporter), parent_(parent), name_(std::move(name)) {
    Adopt(parent);
}

ExportTemplate::~ExportTemplate() = default;

std::shared_ptr<ExportElement> ExportTemplate::Parse(std::string const& text) {
    std::istringstream stream(text);
    return ExportElement::FromStream(stream);
}

// An include's template starts with its parent's exporting note. valid_ becomes true even when
// parsing gave no root, which is why IsValid tests both.
void ExportTemplate::Adopt(ExportTemplate const* parent) {
    if (parent) exportingNote_ = parent->exportingNote_;
    valid_ = true;
}

ExportTemplate const* ExportTemplate::Top() const {
    ExportTemplate const* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

bool ExportTemplate::IsValid() const { return root_ && valid_; }

void ExportTemplate::Export(std::ostream& out, Node const* note, Node const* exportingNote,
                            AbstractHTMLView* view) const {
    // Clears this template's own map only. A template with a parent counts in Top(), so running an
    // include leaves the page's counts as they were.
    includeCounts_.clear();
    if (!root_) return;
    exportingNote_ = exportingNote;
    root_->Export(out, note, this, view);
    // Reset to null, not to the earlier value: whoever runs this in the middle of another export
    // of the same template must save and restore the note, as ExportAuxFile does.
    exportingNote_ = nullptr;
}

std::string ExportTemplate::EntityFilter(std::string const& text, bool keepAmpersands) const {
    if (!useEntities_) return text;
    return HTMLEncoder::EntityFilter(
        text,
        keepAmpersands ? HTMLEscape::Ampersands::kKeepAll : HTMLEscape::Ampersands::kKeepEntities,
        HTMLEncoder::Markup::kInCodeOnly);
}

std::string ExportTemplate::ExportAuxFile(Node const* note, std::string const& text) const {
    std::string const name = AuxFileName(note);
    SFile file;
    if (OpenFileFor(name, file) == 0) {
        // The auxiliary page is written in the middle of a page: the state of that page's export
        // goes on after it.
        std::map<Node const*, int32_t> const counts = includeCounts_;
        Node const* const exporting = exportingNote_;
        Node const* const textNote = textNote_;
        // The text travels through this member: the page is exported with a null note, and for a
        // null note DoTextMarkup and DoPlainTextMarkup return auxText_.
        auxText_ = text;
        Export(file, nullptr);
        auxText_.clear();
        includeCounts_ = counts;
        exportingNote_ = exporting;
        textNote_ = textNote;
    }
    return name;
}

// Negative lengths are passed to the HTML markup as 0. The markup is searched for codes after it
// is made, so a "^" anywhere in it sends the whole of it through ParseTemplate.
std::string ExportTemplate::DoTextMarkup(Node const* note, int32_t maxLength) const {
    if (!ExportingHTML()) return DoPlainTextMarkup(note, maxLength);
    if (!note) return auxText_;
    std::string const html =
        HTMLMarkup(note, exportingNote_, this, std::max(maxLength, 0)).ToString();
    return IsTemplate(html) ? ParseTemplate(html, note) : html;
}

// Looks without adding an entry. With the limit at 90, a note counted 89 times may still be
// included and one counted 90 times may not; the caller has to call Including for each include.
bool ExportTemplate::AlreadyIncluded(Node const* note) const {
    ExportTemplate const* top = Top();
    auto const found = top->includeCounts_.find(note);
    return found != top->includeCounts_.end() && found->second >= kIncludeLimit;
}

void ExportTemplate::Including(Node const* note) const { ++Top()->includeCounts_[note]; }

std::string ExportTemplate::URLFor(Node const* from, Node const* to) const {
    if (!exporter_) return {};
    if (exporter_->HasRootPath())
        return from ? exporter_->RootPath() + exporter_->FileNameFor(from) : exporter_->RootPath();
    std::string const host = exporter_->Host();
    if (!from) return host;
    if (!host.empty() && host != "http://") return host + exporter_->FileNameFor(from);
    return exporter_->RelativeURL(from, to);
}

std::string ExportTemplate::HostFor(Node const*) const {
    return exporter_ ? exporter_->Host() : std::string();
}

// Without an exporter these four answer true, as ExportingHTML does, so a template run alone
// writes HTML with its links.
bool ExportTemplate::HasChildLinks() const { return !exporter_ || exporter_->HasChildLinks(); }
bool ExportTemplate::HasTextLinks() const { return !exporter_ || exporter_->HasTextLinks(); }
bool ExportTemplate::HasLinkNames() const { return !exporter_ || exporter_->HasLinkNames(); }
bool ExportTemplate::HasBasicLinks() const { return !exporter_ || exporter_->HasBasicLinks(); }

std::string ExportTemplate::AuxFileName(Node const* note) const {
    return exporter_ ? exporter_->AuxFileName(note) : std::string();
}

std::string ExportTemplate::ImageFileName(Node const* note, int index) const {
    return exporter_ ? exporter_->ImageFileName(note, index) : std::string();
}

std::string ExportTemplate::ImageLocalFileName(Node const* note, int index) const {
    return exporter_ ? exporter_->ImageLocalFileName(note, index) : std::string();
}

std::string ExportTemplate::RootPath() const {
    return exporter_ ? exporter_->RootPath() : std::string();
}

void ExportTemplate::RootPath(std::string const& path) const {
    if (exporter_) exporter_->RootPath(path);
}

Node const* ExportTemplate::Exporting() const {
    return exporter_ ? exporter_->Exporting() : nullptr;
}

// Without an exporter the answer is -1, as for a refused name, so ExportAuxFile writes nothing.
int16_t ExportTemplate::OpenFileFor(std::string const& name, SFile& file) const {
    return exporter_ ? exporter_->OpenFileFor(name, file) : int16_t(-1);
}

std::string ExportTemplate::FileNameFor(Node const* note) const {
    return exporter_ ? exporter_->FileNameFor(note) : std::string();
}

std::string ExportTemplate::NameOfFile(Node const* note) const {
    return exporter_ ? exporter_->NameOfFile(note) : std::string();
}

SFile ExportTemplate::GetExportFolder() const {
    return exporter_ ? exporter_->GetExportFolder() : SFile(NotAFile());
}

int16_t ExportTemplate::ReadTemplate(std::istream& stream) {
    root_ = ExportElement::FromStream(stream);
    return 0;
}

// The page is built completely in memory before the file is touched. A failed write through the
// exporter is recorded by Exporter::WriteFile and does not show in the result; -1 comes only from
// the branch without an exporter.
int16_t ExportTemplate::Export(SFile& file, Node const* note) const {
    includeCounts_.clear();
    if (!root_) return 0;
    std::ostringstream out;
    Export(out, note, note, nullptr);
    // No delete before the write: the atomic write replaces the old file only when it succeeds.
    if (exporter_) {
        exporter_->WriteFile(file, out.str(), note);
    } else if (!file.Create(out.str())) {
        return -1;
    }
    return 0;
}

bool ExportTemplate::ExportingHTML() const { return !exporter_ || exporter_->UseHTML(); }

std::string ExportTemplate::DoPlainTextMarkup(Node const* note, int32_t maxLength) const {
    if (!note) return auxText_;
    std::string text;
    {
        ModelHold hold(note->Lock());
        text = NodeText(note).GetText();
    }
    // The limit counts bytes, and 0 or less means the whole text: 5 cuts "abcdefgh" to "abcde",
    // while 8 or more leaves it alone.
    if (maxLength > 0 && static_cast<size_t>(maxLength) < text.size())
        text.resize(static_cast<size_t>(maxLength));
    return text;
}

bool ExportTemplate::IsTemplate(std::string const& text) {
    return text.find('^') != std::string::npos;
}

std::string ExportTemplate::ParseTemplate(std::string const& text, Node const* note) const {
    // The text is the note's own: whatever its codes run may not reach outside the program.
    DocumentTrust::StNoteData const fromNote;
    // While this is set, ExportingTextFrom is true for the note, so a code can tell that it runs
    // inside that note's own text.
    textNote_ = note;
    std::ostringstream out;
    if (std::unique_ptr<ExportElement> tree = ExportElement::FromString(text))
        tree->Export(out, note, this, nullptr);
    textNote_ = nullptr;
    return out.str();
}

}  // namespace plx
