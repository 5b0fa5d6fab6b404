#pragma once

// What the language's outside effects reach: speech, system sounds, user notifications and
// status posting. The interface installs its services; with none installed nothing happens and
// the functions answer as they always do. Installed services are called on the evaluating
// thread and see to their own threads.
//
// Sound and voice names come from documents: names holding "/" or ".." never reach a service
// (IsPlainName), and a service that starts a program for one passes it in argv, never through a
// shell.
//
// Thread safety: install before documents run; reading is safe from any thread.

#include <memory>
#include <optional>
#include <string>

#include "foundation/STime.h"

namespace plx {

class OutsideEffects {
public:
    class Speech {
    public:
        virtual ~Speech() = default;
        // An empty voice is the user's voice; what arrives while speaking is queued.
        virtual void Speak(std::string const& text, std::string const& voice) = 0;
    };
    class Sounds {
    public:
        virtual ~Sounds() = default;
        // A name without a sound plays nothing.
        virtual void Play(std::string const& name) = 0;
    };
    class Notifications {
    public:
        virtual ~Notifications() = default;
        // With the default sound; shown even while the program is in front. Without a moment,
        // at once.
        virtual void Deliver(std::string const& title, std::string const& text,
                             std::optional<STime> when) = 0;
    };
    class StatusPosting {
    public:
        virtual ~StatusPosting() = default;
        // Answers what the service said; the post completes on the service's own schedule.
        virtual std::string Post(std::string const& account, std::string const& status) = 0;
    };

    static void Install(std::shared_ptr<Speech> speech);
    static void Install(std::shared_ptr<Sounds> sounds);
    static void Install(std::shared_ptr<Notifications> notifications);
    static void Install(std::shared_ptr<StatusPosting> posting);
    static std::shared_ptr<Speech> GetSpeech();
    static std::shared_ptr<Sounds> GetSounds();
    static std::shared_ptr<Notifications> GetNotifications();
    static std::shared_ptr<StatusPosting> GetStatusPosting();

    // Neither "/" nor "..": a name, not a path.
    static bool IsPlainName(std::string const& name);
};

}  // namespace plx
