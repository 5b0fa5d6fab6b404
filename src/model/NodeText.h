#pragma once

// A note's text as the rest of the program reads and changes it: the plain, RTF and RTFD forms of
// its Content with change notice, the modified date and re-indexing on every change; counts of
// words and pictures; the styled string for drawing, whole or as a map thumbnail; the note's text
// font, as a description; the alignment of its text; and the reader's way back.
//
// Where the note has no Content every reader answers the neutral value ("", 0, false, nothing)
// and every writer does nothing. The styled strings are platform::AttributedString, data is a
// std::string of bytes, fonts are SFont descriptions: the platform font of a description is the
// drawing framework's to make.
//
// Threads: each operation takes the note's model lock for the time it touches the content.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/SFont.h"
#include "foundation/UnicodeString.h"
#include "model/NodeFacade.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"

namespace plx {

class Content;
class Lynx;

class NodeText : public NodeFacade {
public:
    explicit NodeText(Node const* note) : NodeFacade(note) {}

    std::string Name() const override;
    std::string DisplayName() const override;

    virtual Content* GetContent();
    virtual Content const* GetContent() const;
    // The note of the previous visit, after dropping the current one; null when there is none.
    virtual Node* GoBack();
    virtual bool CanGoBack() const;
    virtual void SetName(std::string const& name);
    virtual std::string GetText() const;
    // The characters of the styled text: what the word index reads.
    virtual std::string IndexText() const;
    // Drops the styled forms, stores the text. An unchanged text changes nothing at all.
    virtual void SetText(std::string const& text);
    // Stores the plain text beside the styled forms, for a reader that sets all of them.
    virtual void DoSetText(std::string const& text);
    // Any text worth showing; never for a hidden note.
    virtual bool HasText() const;
    virtual uint32_t TextSize() const;
    virtual std::string GetRTFD() const;
    // The bytes of GetRTFD(); nothing when they are empty.
    virtual std::optional<std::string> GetRTFDAsNSData() const;
    virtual bool HasRTFD() const;
    // A null string does nothing.
    virtual void SetRTFD(platform::AttributedString const* text);
    virtual void SetRTFD(std::string const& data);
    virtual bool HasRTF() const;
    virtual std::string GetRTF() const;
    virtual std::optional<std::string> GetRTFAsNSData() const;
    virtual void SetRTF(std::string const& data);
    virtual UnicodeString GetUnicodeText() const;
    virtual int UnicodeTextSize() const;
    virtual int WordCount() const;
    // Words of the note and all its descendants; an alias counts nothing.
    virtual int RecursiveWordCount() const;
    // Runs of the styled text that carry an attachment.
    virtual int ImageCount() const;
    virtual int16_t PictureCount() const;
    // 1 centred, -1 right, else the content's own code.
    virtual int Justification() const;
    virtual void SetPicture(platform::Image picture);
    virtual Lynx* GetLynx();
    // The one point size used over the range of the styled text: 0 for mixed sizes (and for a
    // range that starts beyond the text), -1 for an empty range.
    virtual double ConstantFontSize(platform::TextRange range) const;
    virtual int16_t CountPictures() const;
    virtual int32_t GetPicturePosition(int n) const;
    virtual std::shared_ptr<const platform::TextAttachment> GetPicture(int n) const;
    virtual platform::AttributedString CreateAttributedString() const;
    // The text for drawing inside the note on the map: styled when a styled form reads, with no
    // right indent left anywhere; else the plain text unstyled.
    virtual platform::AttributedString CreateAttributedThumbnail() const;
    // A copy whose every paragraph has no tail indent; nothing for nothing. The margin is unused.
    virtual std::optional<platform::AttributedString> SetRightMargin(
        platform::AttributedString const* text, double margin) const;
    virtual std::string InitialTextFont() const;
    virtual SFont GetTextFont() const;
    virtual long TextFontSize() const;
    virtual std::string TextFont() const;

private:
    enum class StyledForms { kDrop, kKeep };
    void ChangeText(std::string const& text, StyledForms forms);
};

}  // namespace plx
