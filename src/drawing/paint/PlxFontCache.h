#pragma once

// The process-wide cache of installed fonts by description (name, size, italic, bold), through
// which fonts are made for measuring and drawing; it keeps at most 100 and starts afresh when
// full. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace plx {

class SFont;
struct PlatformFont;

class PlxFontCache {
public:
    static constexpr size_t kLimit = 100;

    static PlxFontCache& Shared();

    // The font kept for the description, or none.
    std::shared_ptr<PlatformFont const> getFont(SFont const& font) const;
    void setFont(std::shared_ptr<PlatformFont const> made, SFont const& font);
    // The kept font of the description, made and kept when there is none.
    std::shared_ptr<PlatformFont const> Get(std::string const& name, double size, bool bold,
                                            bool italic);

private:
    using Key = std::tuple<std::string, double, bool, bool>;
    void Keep(Key key, std::shared_ptr<PlatformFont const> made);
    std::map<Key, std::shared_ptr<PlatformFont const>> fonts_;
};

}  // namespace plx
