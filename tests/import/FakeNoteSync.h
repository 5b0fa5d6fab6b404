/*
 * Points the process-wide WebServices setting at a loopback service for as long as the object
 * lives, and answers its requests from a list of notes in memory. Each request comes to Answer,
 * which holds logins at a gate, looks for a forced status and then routes on path and method. The
 * test's methods and the handler share the notes and switches under one mutex; the gate has its
 * own, so a held login blocks neither the test nor other requests. Switches act on requests that
 * reach them after the call, so set them before the client starts.
 */
#pragma once

// A fake note-sync service on loopback, speaking the service's protocol: login, index pages of
// the asked length with a mark, fetch, update, create and delete. Its notes are kept in order;
// each request is recorded by the loopback service underneath. A path can be made to answer
// with a status of the test's choosing.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/Base64.h"
#include "foundation/JsonParser.h"
#include "import/WebServices.h"
#include "support/LoopbackService.h"

namespace plx::test {

class FakeNoteSync {
public:
    struct Note {
        std::string key;
        std::string content;
        // Raw JSON, pasted in without quoting, so it must be a valid array text.
        std::string tags = "[]";
        // The JSON text of the deletion mark; empty: no "deleted" member.
        std::string deleted = "false";
        // Written as a bare JSON number and raised through std::stoi on each update, so it must
        // hold a whole number: "1" becomes "2".
        std::string syncnum = "1";
        std::string version = "1";
        std::string modifydate = "1300000000.5";
    };

    // Starts from the current settings, so the addresses of the other services stay as they are.
    FakeNoteSync() : service_([this](LoopbackService::Request const& r) { return Answer(r); }) {
        WebServices services = WebServices::Current();
        services.noteSync = service_.Base();
        services.seconds = 5.0;
        WebServices::SetForTesting(services);
    }
    ~FakeNoteSync() {
        // Frees a login still waiting in Answer before the gate and its mutex are destroyed.
        AnswerLogins();
        WebServices services = WebServices::Current();
        services.noteSync = "http://127.0.0.1:9";
        WebServices::SetForTesting(services);
    }

    void Add(Note note) {
        std::lock_guard<std::mutex> hold(mutex_);
        notes_.push_back(std::move(note));
    }
    // Every answer to the path is this status with an empty body.
    void Fail(std::string const& path, int status) {
        std::lock_guard<std::mutex> hold(mutex_);
        failing_[path] = status;
    }
    void Heal(std::string const& path) {
        std::lock_guard<std::mutex> hold(mutex_);
        failing_.erase(path);
    }
    // The index hands out this mark with every page, whatever it holds.
    void EndlessMark(std::string mark) {
        std::lock_guard<std::mutex> hold(mutex_);
        endlessMark_ = std::move(mark);
    }
    // Logins wait for their answer until AnswerLogins: a service that answers late.
    void HoldLogins() {
        // Only the gate is locked here; requests to other paths go on being answered.
        std::lock_guard<std::mutex> hold(gateMutex_);
        loginsHeld_ = true;
    }
    void AnswerLogins() {
        {
            std::lock_guard<std::mutex> hold(gateMutex_);
            loginsHeld_ = false;
        }
        // Several logins may be waiting, so all are woken; each checks loginsHeld_ again under the
        // gate's mutex.
        gate_.notify_all();
    }
    // The create answer's content, in place of an echo of what was sent.
    void CreateAnswersContent(std::string content) {
        std::lock_guard<std::mutex> hold(mutex_);
        createContent_ = std::move(content);
    }
    // Returns a copy, which stays usable after the lock is gone and does not follow later updates.
    std::optional<Note> Find(std::string const& key) const {
        std::lock_guard<std::mutex> hold(mutex_);
        for (Note const& note : notes_)
            if (note.key == key) return note;
        return std::nullopt;
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return notes_.size();
    }

    LoopbackService& Service() { return service_; }
    std::vector<LoopbackService::Request> RequestsTo(std::string const& path) const {
        return service_.RequestsTo(path);
    }

    // Only the content is quoted and escaped; the other members go in as they stand. Index pages
    // and update answers leave the content out.
    static std::string Json(Note const& note, bool withContent) {
        std::string text = "{\"key\":\"" + note.key + "\"";
        if (withContent) text += ",\"content\":" + Quote(note.content);
        text += ",\"tags\":" + note.tags;
        if (!note.deleted.empty()) text += ",\"deleted\":" + note.deleted;
        text += ",\"syncnum\":" + note.syncnum + ",\"version\":" + note.version +
                ",\"modifydate\":\"" + note.modifydate + "\"}";
        return text;
    }
    static std::string Quote(std::string const& text) {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') quoted += '\\';
            if (c == '\n') {
                quoted += "\\n";
                continue;
            }
            quoted += c;
        }
        return quoted + "\"";
    }

private:
    using Reply = LoopbackService::Reply;

    Reply Answer(LoopbackService::Request const& request) {
        if (request.Path() == "/api/login") {
            // The wait comes before mutex_ is taken and its lock ends with this block. Waiting
            // with mutex_ held would block Add, Find and every other request.
            std::unique_lock<std::mutex> gate(gateMutex_);
            gate_.wait(gate, [this] { return !loginsHeld_; });
        }
        std::lock_guard<std::mutex> hold(mutex_);
        std::string const path = request.Path();
        // Looked up before routing, so a failing create or delete leaves the notes untouched and a
        // failing login uses up no token number.
        if (auto failing = failing_.find(path); failing != failing_.end())
            return {failing->second, ""};
        if (path == "/api/login") return {200, "TOKEN" + std::to_string(++logins_)};
        if (path == "/api2/index") return Index(request);
        if (path == "/api/delete") {
            std::string const key = request.QueryValue("key");
            // An unknown key is answered with 200 as well.
            std::erase_if(notes_, [&](Note const& note) { return note.key == key; });
            return {200, ""};
        }
        if (path == "/api2/data" && request.method == "POST") {
            std::istringstream stream(request.body);
            JsonToken const body = JsonParser(stream).Parse();
            Note note;
            // Counts creations, not notes, so a key is not given out again after a delete.
            note.key = "new" + std::to_string(++created_);
            note.content = createContent_ ? *createContent_ : body.Get("content").Value();
            note.tags = "[]";
            notes_.push_back(note);
            return {200, Json(note, true)};
        }
        std::string const dataPath = "/api2/data/";
        if (path.rfind(dataPath, 0) == 0) {
            std::string const key = path.substr(dataPath.size());
            for (Note& note : notes_) {
                if (note.key != key) continue;
                if (request.method == "POST") {
                    std::istringstream stream(request.body);
                    JsonToken const body = JsonParser(stream).Parse();
                    // Of the body only the content is taken; tags and deletion mark keep their
                    // values.
                    note.content = body.Get("content").Value();
                    note.syncnum = std::to_string(std::stoi(note.syncnum) + 1);
                    note.version = std::to_string(std::stoi(note.version) + 1);
                    note.modifydate = "1400000000";
                    return {200, Json(note, false)};
                }
                return {200, Json(note, true)};
            }
            return {404, ""};
        }
        return {404, ""};
    }

    // Runs with mutex_ already held by Answer and must not lock it again. With five notes and
    // length 2 the first page holds notes 0 and 1 and "mark2", the next 2 and 3 and "mark4", the
    // last note 4 and no mark, since 4 + 2 is not below 5.
    Reply Index(LoopbackService::Request const& request) {
        std::size_t const length = std::stoul(request.QueryValue("length"));
        std::string const mark = request.QueryValue("mark");
        std::size_t const start = mark.rfind("mark", 0) == 0 ? std::stoul(mark.substr(4)) : 0;
        std::string data;
        for (std::size_t i = start; i < notes_.size() && i < start + length; ++i)
            data += (data.empty() ? "" : ",") + Json(notes_[i], false);
        std::string page =
            "{\"count\":" + std::to_string(notes_.size()) + ",\"data\":[" + data + "]";
        if (endlessMark_)
            page += ",\"mark\":\"" + *endlessMark_ + "\"";
        else if (start + length < notes_.size())
            page += ",\"mark\":\"mark" + std::to_string(start + length) + "\"";
        return {200, page + "}"};
    }

    mutable std::mutex mutex_;
    std::vector<Note> notes_;
    std::map<std::string, int> failing_;
    std::optional<std::string> endlessMark_;
    std::optional<std::string> createContent_;
    int logins_ = 0;
    int created_ = 0;
    std::mutex gateMutex_;
    std::condition_variable gate_;
    bool loginsHeld_ = false;
    // Declared last, so it is built after and destroyed before the members its handler uses.
    LoopbackService service_;
};

}  // namespace plx::test
