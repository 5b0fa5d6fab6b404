#pragma once

// A parsed export template with the state of one export through it: the exporter that runs it,
// the note being exported, how often each note has been included on this page, the note whose
// own text is being expanded, and the link a link list is writing. Codes receive the template
// with every call and ask it for file names, URLs, entity encoding and note text.
//
// Used by one export at a time, on that export's thread; no lock. Templates made for includes
// (with a parent) share their parent's include counts and live for that include only.

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/SFile.h"

namespace plx {

class AbstractHTMLView;
class ExportElement;
class Exporter;
class Link;
class Node;

class ExportTemplate {
public:
    // A code includes the same note at most this often on one page.
    static constexpr int32_t kIncludeLimit = 90;

    ExportTemplate(Node const* templateNote, Exporter const* exporter,
                   ExportTemplate const* parent);
    ExportTemplate(std::string const& text, Exporter const* exporter,
                   ExportTemplate const* parent);
    ExportTemplate(std::istream& stream, Exporter const* exporter, ExportTemplate const* parent);
    // A template over a tree parsed before (by Parse), which it shares, with the given name.
    ExportTemplate(std::shared_ptr<ExportElement> root, std::string name, Exporter const* exporter,
                   ExportTemplate const* parent);
    ExportTemplate(ExportTemplate const&) = delete;
    ExportTemplate& operator=(ExportTemplate const&) = delete;
    virtual ~ExportTemplate();

    virtual bool IsValid() const;
    // Writes the root for the note into the stream, exportingNote as the exporting note.
    virtual void Export(std::ostream& out, Node const* note, Node const* exportingNote,
                        AbstractHTMLView* view) const;
    virtual std::string EntityFilter(std::string const& text, bool keepAmpersands) const;
    virtual ExportElement* GetRoot() const { return root_.get(); }
    virtual Node const* ExportingNode() const { return exportingNote_; }
    virtual std::string ExportAuxFile(Node const* note, std::string const& text) const;
    virtual std::string DoTextMarkup(Node const* note, int32_t maxLength) const;
    std::string const& GetName() const { return name_; }
    void SetName(std::string const& name) { name_ = name; }
    virtual bool AlreadyIncluded(Node const* note) const;
    virtual void Including(Node const* note) const;
    void UseEntities(bool use) { useEntities_ = use; }
    bool UseEntities() const { return useEntities_; }
    void ForLink(Link const* link) const { currentLink_ = link; }
    Link const* ForLink() const { return currentLink_; }
    Exporter const* GetExporter() const { return exporter_; }
    virtual bool ExportingTextFrom(Node const* note) const { return note && note == textNote_; }
    virtual std::string URLFor(Node const* from, Node const* to) const;
    virtual std::string HostFor(Node const* note) const;
    virtual bool HasChildLinks() const;
    virtual bool HasTextLinks() const;
    virtual bool HasLinkNames() const;
    virtual bool HasBasicLinks() const;
    virtual std::string AuxFileName(Node const* note) const;
    virtual std::string ImageFileName(Node const* note, int index) const;
    virtual std::string ImageLocalFileName(Node const* note, int index) const;
    virtual std::string RootPath() const;
    virtual void RootPath(std::string const& path) const;
    // The note the export walk stands on; null without an exporter.
    virtual Node const* Exporting() const;
    virtual int16_t OpenFileFor(std::string const& name, SFile& file) const;
    virtual std::string FileNameFor(Node const* note) const;
    virtual std::string NameOfFile(Node const* note) const;
    virtual SFile GetExportFolder() const;
    virtual int16_t ReadTemplate(std::istream& stream);
    // Writes the page of the note into the file, atomically; the file is left as it was when
    // there is no root or the write fails (a failure is recorded with the exporter).
    virtual int16_t Export(SFile& file, Node const* note) const;
    virtual void Initialize() {}
    virtual void Cleanup() {}
    virtual bool ExportingHTML() const;
    virtual std::string DoPlainTextMarkup(Node const* note, int32_t maxLength) const;
    static bool IsTemplate(std::string const& text);
    // The tree that ReadTemplate makes of the text.
    static std::shared_ptr<ExportElement> Parse(std::string const& text);
    // The note's own text expanded as a template for it, as note data: nothing its codes run
    // reaches outside the program (DocumentTrust::StNoteData).
    virtual std::string ParseTemplate(std::string const& text, Node const* note) const;

private:
    void Adopt(ExportTemplate const* parent);
    ExportTemplate const* Top() const;

    std::shared_ptr<ExportElement> root_;
    Exporter const* exporter_ = nullptr;
    ExportTemplate const* parent_ = nullptr;
    bool valid_ = false;
    bool useEntities_ = true;
    std::string name_;
    // The state of one export: mutable because codes see the template as const.
    mutable std::string auxText_;
    mutable std::map<Node const*, int32_t> includeCounts_;
    mutable Node const* textNote_ = nullptr;
    mutable Node const* exportingNote_ = nullptr;
    mutable Link const* currentLink_ = nullptr;
};

}  // namespace plx
