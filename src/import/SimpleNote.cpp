/*
 * Builds the requests to the note-sync service and sends them through one network object that the
 * whole client shares. The calls that read or change a note start with GetToken, which reuses a
 * recent login or makes a new one, and then pass token and email as query values. Calls that take
 * a position look it up in the index, so GetIndex has to run before them. Upload and CreateNote
 * write their JSON bodies by hand and hand back the parsed answer, while GetNote returns raw text
 * for the caller to parse.
 */
#include "import/SimpleNote.h"

#include <sstream>

#include "document/Base64.h"
#include "foundation/JsonParser.h"
#include "import/URL.h"
#include "import/WebServices.h"
#include "model/CurlEasy.h"

namespace plx {

// The index receives this pointer while the members declared after it are still unconstructed, so
// its constructor may keep the pointer but must not call through it. The server address and
// time-out are read once here; a later change of the settings reaches new clients only.
SimpleNote::SimpleNote(std::string email, std::string password)
    : index_(std::make_unique<SimplenoteIndex>(this)),
      email_(std::move(email)),
      password_(std::move(password)),
      network_(std::make_shared<PlxInternet>()) {
    WebServices const services = WebServices::Current();
    server_ = services.noteSync;
    seconds_ = services.seconds;
}

SimpleNote::~SimpleNote() = default;

// A null network is ignored, so network_ can be used without a check everywhere else.
void SimpleNote::SetNetwork(std::shared_ptr<PlxInternet> network) {
    if (network) network_ = std::move(network);
}

std::shared_ptr<PlxInternet> SimpleNote::Network() const { return network_; }

std::string SimpleNote::Email() const { return email_; }

// The limit itself counts as expired: a login 3599 seconds old is reused, one 3600 seconds old is
// not.
bool SimpleNote::TokenIsCached() const {
    return !tokenTime_.IsNever() && STime::Now() - tokenTime_ < kTokenSeconds;
}

std::string SimpleNote::GetToken() {
    if (TokenIsCached()) return token_;
    // Encoding both values keeps an '&' or '=' inside a password from being read as a field
    // boundary.
    std::string const form = "email=" + CurlEasy::PercentEncode(email_) +
                             "&password=" + CurlEasy::PercentEncode(password_);
    std::string body = Base64::Encode(form);
    // Line breaks are not part of the Base64 alphabet, so removing them loses no data.
    std::erase_if(body, [](char c) { return c == '\n' || c == '\r'; });
    token_ = URL(Address("/api/login"), network_).Post(body, seconds_);
    tokenTime_ = STime::Now();
    return token_;
}

int32_t SimpleNote::GetIndex(SetList const& filter) { return index_->Fetch(filter); }
int32_t SimpleNote::GetCount() const { return index_->GetCount(); }
std::string SimpleNote::Key(int32_t position) const { return index_->Key(position); }
bool SimpleNote::Deleted(int32_t position) const { return index_->Deleted(position); }
int32_t SimpleNote::Syncnum(int32_t position) const { return index_->Syncnum(position); }
STime SimpleNote::Modified(int32_t position) const { return index_->Modified(position); }
bool SimpleNote::IndexLists(std::string const& key) const { return index_->HasKey(key); }

int32_t SimpleNote::VersionNumber(int32_t position) const {
    return index_->VersionNumber(position);
}

std::string SimpleNote::DataAddress(std::string const& key) const {
    return Address("/api2/data/" + CurlEasy::PercentEncode(key));
}

std::string SimpleNote::GetNote(std::string const& key) {
    std::string const token = GetToken();
    URL url(DataAddress(key), network_);
    url.Add("auth", token);
    url.Add("email", email_);
    return url.Get(seconds_);
}

// The position refers to the index fetched last; fetching another one in between could make it
// name a different note.
JsonToken SimpleNote::Upload(int32_t position, std::string const& content, uint32_t version,
                             std::string const& tags) {
    std::string const token = GetToken();
    URL url(DataAddress(Key(position)), network_);
    url.Add("auth", token);
    url.Add("email", email_);
    return ParseJson(url.Post(UpdateBody(content, version, tags), seconds_));
}

JsonToken SimpleNote::CreateNote(std::string const& content, std::string const& tags) {
    std::string const token = GetToken();
    URL url(Address("/api2/data"), network_);
    url.Add("auth", token);
    url.Add("email", email_);
    return ParseJson(url.Post(CreateBody(content, tags), seconds_));
}

bool SimpleNote::Delete(std::string const& key) {
    std::string const token = GetToken();
    URL url(Address("/api/delete"), network_);
    url.Add("key", key);
    url.Add("auth", token);
    url.Add("email", email_);
    url.Get(seconds_);
    // The answer's text is ignored. Success is read from the network's error state, so no other
    // request may run on the same network between the Get and this check.
    return network_->Error().empty();
}

// The tags go in unquoted and must already be JSON. Content a"b, version 3 and tags ["x"] give
// {"content":"a\"b" , "version":3 , "tags":["x"]}.
std::string SimpleNote::UpdateBody(std::string const& content, uint32_t version,
                                   std::string const& tags) const {
    return "{\"content\":" + Quoted(content) + " , \"version\":" + std::to_string(version) +
           " , \"tags\":" + tags + "}";
}

std::string SimpleNote::CreateBody(std::string const& content, std::string const& tags) const {
    return "{\"content\":" + Quoted(content) + " , \"tags\":" + tags + " }";
}

std::string SimpleNote::Quoted(std::string const& text) const {
    static char const kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    quoted.reserve(text.size() + 2);
    for (char c : text) {
        // Where char is signed, UTF-8 bytes above 127 are negative and would pass the test for
        // control characters; as unsigned values they are copied unchanged.
        auto const byte = static_cast<unsigned char>(c);
        switch (byte) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\n':
            case '\r':
                quoted += "\\n";
                break;
            default:
                if (byte < 32) {
                    quoted += "\\u00";
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 15];
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

JsonToken SimpleNote::ParseJson(std::string const& text) {
    // A failed request yields an empty text, which becomes an error value here, so callers need to
    // test only the parsed result.
    if (text.empty()) return JsonToken::Error("no answer");
    std::istringstream stream(text);
    return JsonParser(stream).Parse();
}

}  // namespace plx
