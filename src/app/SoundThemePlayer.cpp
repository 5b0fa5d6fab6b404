#include "app/SoundThemePlayer.h"

#include <canberra.h>

#include <optional>
#include <utility>

#include "platform/core/Log.h"

namespace plx {

namespace {

constexpr char const* kProgramName = "Plenthorn";
constexpr char const* kProgramID = "plenthorn";

struct ContextDeleter {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};
struct ProplistDeleter {
    void operator()(ca_proplist* properties) const { ca_proplist_destroy(properties); }
};
using Context = std::unique_ptr<ca_context, ContextDeleter>;
using Proplist = std::unique_ptr<ca_proplist, ProplistDeleter>;

// Properties of the given names and values; null when the library could not make them.
Proplist Properties(std::initializer_list<std::pair<char const*, char const*>> entries) {
    ca_proplist* made = nullptr;
    if (ca_proplist_create(&made) != CA_SUCCESS) return nullptr;
    Proplist properties(made);
    for (auto const& [name, value] : entries)
        if (ca_proplist_sets(properties.get(), name, value) != CA_SUCCESS) return nullptr;
    return properties;
}

class CanberraBackend : public SoundThemePlayer::Backend {
public:
    int Play(std::string const& eventId) override {
        if (!context_) {
            int const opened = Open();
            if (opened != CA_SUCCESS) return opened;
        }
        Proplist const properties = Properties({{CA_PROP_EVENT_ID, eventId.c_str()}});
        if (!properties) return CA_ERROR_OOM;
        int const code =
            ca_context_play_full(context_.get(), 0, properties.get(), nullptr, nullptr);
        // The sound system went away: the next sound opens a context again.
        if (code != CA_SUCCESS && code != CA_ERROR_NOTFOUND) context_.reset();
        return code;
    }

private:
    // Made and opened on the first sound; made again after a failure, in case the sound system
    // came back.
    int Open() {
        ca_context* made = nullptr;
        int code = ca_context_create(&made);
        if (code != CA_SUCCESS) return code;
        Context context(made);
        Proplist const properties = Properties(
            {{CA_PROP_APPLICATION_NAME, kProgramName}, {CA_PROP_APPLICATION_ID, kProgramID}});
        if (properties) ca_context_change_props_full(context.get(), properties.get());
        code = ca_context_open(context.get());
        if (code != CA_SUCCESS) return code;
        context_ = std::move(context);
        return CA_SUCCESS;
    }

    Context context_;
};

}  // namespace

std::unique_ptr<SoundThemePlayer::Backend> SoundThemePlayer::Canberra() {
    return std::make_unique<CanberraBackend>();
}

SoundThemePlayer::SoundThemePlayer(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)) {}

SoundThemePlayer::~SoundThemePlayer() = default;

void SoundThemePlayer::Play(std::string const& name) {
    if (name.empty()) return;
    std::optional<std::string> failure;
    {
        platform::MutexLock hold(mutex_);
        if (!backend_) return;
        int const code = backend_->Play(name);
        if (code == CA_SUCCESS) {
            failing_ = false;
        } else if (code != CA_ERROR_NOTFOUND && !failing_) {
            // A name the theme has no sound for plays nothing and is no outage.
            failing_ = true;
            failure = ca_strerror(code);
        }
    }
    if (failure)
        platform::Log::Write(platform::Log::Level::Warning,
                             "Sounds: nothing played, no sound system: " + *failure);
}

}  // namespace plx
