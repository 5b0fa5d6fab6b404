#pragma once

// The base of every XML reader. A reader parses one whole text into a tree of XMLItem elements
// (expat with namespace processing underneath) and then calls its own Finish, which subclasses
// override to build their objects from the finished tree.
//
// Trouble is reported by the return value and ErrorMessage, never by an exception: the message
// reads "XML error:" followed by the parser's text, " at line:" and the line number. A failed
// parse never counts as success; the part of the tree read before the failure stays available
// through GetRoot until the reader is disposed.
//
// Outside text cannot reach beyond itself: external entities are refused, parameter entities
// are not parsed, and expat's limits on entity amplification stay on.
//
// A reader and its tree belong to the code that made them; use them on one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct XML_ParserStruct;

namespace plx {

class SFile;
class XMLItem;

// Something that takes the root of a parsed tree.
class XMLClient {
public:
    virtual ~XMLClient() = default;
    virtual void TakeTree(XMLItem* root) = 0;
};

class XMLReader {
public:
    // The size of the pieces a text is handed to expat in: it copies what it is given into a
    // buffer of its own, and a whole file given at once would be copied whole (fresh memory as
    // large as the file, touched once). Pieces of this size keep that buffer small and in cache.
    static constexpr size_t kPieceBytes = size_t(1) << 18;
    // The most handed over at once: expat takes a piece's length as an int.
    static constexpr size_t kLongestPieceBytes = size_t(1) << 30;

    // The length of the next piece, with `waiting` bytes handed over still unparsed and `left`
    // bytes of the text still to hand over. Expat scans a token that spans pieces again from its
    // start each time a piece arrives, so while more than a piece waits the piece grows with it
    // (three times what waits): a long token is scanned a few times, not once per piece.
    static size_t NextPieceBytes(size_t waiting, size_t left);
    // Whether the bytes handed over end the text.
    enum class TextEnd { kFinal, kMoreFollows };
    // Hands the parser the bytes in pieces so sized, the last marked final when the text ends
    // there, and stops at the first piece that fails. `given` counts the bytes this parser was
    // handed before and is moved on past these.
    static bool FeedPieces(XML_ParserStruct* parser, const char* bytes, size_t length, TextEnd end,
                           uint64_t& given);

    XMLReader();
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;
    virtual ~XMLReader();

    // Reads the file's bytes as they are (the XML declaration names their encoding) and parses
    // them; a file that cannot be read fails as an empty document.
    virtual bool Parse(const SFile& file);
    // The same for a file known only by its path.
    virtual bool ParseFile(const std::string& unixPath);
    // Parses the whole text; on success answers what Finish answers.
    virtual bool Parse(const std::string& text);
    virtual bool Parse(const char* bytes, size_t length);

    // The local name of the file's root element, read cheaply from its first 255 bytes; empty
    // when that is no good start of an XML document. Use a reader made for the purpose.
    virtual std::string ProbeXML(const SFile& file);
    virtual std::string ProbeXML(const std::string& unixPath);

    // Records the parser's error, if it holds one, as the error message.
    virtual void HandleErrors();
    // Hands the tree to the caller, who must then destroy the root.
    virtual XMLItem* Release();
    virtual std::string ErrorMessage() const { return errorMessage_; }

    // Makes the parser when there is none; resets the element count.
    virtual void Initialize();
    // Frees the parser and, unless it was released, the tree.
    virtual void Dispose();
    // Ready for another text.
    virtual void Reset();

    virtual bool Finish() { return true; }
    virtual bool Finish(XMLClient& client);

    // Byte offset of the event being handled; meaningful only while the parser runs.
    virtual int64_t GetPos() const;

    XMLItem* GetRoot() const { return root_; }
    int64_t ElementCount() const { return elementCount_; }

    // Whether the file's root element could be found by a probe.
    static bool CouldBeXML(const SFile& file);
    static bool CouldBeXML(const std::string& unixPath);
    // A copy in which every byte of 128 or more is "_".
    static std::string Zap(std::string_view text);

protected:
    virtual void StartElement(const char* name, const char** attributes);
    virtual void EndElement(const char* name);
    virtual void CharData(const char* bytes, int length);
    // Subclasses that show progress while reading free it here, and call Dispose from their own
    // destructor: the base destructor no longer reaches their overrides.
    virtual void DeletePlacard() {}

    XMLItem* CurrentItem() const { return current_; }
    // Drops the item's last child, or every child, with their subtrees, for a reader that acts
    // on elements as they end: the items are kept to be made over for the elements to come, as
    // a streamed document drops one small note element after another.
    void RecycleLastChild(XMLItem* parent);
    void RecycleChildren(XMLItem* parent);
    // Stops the parser after a handler failed; the parse then fails with this text.
    void Abort(std::string_view what) noexcept;

private:
    struct Callbacks;
    friend struct Callbacks;

    bool Feed(const char* bytes, size_t length, TextEnd end);
    // A fresh item under the parent, made over from a kept one when there is one.
    XMLItem* NewItem(std::string_view nameSpace, std::string_view kind, XMLItem* parent);
    void Recycle(std::unique_ptr<XMLItem> item);

    XML_ParserStruct* parser_ = nullptr;
    // Bytes handed to the parser since it was made.
    uint64_t givenBytes_ = 0;
    XMLItem* current_ = nullptr;
    XMLItem* root_ = nullptr;
    bool ownsTree_ = true;
    int64_t elementCount_ = 0;
    std::string errorMessage_;
    bool aborted_ = false;
    std::string abortMessage_;
    // Dropped items kept for reuse: few, small, and childless.
    std::vector<std::unique_ptr<XMLItem>> spareItems_;
};

}  // namespace plx
