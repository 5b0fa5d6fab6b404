/*
 * Packs styled text and its attached files into one byte string and reads it back. Writing lets
 * RtfWriter produce the RTF and the list of files, then lays both out behind a header; reading
 * checks and splits the bytes, then hands RTF and files to RtfReader. The order of the files is
 * the link between the two halves, as placeholders in the RTF name them by position. Results are
 * built in local objects and moved to the caller only on success.
 */
#include "platform/core/RtfdArchive.h"

#include "platform/core/RtfReader.h"
#include "platform/core/RtfWriter.h"

namespace plx::platform {

namespace {

constexpr std::string_view kMagic("PLXRTFD\x1a", 8);
constexpr size_t kMaxEntryNameLength = 4096;

// Lowest byte first, whatever the machine's own order: 258 in four bytes is 02 01 00 00.
void PutInteger(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// Reads from the front of the data, refusing to run past its end.
class Cursor {
public:
    explicit Cursor(std::string_view data) : data_(data) {}

    // A failed read leaves both the value and the position as they were.
    bool Integer(int bytes, uint64_t& value) {
        if (data_.size() < size_t(bytes)) return false;
        value = 0;
        // Without the unsigned cast, a byte from 0x80 up could be sign-extended and set all the
        // higher bits.
        for (int i = 0; i < bytes; ++i)
            value |= uint64_t(static_cast<unsigned char>(data_[i])) << (8 * i);
        data_.remove_prefix(size_t(bytes));
        return true;
    }

    bool Bytes(uint64_t count, std::string& out) {
        // Compared in 64 bits before narrowing, so an oversized length is refused before anything
        // is copied.
        if (count > data_.size()) return false;
        out.assign(data_.substr(0, size_t(count)));
        data_.remove_prefix(size_t(count));
        return true;
    }

    bool AtEnd() const { return data_.empty(); }

private:
    std::string_view data_;
};

// Returns false so that callers can report and leave in one statement; the message is optional.
bool Fail(std::string* message, const char* what) {
    if (message) *message = what;
    return false;
}

}  // namespace

bool RtfdArchive::LooksLikeRtfd(std::string_view data) {
    return data.substr(0, kMagic.size()) == kMagic;
}

std::string RtfdArchive::Pack(const Contents& contents) {
    std::string out(kMagic);
    PutInteger(out, kVersion, 4);
    PutInteger(out, contents.attachments.size(), 4);
    PutInteger(out, contents.rtf.size(), 8);
    out += contents.rtf;
    for (const auto& file : contents.attachments) {
        // A null pointer is stored as an empty, nameless file. Skipping it would shift the later
        // files away from their placeholder numbers.
        static const TextAttachment kEmpty;
        const TextAttachment& f = file ? *file : kEmpty;
        PutInteger(out, f.fileName.size(), 4);
        out += f.fileName;
        PutInteger(out, f.contents.size(), 8);
        out += f.contents;
    }
    return out;
}

bool RtfdArchive::Unpack(std::string_view data, Contents& contents, std::string* message) {
    if (!LooksLikeRtfd(data)) return Fail(message, "not RTFD data");
    Cursor in(data.substr(kMagic.size()));
    uint64_t version = 0, count = 0, length = 0;
    if (!in.Integer(4, version)) return Fail(message, "RTFD data cut short");
    if (version != kVersion) return Fail(message, "RTFD data of an unknown version");
    Contents read;
    // Evaluated left to right, in the order of the layout; the first short read stops the rest.
    if (!in.Integer(4, count) || !in.Integer(8, length) || !in.Bytes(length, read.rtf)) {
        return Fail(message, "RTFD data cut short");
    }
    // The count is not used to reserve memory. One larger than the data can hold ends at the first
    // entry that comes up short.
    for (uint64_t i = 0; i < count; ++i) {
        TextAttachment file;
        uint64_t nameLength = 0, fileLength = 0;
        if (!in.Integer(4, nameLength) || !in.Bytes(nameLength, file.fileName) ||
            !in.Integer(8, fileLength) || !in.Bytes(fileLength, file.contents)) {
            return Fail(message, "RTFD data cut short");
        }
        if (nameLength > kMaxEntryNameLength) return Fail(message, "RTFD attachment name too long");
        file.fileName = Utf16ToUtf8(Utf8ToUtf16(file.fileName));  // repairs invalid UTF-8
        read.attachments.push_back(std::make_shared<const TextAttachment>(std::move(file)));
    }
    if (!in.AtEnd()) return Fail(message, "RTFD data has trailing bytes");
    contents = std::move(read);
    return true;
}

std::string RtfdArchive::Write(const AttributedString& text) {
    Contents contents;
    // Starts from an empty list, so placeholder numbers begin at 0 and match the positions Pack
    // writes.
    contents.rtf = RtfWriter::WriteWithAttachments(text, &contents.attachments);
    return Pack(contents);
}

bool RtfdArchive::Read(std::string_view data, AttributedString& text, std::string* message) {
    Contents contents;
    if (!Unpack(data, contents, message)) return false;
    AttributedString read;
    RtfReader::Result result = RtfReader::Read(contents.rtf, contents.attachments, read);
    if (!result) return Fail(message, "RTFD data holds no RTF");
    // Reached for damaged but readable RTF too: the call succeeds and the message tells what was
    // wrong. For intact RTF it is cleared.
    if (message) *message = result.message;
    text = std::move(read);
    return true;
}

}  // namespace plx::platform
