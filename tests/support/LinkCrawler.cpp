/*
 * Gathers the pages of a folder and records each relative link that doesn't lead to a regular file
 * inside it. CrawlLinks lists and sorts the pages, then hands each page's text to LinksOf, a small
 * hand-written tag scanner, and each link found to RelativeFileOf. An empty string from
 * RelativeFileOf means the link isn't to be checked, so it is neither counted nor reported. The
 * functions share no state; everything passes between them by value.
 */
#include "support/LinkCrawler.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plx::test {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Works in a single pass and never looks again at what it wrote, so "&amp;lt;" becomes "&lt;" and
// not "<". An "&" that starts none of the listed references is copied as it stands.
std::string DecodeReferences(std::string const& value) {
    static constexpr std::pair<char const*, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
        {"&#39;", '\''}};
    std::string out;
    for (size_t i = 0; i < value.size();) {
        bool replaced = false;
        if (value[i] == '&') {
            for (auto const& [name, c] : kNamed) {
                std::string_view const n(name);
                if (value.compare(i, n.size(), n) == 0) {
                    out += c;
                    i += n.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += value[i++];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string ReadFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> LinksOf(std::string const& html) {
    std::vector<std::string> links;
    size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            size_t const end = html.find("-->", i + 4);
            // A comment that is never closed swallows the rest of the text, so the scan ends here.
            if (end == std::string::npos) break;
            i = end + 3;
            continue;
        }
        ++i;
        // Only a letter after "<" opens a tag; closing tags, "<!DOCTYPE" and a bare "<" are passed
        // over.
        if (i >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i]))) continue;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && html[i] != '/') ++i;
        // The attributes, up to the end of the tag.
        while (i < html.size() && html[i] != '>') {
            if (IsSpace(html[i]) || html[i] == '/') {
                ++i;
                continue;
            }
            size_t const nameStart = i;
            while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>' &&
                   html[i] != '/')
                ++i;
            std::string const name = Lower(html.substr(nameStart, i - nameStart));
            while (i < html.size() && IsSpace(html[i])) ++i;
            // An attribute without a value, such as "download" in "<a download href=x>": i already
            // stands at the next name or at ">", so the loop goes on from there.
            if (i >= html.size() || html[i] != '=') continue;
            ++i;
            while (i < html.size() && IsSpace(html[i])) ++i;
            std::string value;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                char const quote = html[i++];
                size_t const end = html.find(quote, i);
                // Without its closing quote the value has no end, so only the links gathered so
                // far are given.
                if (end == std::string::npos) return links;
                value = html.substr(i, end - i);
                i = end + 1;
            } else {
                // An unquoted value keeps its slashes, unlike a name: href=a/b.html gives
                // "a/b.html".
                size_t const start = i;
                while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') ++i;
                value = html.substr(start, i - start);
            }
            if (name == "href" || name == "src") links.push_back(DecodeReferences(value));
        }
    }
    return links;
}

std::string RelativeFileOf(std::string const& link) {
    size_t start = 0;
    while (start < link.size() && IsSpace(link[start])) ++start;
    size_t end = link.size();
    while (end > start && IsSpace(link[end - 1])) --end;
    std::string path = link.substr(start, end - start);
    // Cut before the escapes are decoded, so that an escaped "%23" or "%3F" stays part of the file
    // name.
    path = path.substr(0, path.find_first_of("#?"));
    if (path.empty() || path.front() == '/') return {};
    // A scheme: letters, digits, "+", "-", "." before the first ":" (and before any "/").
    size_t const colon = path.find(':');
    // A colon after the first "/" belongs to a path: "mailto:x" is skipped, while "a/b:c" is kept
    // as a file.
    if (colon != std::string::npos && colon < path.find('/') &&
        std::isalpha(static_cast<unsigned char>(path.front())) &&
        std::all_of(path.begin(), path.begin() + static_cast<long>(colon), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return {};
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, the letter "A". A "%" without two hex digits after it is
        // kept literally.
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
            HexValue(path[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

Crawl CrawlLinks(std::string const& folder) {
    Crawl crawl;
    std::error_code error;
    fs::path const base = fs::weakly_canonical(folder, error);
    if (error) return crawl;
    // The closing "/" keeps a sibling out: with base "/tmp/out", the file "/tmp/out2/a.html" must
    // not count as inside.
    std::string const baseText = base.string() + "/";
    for (auto const& entry : fs::recursive_directory_iterator(base, error)) {
        std::string const extension = Lower(entry.path().extension().string());
        if (!entry.is_regular_file() || (extension != ".html" && extension != ".htm")) continue;
        crawl.pages.push_back(fs::relative(entry.path(), base).string());
    }
    // Directory iteration has no set order; sorting makes the order of the reports repeatable.
    std::sort(crawl.pages.begin(), crawl.pages.end());
    for (std::string const& page : crawl.pages) {
        fs::path const pagePath = base / page;
        for (std::string const& link : LinksOf(ReadFile(pagePath))) {
            std::string const file = RelativeFileOf(link);
            if (file.empty()) continue;
            ++crawl.relativeLinks;
            // Resolves ".." and symbolic links before the prefix test below, and accepts a path
            // whose last parts don't exist, so a missing file gets as far as the regular file
            // test.
            fs::path const target = fs::weakly_canonical(pagePath.parent_path() / file, error);
            bool const inside = !error && target.string().rfind(baseText, 0) == 0;
            if (!inside || !fs::is_regular_file(target, error))
                crawl.broken.push_back({page, link});
        }
    }
    return crawl;
}

}  // namespace plx::test
