#pragma once

// Follows the links of an exported folder of pages: every relative href and src must lead to a
// file that the export wrote, below the folder. Links with a scheme ("http:", "mailto:"), links
// from the site's root ("/x") or another host ("//x"), and links within the page ("#x", "") are
// left alone; a fragment or query is set aside and percent escapes are decoded before the file
// is looked for, from the folder of the page that holds the link.

#include <cstddef>
#include <string>
#include <vector>

namespace plx::test {

struct BrokenLink {
    std::string page;  // relative to the crawled folder
    std::string link;  // as written, entities decoded
};

struct Crawl {
    std::vector<std::string> pages;  // relative to the folder, sorted
    std::size_t relativeLinks = 0;   // relative links followed
    std::vector<BrokenLink> broken;
};

// The values of the href and src attributes of the tags of an HTML text, in order, with the
// character references &amp; &lt; &gt; &quot; &apos; &#39; decoded; comments are skipped.
std::vector<std::string> LinksOf(std::string const& html);

// The link read as a file relative to its page: scheme, root, host and page-internal links give
// "" ; otherwise the path with fragment and query removed and percent escapes decoded.
std::string RelativeFileOf(std::string const& link);

// Crawls every page (files ending in .html or .htm) below the folder.
Crawl CrawlLinks(std::string const& folder);

}  // namespace plx::test
