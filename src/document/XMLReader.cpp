#include "document/XMLReader.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "document/XMLItem.h"
#include "foundation/SFile.h"
#include "platform/core/MessageName.h"
#include "platform/core/NumberText.h"
#include "platform/core/RegularFile.h"

namespace plx {

namespace {

constexpr char kNamespaceSeparator = '*';

std::string ErrorText(std::string_view what, uint64_t line) {
    std::string message = "XML error:";
    message += what;
    message += " at line:";
    message += number_text::FormatUnsigned(line);
    return message;
}

// The text of a failure that escaped a handler or a subclass.
template <typename Fn, typename Fail>
void Guarded(Fn&& fn, Fail&& fail) {
    try {
        fn();
    } catch (const std::bad_alloc&) {
        fail(XML_ErrorString(XML_ERROR_NO_MEMORY));
    } catch (const std::exception& e) {
        fail(e.what());
    } catch (...) {
        fail("unexpected failure");
    }
}

}  // namespace

// Exceptions must not unwind through expat's C frames: each handler catches what its work
// throws and stops the parser, and the parse then fails with that message.
struct XMLReader::Callbacks {
    static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* reader = static_cast<XMLReader*>(data);
        if (reader->aborted_) return;
        Guarded([&] { reader->StartElement(name, attributes); },
                [&](std::string_view what) { reader->Abort(what); });
    }
    static void XMLCALL End(void* data, const XML_Char* name) {
        auto* reader = static_cast<XMLReader*>(data);
        if (reader->aborted_) return;
        Guarded([&] { reader->EndElement(name); },
                [&](std::string_view what) { reader->Abort(what); });
    }
    static void XMLCALL Chars(void* data, const XML_Char* bytes, int length) {
        auto* reader = static_cast<XMLReader*>(data);
        if (reader->aborted_) return;
        Guarded([&] { reader->CharData(bytes, length); },
                [&](std::string_view what) { reader->Abort(what); });
    }
    // Outside text never makes us open another file or URL.
    static int XMLCALL ExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                      const XML_Char*) {
        return XML_STATUS_ERROR;
    }
};

XMLReader::XMLReader() = default;

XMLReader::~XMLReader() { XMLReader::Dispose(); }

bool XMLReader::Parse(const SFile& file) {
    platform::FileRead read;
    if (!file.IsNoFile() && !file.NSPath().empty()) read = platform::ReadRegularFile(file.NSPath());
    if (read.problem == platform::FileRead::Problem::kNotAFile) {
        errorMessage_ = platform::MessageName::Quoted(file.Name()) +
                        " could not be read: " + read.Reason() + ".";
        return false;
    }
    // Otherwise unreadable: parsed as an empty document, which fails with a message.
    return read.Ok() ? Parse(read.bytes) : Parse(std::string());
}

bool XMLReader::ParseFile(const std::string& unixPath) { return Parse(SFile(unixPath)); }

bool XMLReader::Parse(const std::string& text) { return Parse(text.data(), text.size()); }

bool XMLReader::Parse(const char* bytes, size_t length) {
    aborted_ = false;
    abortMessage_.clear();
    Initialize();
    if (!parser_) {
        errorMessage_ = ErrorText(XML_ErrorString(XML_ERROR_NO_MEMORY), 0);
        return false;
    }
    if (!Feed(bytes, length, TextEnd::kFinal) || aborted_) {
        HandleErrors();
        return false;
    }
    bool ok = false;
    Guarded([&] { ok = Finish(); },
            [&](std::string_view what) {
                errorMessage_ = "XML error:";
                errorMessage_ += what;
            });
    return ok;
}

bool XMLReader::Feed(const char* bytes, size_t length, TextEnd end) {
    return FeedPieces(parser_, bytes, length, end, givenBytes_);
}

size_t XMLReader::NextPieceBytes(size_t waiting, size_t left) {
    size_t const piece =
        waiting > kPieceBytes ? std::min(waiting * 3, kLongestPieceBytes) : kPieceBytes;
    return std::min(piece, left);
}

bool XMLReader::FeedPieces(XML_ParserStruct* parser, const char* bytes, size_t length, TextEnd end,
                           uint64_t& given) {
    do {
        // Where the parser stands: the start of the token it holds unfinished, or the end.
        XML_Index const parsed = XML_GetCurrentByteIndex(parser);
        size_t const waiting =
            parsed >= 0 && uint64_t(parsed) < given ? size_t(given - uint64_t(parsed)) : 0;
        size_t const piece = NextPieceBytes(waiting, length);
        bool const final = end == TextEnd::kFinal && piece == length;
        if (XML_Parse(parser, bytes, int(piece), final) != XML_STATUS_OK) return false;
        given += piece;
        bytes += piece;
        length -= piece;
    } while (length > 0);
    return true;
}

void XMLReader::Abort(std::string_view what) noexcept {
    if (aborted_ || !parser_) return;
    aborted_ = true;
    try {
        abortMessage_ = ErrorText(what, XML_GetCurrentLineNumber(parser_));
    } catch (...) {
        abortMessage_.clear();  // HandleErrors says "out of memory" then
    }
    XML_StopParser(parser_, XML_FALSE);
}

std::string XMLReader::ProbeXML(const std::string& unixPath) { return ProbeXML(SFile(unixPath)); }

std::string XMLReader::ProbeXML(const SFile& file) {
    std::string kind;
    aborted_ = false;
    abortMessage_.clear();
    Initialize();
    if (!parser_) return kind;
    Guarded(
        [&] {
            std::string const head = platform::ReadRegularFile(file.NSPath(), 255).bytes;
            if (Feed(head.data(), head.size(), TextEnd::kMoreFollows) && !aborted_ && root_)
                kind = root_->Kind();
        },
        [](std::string_view) {});
    XML_ParserFree(parser_);
    parser_ = nullptr;
    return kind;
}

void XMLReader::HandleErrors() {
    if (aborted_) {
        errorMessage_ = abortMessage_.empty() ? ErrorText(XML_ErrorString(XML_ERROR_NO_MEMORY), 0)
                                              : abortMessage_;
        return;
    }
    if (!parser_) return;
    XML_Error code = XML_GetErrorCode(parser_);
    if (code == XML_ERROR_NONE) return;
    const XML_LChar* text = XML_ErrorString(code);
    errorMessage_ = ErrorText(text ? text : "unknown error", XML_GetCurrentLineNumber(parser_));
}

XMLItem* XMLReader::Release() {
    ownsTree_ = false;
    return root_;
}

void XMLReader::Initialize() {
    if (!parser_) {
        parser_ = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
        givenBytes_ = 0;
        if (parser_) {
            XML_SetUserData(parser_, this);
            XML_SetElementHandler(parser_, Callbacks::Start, Callbacks::End);
            XML_SetCharacterDataHandler(parser_, Callbacks::Chars);
            XML_SetExternalEntityRefHandler(parser_, Callbacks::ExternalEntity);
            XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
        }
    }
    elementCount_ = 0;
}

void XMLReader::Dispose() {
    if (parser_) XML_ParserFree(parser_);
    parser_ = nullptr;
    DeletePlacard();
    if (ownsTree_) delete root_;
    spareItems_.clear();
    // A released tree is the caller's and forgotten here; the next tree is ours again.
    ownsTree_ = true;
    root_ = nullptr;
    current_ = nullptr;
}

void XMLReader::Reset() {
    Dispose();
    Initialize();
}

bool XMLReader::Finish(XMLClient& client) {
    client.TakeTree(root_);
    return true;
}

int64_t XMLReader::GetPos() const { return parser_ ? XML_GetCurrentByteIndex(parser_) : -1; }

bool XMLReader::CouldBeXML(const SFile& file) {
    XMLReader probe;
    return !probe.ProbeXML(file).empty();
}

bool XMLReader::CouldBeXML(const std::string& unixPath) { return CouldBeXML(SFile(unixPath)); }

std::string XMLReader::Zap(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 128) c = '_';
    return out;
}

void XMLReader::StartElement(const char* name, const char** attributes) {
    // With namespace processing expat names an element in a namespace "uri*local". A URI may
    // hold the separator itself but a local name cannot, so the last one divides them.
    std::string_view full(name);
    std::string_view nameSpace, kind = full;
    if (size_t star = full.rfind(kNamespaceSeparator); star != std::string_view::npos) {
        nameSpace = full.substr(0, star);
        kind = full.substr(star + 1);
    }
    ++elementCount_;
    int64_t position = current_ ? int64_t(current_->Text().size()) : 0;
    // expat allows one root; should a second appear, it is not ours to keep.
    if (root_ && !current_) return;
    // Items own their children (XMLItem.h); the reader owns the root until Release.
    XMLItem* item = NewItem(nameSpace, kind, current_);
    if (!root_) root_ = item;
    current_ = item;
    item->Position(position);
    item->SetAttributes(attributes);
}

XMLItem* XMLReader::NewItem(std::string_view nameSpace, std::string_view kind, XMLItem* parent) {
    if (spareItems_.empty()) return new XMLItem(nameSpace, kind, parent);
    XMLItem* item = spareItems_.back().release();
    spareItems_.pop_back();
    item->Renew(nameSpace, kind, parent);
    return item;
}

void XMLReader::Recycle(std::unique_ptr<XMLItem> item) {
    // Enough for the elements open at once in a streamed note and what they hold; an item that
    // held a long text or many attributes is not worth its room.
    constexpr size_t kKept = 16;
    constexpr size_t kRoomKept = 4096;
    if (!item || item->ChildCount() != 0 || item->RoomBytes() > kRoomKept ||
        spareItems_.size() >= kKept)
        return;
    spareItems_.push_back(std::move(item));
}

void XMLReader::RecycleLastChild(XMLItem* parent) {
    if (parent) Recycle(parent->TakeLastChild());
}

void XMLReader::RecycleChildren(XMLItem* parent) {
    // Last first, so that the items are taken again in the order they came.
    while (parent && parent->ChildCount() != 0) Recycle(parent->TakeLastChild());
}

void XMLReader::EndElement(const char*) {
    if (current_) current_ = current_->Parent();
}

void XMLReader::CharData(const char* bytes, int length) {
    if (current_ && length > 0) current_->AddText(bytes, size_t(length));
}

}  // namespace plx
