#pragma once

// A pasted or dropped web address: the target's URL becomes it and, when a title came with it,
// the target's name becomes the title. It reports valid false: the import manager counts a URL
// import by itself.

#include <optional>
#include <string>

#include "import/Importable.h"

namespace plx {

class ImportableURL : public Importable {
public:
    explicit ImportableURL(std::string url);

    // Keeps the title.
    void SetName(std::string const& name) override;

    std::string const& URL() const { return url_; }
    std::optional<std::string> const& Name() const { return name_; }

protected:
    void ImportSelf(ImportManager& manager) override;

private:
    std::string url_;
    std::optional<std::string> name_;
};

}  // namespace plx
