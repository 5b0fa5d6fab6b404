#pragma once

// The client of the note-sync service: the account, the login token (kept for an hour) and every
// request of a sync run or a deletion: login, index, fetch, update, create and delete. It moves
// texts, tag lists and numbers; it knows nothing of the document's notes.
//
// Requests go to the "NoteSyncServer" address (WebServices) and block the calling thread for up
// to the configured time-out. The login form's fields and every query value are
// percent-encoded, and the form's Base64 text has no line breaks. Only 2xx answers count: a
// failed login leaves no token, a failed update or create answers an error value.
//
// One thread at a time: a client serves one sync run, one after another on the sync queue, or
// one deletion. Nothing it sends (token, password, bodies) is logged.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/JsonToken.h"
#include "foundation/STime.h"
#include "foundation/SetList.h"
#include "import/PlxInternet.h"
#include "import/SimplenoteIndex.h"

namespace plx {

class SimpleNote {
public:
    // A login is good for this long.
    static constexpr long long kTokenSeconds = 3600;

    SimpleNote(std::string email, std::string password);
    virtual ~SimpleNote();
    SimpleNote(SimpleNote const&) = delete;
    SimpleNote& operator=(SimpleNote const&) = delete;

    virtual void SetNetwork(std::shared_ptr<PlxInternet> network);
    virtual std::shared_ptr<PlxInternet> Network() const;
    // The token, logging in first unless the last login is less than an hour old. "" when the
    // login failed.
    virtual std::string GetToken();
    virtual std::string Email() const;
    std::string const& Password() const { return password_; }
    // Deletes the note on the service; true when the service said so (2xx).
    virtual bool Delete(std::string const& key);
    // The fetched note's body, unparsed; "" when the fetch failed.
    virtual std::string GetNote(std::string const& key);
    virtual int32_t GetIndex(SetList const& filter);
    virtual STime Modified(int32_t position) const;
    // Updates the note of that index entry; the parsed answer (an error value on failure).
    virtual JsonToken Upload(int32_t position, std::string const& content, uint32_t version,
                             std::string const& tags);
    virtual JsonToken CreateNote(std::string const& content, std::string const& tags);
    virtual int32_t GetCount() const;
    virtual std::string Key(int32_t position) const;
    virtual bool Deleted(int32_t position) const;
    virtual int32_t Syncnum(int32_t position) const;
    virtual int32_t VersionNumber(int32_t position) const;
    virtual bool IndexLists(std::string const& key) const;
    virtual bool TokenIsCached() const;
    // The text as a JSON string literal; both kinds of line end are sent as "\n".
    virtual std::string Quoted(std::string const& text) const;

    // The service's address of a path.
    std::string Address(std::string const& path) const { return server_ + path; }
    double Seconds() const { return seconds_; }
    SimplenoteIndex const& Index() const { return *index_; }

    // The update and create bodies, as sent.
    std::string UpdateBody(std::string const& content, uint32_t version,
                           std::string const& tags) const;
    std::string CreateBody(std::string const& content, std::string const& tags) const;

    // A JSON text read whole; an error value when it is none.
    static JsonToken ParseJson(std::string const& text);

private:
    // The note's path: its key percent-encoded, so that it cannot name another path.
    std::string DataAddress(std::string const& key) const;

    std::unique_ptr<SimplenoteIndex> index_;
    std::string email_;
    std::string password_;
    std::string token_;
    STime tokenTime_ = STime::Never();
    std::shared_ptr<PlxInternet> network_;
    std::string server_;
    double seconds_;
};

}  // namespace plx
