#pragma once

// The language's play as sounds of the freedesktop sound theme, played by libcanberra: a name is
// a sound's event id ("bell", "complete", "message-new-instant"), and a name with no sound in the
// theme plays nothing. Playing does not wait for the sound. Without a sound system (no driver,
// no device, no sound server) nothing plays and one line goes to the log: one for every outage,
// not one a call.
//
// Thread safety: Play may be called from any thread; calls are taken one at a time.

#include <memory>
#include <string>

#include "action/OutsideEffects.h"
#include "platform/core/Mutex.h"

namespace plx {

class SoundThemePlayer : public OutsideEffects::Sounds {
public:
    // What starts a sound: the library's, or a test's. Called one call at a time.
    class Backend {
    public:
        virtual ~Backend() = default;
        // 0 (CA_SUCCESS) once the sound has started; a libcanberra error code otherwise.
        virtual int Play(std::string const& eventId) = 0;
    };
    // libcanberra's: a context made on the first sound, for this program.
    static std::unique_ptr<Backend> Canberra();

    explicit SoundThemePlayer(std::unique_ptr<Backend> backend);
    ~SoundThemePlayer() override;

    void Play(std::string const& name) override;

private:
    platform::Mutex mutex_{platform::LockRank::kLeaf, "SoundThemePlayer"};
    std::unique_ptr<Backend> backend_ PLX_GUARDED_BY(mutex_);
    // Since the last failure logged, no sound started.
    bool failing_ PLX_GUARDED_BY(mutex_) = false;
};

}  // namespace plx
