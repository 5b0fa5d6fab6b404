/*
 * Runs one blocking transfer on a fresh curl handle and sorts its outcome into an HttpAnswer.
 * Perform sets its options first, and during the transfer Write gathers the body through a Sink on
 * Perform's stack. Afterwards the size limit is judged before curl's own result, and status, type
 * and final address are read only when both passed. Perform does not call IsServiceAddress, so a
 * caller that wants that rule must test the address first.
 */
#include "model/CurlEasy.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/core/Ascii.h"
#include "platform/core/ThreadPool.h"

namespace plx {

namespace {

// Carries the answer's body and its limit into the write callback; the body is borrowed and must
// outlive the transfer.
struct Sink {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    std::size_t const bytes = size * count;
    // Tested before appending, so the body never exceeds the limit: with 8 bytes held and a limit
    // of 10, a block of 2 is taken and a block of 3 stops the transfer.
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

void GlobalInit() {
    static std::once_flag once;
    // Concurrent first requests wait here until curl's global set-up has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::unique_ptr<char, TextDeleter> owned(text);
    // The text is copied into the result before `owned` gives curl's buffer back.
    return owned.get();
}

}  // namespace

bool CurlEasy::IsServiceAddress(std::string const& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    std::string const scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    std::string const host = UrlPart(parsed.get(), CURLUPART_HOST);
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

std::string CurlEasy::PercentEncode(std::string const& text) {
    static char const kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // The unsigned type keeps c >> 4 between 0 and 15: byte 0xC3 becomes "%C3", where a negative
    // char would index outside the table.
    for (unsigned char c : text) {
        if (ascii::IsAlnum(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

HttpAnswer CurlEasy::Perform(HttpRequest const& request) {
    HttpAnswer answer;
    GlobalInit();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        answer.error = "the network library could not start";
        return answer;
    }
    CURL* curl = handle.get();
    Sink sink{&answer.body, request.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.protocols.c_str());
    // Redirect targets have their own list, so a redirect cannot lead to a scheme the request did
    // not name.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.protocols.c_str());
    // Curl follows no redirect unless told to, so with kRefuse a 3xx status comes back as an
    // answer for which Succeeded is false.
    if (request.redirects == HttpRequest::Redirects::kFollow) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Limits the whole transfer, in milliseconds: 1.5 seconds becomes 1500. Curl takes 0 as no
    // limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.seconds * 1000));
    // Keeps curl from using signals for its time-outs, which would not suit a process with many
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (request.method == HttpRequest::Method::kPost) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets a body with zero bytes go out whole. Curl does not copy the body,
        // so the request must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (std::string const& line : request.headers) {
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (!longer) break;
        // The longer list contains the old one, so ownership is let go first; reset alone would
        // free entries still in use.
        headers.release();
        headers.reset(longer);
    }
    // A POST without its own type would be sent as a form; the services read the body as it is.
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // Starts empty so that, after a failure, an empty buffer shows curl wrote no details and the
    // general text for the code is used.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    CURLcode result = CURLE_OK;
    {
        // An answer may take its time-out: the worker waiting for it leaves its place to others.
        platform::ThreadPool::Blocking waiting;
        result = curl_easy_perform(curl);
    }
    // Comes before the result test because the refused write also makes curl fail, and its write
    // error would hide the real reason.
    if (sink.tooLarge) {
        answer.body.clear();
        answer.tooLarge = true;
        answer.error = "the answer is larger than the limit";
        return answer;
    }
    if (result != CURLE_OK) {
        answer.body.clear();
        answer.error = message[0] ? message : curl_easy_strerror(result);
        return answer;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    // Curl owns this string and the address below and frees them with the handle, so the answer
    // takes copies.
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        answer.contentType = type;
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        answer.url = effective;
    return answer;
}

}  // namespace plx
