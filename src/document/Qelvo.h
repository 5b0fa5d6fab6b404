#pragma once

// The hypertext of every document that is opened or made new: a Hypertext with the built-in
// attribute table installed once the object is complete, plus what the document file carries for
// parts of the program that do not hold it themselves yet: the window records, each kept as read
// so that saving writes them back.
//
// Window records: a window list (DocumentWindows) is what open windows give the writer; without
// one, the records read from the file are written back unchanged, so a document that was opened
// and saved without windows keeps its window layout.
//
// Threads: as Hypertext (under the model lock; reading and writing on the main thread).

#include <memory>
#include <string>
#include <vector>

#include "document/XMLItem.h"
#include "graphics/SRect.h"
#include "model/Hypertext.h"

namespace plx {

// One document window as the file records it: its frame, whether its ruler shows, and the
// "tabs" element its tabs write (kept as an element tree; null when it has none).
struct WindowRecord {
    SRect bounds;
    bool ruler = false;
    std::shared_ptr<XMLItem const> tabs;
};

// One text window: its frame and the ID number of the note it shows.
struct UtilityWindowRecord {
    SRect bounds;
    uint32_t id = 0;
};

// What the document's windows give the writer, front to back as they are to be written.
class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;
    virtual std::vector<WindowRecord> WindowRecords() const = 0;
    virtual std::vector<UtilityWindowRecord> UtilityWindowRecords() const = 0;
};

class Qelvo : public Hypertext {
public:
    Qelvo();
    ~Qelvo() override;

    virtual bool IsQuarnewell() const { return false; }
    virtual bool IsQelvo() const { return true; }

    // Whether the file had a stamps menu: saving writes it back even when it is empty.
    bool HasStamps() const { return hasStamps_; }
    void HasStamps(bool flag) { hasStamps_ = flag; }

    // --- Windows: the list of open windows (not owned; null when none), and the records read
    // for the windows to come. ---
    void SetWindows(DocumentWindows const* windows) { windows_ = windows; }
    DocumentWindows const* Windows() const { return windows_; }
    std::vector<WindowRecord>& RequestedWindows() { return requestedWindows_; }
    std::vector<WindowRecord> const& RequestedWindows() const { return requestedWindows_; }
    std::vector<UtilityWindowRecord>& RequestedUtilityWindows() { return requestedUtility_; }
    std::vector<UtilityWindowRecord> const& RequestedUtilityWindows() const {
        return requestedUtility_;
    }

private:
    bool hasStamps_ = false;
    DocumentWindows const* windows_ = nullptr;
    std::vector<WindowRecord> requestedWindows_;
    std::vector<UtilityWindowRecord> requestedUtility_;
};

}  // namespace plx
