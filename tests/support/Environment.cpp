#include "support/Environment.h"

#include <stdlib.h>
#include <time.h>

#include "foundation/DateFormatterUtilities.h"

namespace plx::test {

Environment::~Environment() {
    for (auto const& [name, old] : saved_) {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // ICU keeps the zone it last read from TZ while the C library and Qt read TZ afresh: a zone
    // a test set would stay ICU's for the tests after it, and a day picked in one zone would be
    // read in the other.
    if (saved_.count("TZ")) {
        tzset();
        DateFormatterUtilities::LocaleHasChanged();
    }
}

void Environment::Set(std::string const& name, char const* value) {
    // Only the value from before the first change is put back.
    if (!saved_.count(name)) {
        char const* old = getenv(name.c_str());
        saved_.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    if (value)
        setenv(name.c_str(), value, 1);
    else
        unsetenv(name.c_str());
}

}  // namespace plx::test
