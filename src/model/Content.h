#pragma once

// The text of one note, in up to three forms: plain text (UTF-8), RTF, and RTFD (our flat
// serialisation of RTF with its attachments, see platform/core/RtfdArchive.h). Each form is
// answered on demand, converted from the others through platform::AttributedString; nothing
// converted is cached, so every styled read parses the stored data again.
//
// Which form wins: plain text for GetText when there is any; RTFD before RTF for GetRTF and
// GetAttributedString. A styled form that does not read falls through to the next one, so bad
// data never hides what else the note holds. Such data is kept all the same and answered byte
// for byte by GetRTF (when no readable RTFD stands before it) and GetRTFD: a document does not
// lose what it merely cannot read.
//
// Positions (GetPicturePosition) are UTF-16 code units. Word counts walk the plain text only.
//
// Content has no lock of its own: its note's callers hold the document's model lock.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AttributedString.h"

namespace plx {

class Content {
public:
    Content() = default;
    Content(Content const& other);
    virtual ~Content() = default;
    virtual Content& operator=(Content const& other);

    // Drops the RTF and RTFD forms, then stores the plain text.
    virtual void SetText(std::string const& text);
    // Stores the plain text and keeps the styled forms (for readers that set all forms).
    virtual void DoSetText(std::string const& text);
    // The plain text; when there is none, the characters of the RTF form, else of the RTFD form.
    virtual std::string GetText() const;
    // The plain text as stored, without a copy (empty when there is none): valid until the
    // text changes.
    std::string_view PlainText() const { return text_; }
    // Bytes of GetText().
    virtual uint32_t TextSize() const;
    // Words of the stored plain text: maximal runs of characters that are not word breaks.
    // Styled forms are not consulted, so a note with only styled text counts 0.
    virtual int WordCount() const;

    // Store a styled form; empty data clears it. Data that does not read as its form is stored
    // too (logged, false answered): only reading it as styled text passes over it.
    virtual bool SetRTF(std::string const& data);
    virtual bool SetRTFD(std::string const& data);
    // RTF made from the RTFD form when there is one, else the stored RTF, else empty.
    virtual std::string GetRTF() const;
    virtual std::string GetRTFD() const;
    virtual bool HasRTF() const { return hasRTF_; }
    virtual bool HasRTFD() const { return hasRTFD_; }
    // The RTFD form when it reads, else the RTF form when it reads, else GetText() unstyled.
    virtual platform::AttributedString GetAttributedString() const;

    // Attachments of GetAttributedString(), counted in text order from 0.
    virtual int16_t CountPictures() const;
    // The UTF-16 position of picture n; 0 when there is no such picture.
    virtual int32_t GetPicturePosition(int n) const;
    // The file of picture n; null when there is no such picture.
    virtual std::shared_ptr<const platform::TextAttachment> GetPicture(int n) const;

    // A justification code kept for the note; not interpreted here.
    virtual int32_t Justification() const { return justification_; }
    virtual void SetJustification(int32_t justification) { justification_ = justification; }
    virtual std::string InitialFont() const { return "HelveticaNeue"; }

    // One byte of UTF-8: ASCII blanks and ASCII punctuation break words, except the apostrophe,
    // which belongs to them. Other ASCII control bytes and every byte from 128 up do not.
    virtual bool IsWordBreak(char c) const;
    // One character outside ASCII: Unicode white space and punctuation break words, like their
    // ASCII kin, except the marks that stay inside words (typographic apostrophe, middle dot …).
    static bool IsWordBreakCharacter(char32_t c);

    void Dispose() {}

private:
    // The styled forms, kept apart: many notes have plain text only.
    struct Styled {
        std::string rtf;
        std::string rtfd;
    };
    std::string const& Form(std::string Styled::*which) const;
    bool StoreForm(std::string const& data, std::string Styled::*which, bool& hasForm,
                   bool (*read)(std::string_view, platform::AttributedString&), char const* unread);

    std::string text_;
    std::unique_ptr<Styled> styled_;
    int32_t justification_ = 0;
    bool hasRTFD_ = false;
    bool hasRTF_ = false;
};

}  // namespace plx
