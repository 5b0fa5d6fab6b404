#pragma once

// Settings of the installation rather than of a document: limits, the default text font and
// size of new documents, a name font, pairs of weblog-ping server and method, and the addresses
// of the Help menu's pages. Each has a default; an optional "config.xml" overrides any of them.
//
// A page's address is a URL, or a file among the program's resources named relative to them,
// with an optional "#anchor" ("help/guide.html#start"); an empty one leaves its menu item off.
// The maker's web pages have no default; the guide is the user guide among the resources.
//
// The file is the user's "config.xml" in the "config" folder of the support folder when there is
// one, else "config/config.xml" among the program's resources (see FindFile). It is XML with one
// root of any name; each setting is a child of the root named as the setting (case counts) whose
// text is the value. Strings are taken as they stand, blanks and line ends included; numbers are
// read as a leading decimal integer ("12 files" is 12, "many" is 0). A setting named twice takes
// the later value; deeper elements, attributes, unknown names and the root's name play no part. A
// missing, unreadable or malformed file leaves every setting at its default; nothing is reported.
//
// Every Config made reads the file anew. Global() is the one made on first use, never read again.
// Thread safety: a Config is read only after it is made; Global() may be called from any thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "document/XMLReader.h"

namespace plx {

class Config {
public:
    // Sets the defaults, then reads the file (Initialize).
    Config();
    virtual ~Config();
    // Reads the configuration file over the settings now held.
    virtual void Initialize();

    // The process-wide configuration: made, and the file read, on first use.
    static const Config& Global();
    // Where a configuration file of that name is: the user's copy in the support folder's
    // "config" folder when it exists, else the one among the resources in "config/", whether or
    // not it exists.
    static std::string FindFile(std::string_view name);

    int32_t RecentPostLimit() const { return recentPostLimit; }
    int32_t RecentFileLimit() const { return recentFileLimit; }
    int32_t UniqueValueLimit() const { return uniqueValueLimit; }
    const std::string& TechnoratiServer() const { return technoratiServer; }
    const std::string& TechnoratiMethod() const { return technoratiMethod; }
    const std::string& WeblogsComServer() const { return weblogsComServer; }
    const std::string& WeblogsComMethod() const { return weblogsComMethod; }
    const std::string& FeedsterServer() const { return feedsterServer; }
    const std::string& FeedsterMethod() const { return feedsterMethod; }
    const std::string& GoogleServer() const { return googleServer; }
    const std::string& GoogleMethod() const { return googleMethod; }
    const std::string& TextFont() const { return textFont; }
    // A text-size choice (5 is 16 points), not a point size.
    int32_t TextSize() const { return textSize; }
    const std::string& NameFont() const { return nameFont; }
    // The Help menu's pages: "WebPage", "ForumPage", "HelpPage", "GettingStartedPage",
    // "DashboardsPage".
    const std::string& WebPage() const { return webPage; }
    const std::string& ForumPage() const { return forumPage; }
    const std::string& HelpPage() const { return helpPage; }
    const std::string& GettingStartedPage() const { return gettingStartedPage; }
    const std::string& DashboardsPage() const { return dashboardsPage; }
    // "MapImageServer": the address of the static-map image service the map pane asks, its
    // query parameters appended; no default, so no map is asked for until the user names one.
    const std::string& MapImageServer() const { return mapImageServer; }
    // The web services' base addresses (scheme and host, no path): "NoteSyncServer",
    // "GeocodeServer" and "StatusServer", each defaulting to its service's public https host.
    const std::string& NoteSyncServer() const { return noteSyncServer; }
    const std::string& GeocodeServer() const { return geocodeServer; }
    const std::string& StatusServer() const { return statusServer; }
    // "NetworkTimeout": how long a web service's request may take, in whole seconds (15).
    int32_t NetworkTimeout() const { return networkTimeout; }
    // The book panel's services (scheme and host, no path): "ISBNServer", the book-data service,
    // has no default, and its key is the user's; "CoverServer" (the shop's image server),
    // "AmazonServer", "GoodreadsServer", "LibraryThingServer" and "WorldCatServer" default to
    // their public https hosts. "AmazonTag", the shop's associate tag, is empty by default.
    const std::string& ISBNServer() const { return isbnServer; }
    const std::string& CoverServer() const { return coverServer; }
    const std::string& AmazonServer() const { return amazonServer; }
    const std::string& GoodreadsServer() const { return goodreadsServer; }
    const std::string& LibraryThingServer() const { return libraryThingServer; }
    const std::string& WorldCatServer() const { return worldCatServer; }
    const std::string& AmazonTag() const { return amazonTag; }

private:
    friend class ConfigReader;

    int32_t recentPostLimit;
    int32_t recentFileLimit;
    int32_t uniqueValueLimit;
    std::string technoratiServer;
    std::string technoratiMethod;
    std::string weblogsComServer;
    std::string weblogsComMethod;
    std::string feedsterServer;
    std::string feedsterMethod;
    std::string googleServer;
    std::string googleMethod;
    std::string textFont;
    int32_t textSize;
    std::string nameFont;
    std::string webPage;
    std::string forumPage;
    std::string helpPage;
    std::string gettingStartedPage;
    std::string dashboardsPage;
    std::string mapImageServer;
    std::string noteSyncServer;
    std::string geocodeServer;
    std::string statusServer;
    int32_t networkTimeout;
    std::string isbnServer;
    std::string coverServer;
    std::string amazonServer;
    std::string goodreadsServer;
    std::string libraryThingServer;
    std::string worldCatServer;
    std::string amazonTag;
};

// Reads a configuration file into a Config.
class ConfigReader : public XMLReader {
public:
    explicit ConfigReader(Config& config) : config_(config) {}
    ~ConfigReader() override;
    // False without a root; otherwise applies every known child of the root, in order.
    bool Finish() override;
    // The element's text read as a leading decimal integer; 0 when it begins with none.
    virtual int32_t GetInt(const XMLItem& element) const;

private:
    Config& config_;
};

}  // namespace plx
