#pragma once

// What building a document needs beyond its notes, and what only the document as a whole does
// with its notes on the pasteboard:
//   - the window frames, tab elements and ruler setting that reading the file found, kept until
//     the document's windows open and take them back;
//   - the builder of the built-in attribute table (Hypertext::InitializeProperties runs it);
//   - copying the selected notes to a pasteboard item, and one note as clipping text, through the
//     installed clipping format (ClippingFormat.h);
//   - the bytes of a sibling-format document, kept unread.
// The document owns one (Hypertext::ConstructionHelp); its note facade views the root.
//
// Threads: requests are stored and read without a lock, on the thread that reads the document
// and later on the main thread; Copy and ToXML run under the model lock.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/SRect.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"

namespace plx {

class InitialAttributes;
class Props;
class XMLItem;

namespace platform {
class PasteboardItem;
}

class HypertextConstructionHelp : public HypertextFacade, public NodeFacade {
public:
    // The frame a window takes when the file asked for none.
    static constexpr SRect kDefaultFrame{50, 50, 950, 850};

    explicit HypertextConstructionHelp(Hypertext const* document);
    explicit HypertextConstructionHelp(Node const* note);
    ~HypertextConstructionHelp() override;

    using HypertextFacade::GetDocument;
    using HypertextFacade::GetHypertext;
    using HypertextFacade::GetPreferences;
    using HypertextFacade::IsClosing;
    using HypertextFacade::Root;

    // The document's own; null for no document.
    static std::shared_ptr<HypertextConstructionHelp> ForHypertext(Hypertext* document);

    // Keeps a window's "tabs" element (nothing for null).
    virtual void RequestTabs(std::shared_ptr<XMLItem const> tabs);
    // The i-th element; the first when i is not below the count; null when none was requested.
    virtual XMLItem const* RequestedTab(long i) const;
    virtual bool RequestedRuler() const { return ruler_; }
    virtual void RequestedRuler(bool ruler) { ruler_ = ruler; }
    virtual void RequestedWindowFrame(SRect const& frame) { frames_.push_back(frame); }
    // The first frame; the default frame when none was requested.
    virtual SRect RequestedWindowFrame() const { return RequestedWindowFrame(0); }
    // The i-th frame; the first when i is not below the count; the default frame without any.
    virtual SRect RequestedWindowFrame(long i) const;
    virtual long WindowCount() const { return static_cast<long>(frames_.size()); }
    // Installs the built-in attribute declarations into the registry.
    virtual void InitializeProperties(Props* props);
    // Puts the selected notes, in outline order, on the item: the clipping under ScrapType, the
    // document as its source (DocumentTrust::ClippingSource), their titles as plain text and,
    // when a record writer is installed and answers, their records under its type.
    // Nothing when nothing is selected.
    virtual void Copy(platform::PasteboardItem& item) const;
    // Records of copied notes for other programs (the importers make them; the start-up installs
    // them): the pasteboard type and the writer, which answers nothing when it cannot write.
    // Null uninstalls. Install before documents are made.
    using RecordWriter = std::optional<std::string> (*)(NodeVector const& notes);
    static void InstallRecordWriter(char const* type, RecordWriter writer);
    // The note as clipping text; empty without a clipping format.
    virtual std::string ToXML(Node const* note) const;
    // The document's pasteboard type; empty when Invalid.
    virtual std::string ScrapType() const;
    virtual void QuarnewellData(std::string data);
    // Empty when Invalid.
    virtual std::string QuarnewellData() const;

    // The document made its root: the note facade views it from now on.
    void RootMade();

private:
    std::shared_ptr<InitialAttributes> attributes_;
    std::vector<std::shared_ptr<XMLItem const>> tabs_;
    std::vector<SRect> frames_;
    bool ruler_ = false;
};

}  // namespace plx
