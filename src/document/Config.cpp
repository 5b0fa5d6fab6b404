/*
 * Gives the settings their built-in defaults, then lets the XML configuration file overwrite them.
 * Construction ends in Initialize, which hands the Config to a ConfigReader; Finish matches the
 * root's children by name against two tables of member pointers and writes straight into the
 * Config. Global keeps one shared instance, while FindFile only resolves a path.
 */
#include "document/Config.h"

#include "document/XMLItem.h"
#include "foundation/SFile.h"

namespace plx {

// Strings missing from this list, such as googleServer, webPage and isbnServer, start empty. An
// int32_t has no such starting value, so each numeric setting has to be listed.
Config::Config()
    : recentPostLimit(20),
      recentFileLimit(7),
      uniqueValueLimit(20),
      technoratiServer("http://rpc.technorati.com/rpc/ping"),
      technoratiMethod("weblogUpdates.ping"),
      weblogsComServer("http://rpc.weblogs.com/RPC2"),
      weblogsComMethod("weblogUpdates.ping"),
      feedsterServer("http://api.feedster.com/ping"),
      feedsterMethod("weblogUpdates.ping"),
      textFont("HoeflerText-Regular"),
      textSize(5),
      nameFont("HelveticaNeue"),
      helpPage("help/guide.html#start"),
      gettingStartedPage("help/guide.html#getting-started"),
      dashboardsPage("Actions and Dashboards.pdf"),
      noteSyncServer("https://simple-note.appspot.com"),
      geocodeServer("https://maps.googleapis.com"),
      statusServer("https://api.twitter.com"),
      networkTimeout(15),
      coverServer("https://images.amazon.com"),
      amazonServer("https://www.amazon.com"),
      goodreadsServer("https://www.goodreads.com"),
      libraryThingServer("https://www.librarything.com"),
      worldCatServer("https://www.worldcat.org") {
    // Comes last because the reader writes into members that must already hold their defaults.
    // Called from a constructor, it runs Config's own version even when a derived class overrides
    // it.
    Initialize();
}

Config::~Config() = default;

void Config::Initialize() {
    const SFile file = SFile::ConfigFile("config.xml");
    if (!file.Exists()) return;
    // A file that does not parse leaves the defaults; its message goes with the reader.
    ConfigReader reader(*this);
    reader.Parse(file);
}

const Config& Config::Global() {
    // The language runs this initialization once; threads arriving meanwhile wait until the file
    // has been read.
    static const Config config;
    return config;
}

std::string Config::FindFile(std::string_view name) {
    return SFile::ConfigFile(std::string(name)).UnixPath();
}

ConfigReader::~ConfigReader() = default;

bool ConfigReader::Finish() {
    const XMLItem* root = GetRoot();
    if (!root) return false;
    Config& c = config_;
    struct Number {
        std::string_view name;
        int32_t Config::*field;
    };
    struct Text {
        std::string_view name;
        std::string Config::*field;
    };
    // A numeric setting needs a row here, a member, and a default in the constructor; the row's
    // name is matched against the element's name.
    static constexpr Number kNumbers[] = {
        {"RecentPostLimit", &Config::recentPostLimit},
        {"RecentFileLimit", &Config::recentFileLimit},
        {"UniqueValueLimit", &Config::uniqueValueLimit},
        {"TextSize", &Config::textSize},
        {"NetworkTimeout", &Config::networkTimeout},
    };
    static constexpr Text kTexts[] = {
        {"TechnoratiServer", &Config::technoratiServer},
        {"TechnoratiMethod", &Config::technoratiMethod},
        {"WeblogsComServer", &Config::weblogsComServer},
        {"WeblogsComMethod", &Config::weblogsComMethod},
        {"FeedsterServer", &Config::feedsterServer},
        {"FeedsterMethod", &Config::feedsterMethod},
        {"GoogleServer", &Config::googleServer},
        {"GoogleMethod", &Config::googleMethod},
        {"TextFont", &Config::textFont},
        {"NameFont", &Config::nameFont},
        {"WebPage", &Config::webPage},
        {"ForumPage", &Config::forumPage},
        {"HelpPage", &Config::helpPage},
        {"GettingStartedPage", &Config::gettingStartedPage},
        {"DashboardsPage", &Config::dashboardsPage},
        {"MapImageServer", &Config::mapImageServer},
        {"NoteSyncServer", &Config::noteSyncServer},
        {"GeocodeServer", &Config::geocodeServer},
        {"StatusServer", &Config::statusServer},
        {"ISBNServer", &Config::isbnServer},
        {"CoverServer", &Config::coverServer},
        {"AmazonServer", &Config::amazonServer},
        {"GoodreadsServer", &Config::goodreadsServer},
        {"LibraryThingServer", &Config::libraryThingServer},
        {"WorldCatServer", &Config::worldCatServer},
        {"AmazonTag", &Config::amazonTag},
    };
    // Going through the children in file order lets the last duplicate win: TextSize 4 followed by
    // TextSize 6 leaves 6.
    for (const XMLItem* child : root->Children()) {
        // The default is replaced even when the text is no number: a NetworkTimeout of "soon"
        // stores 0, not 15.
        for (const Number& n : kNumbers)
            if (child->Is(n.name)) c.*n.field = GetInt(*child);
        for (const Text& t : kTexts)
            if (child->Is(t.name)) c.*t.field = child->Text();
    }
    return true;
}

int32_t ConfigReader::GetInt(const XMLItem& element) const {
    return XMLItem::ReadInt(element.Text());
}

}  // namespace plx
