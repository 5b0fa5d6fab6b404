/*
 * Holds the installed speech, sound, notification and status services for the whole process. Each
 * Install overload and its getter reach one slot of a single shared structure through Put and
 * Take, under one mutex. A getter returns null until something is installed, so callers must test
 * the result.
 */
#include "action/OutsideEffects.h"

#include "platform/core/Mutex.h"

namespace plx {

namespace {

struct Installed {
    platform::Mutex mutex{platform::LockRank::kLeaf, "installed outside effects"};
    std::shared_ptr<OutsideEffects::Speech> speech PLX_GUARDED_BY(mutex);
    std::shared_ptr<OutsideEffects::Sounds> sounds PLX_GUARDED_BY(mutex);
    std::shared_ptr<OutsideEffects::Notifications> notifications PLX_GUARDED_BY(mutex);
    std::shared_ptr<OutsideEffects::StatusPosting> posting PLX_GUARDED_BY(mutex);
};

Installed& Services() {
    static Installed* services = new Installed;  // never destroyed: workers may call at exit
    return *services;
}

// The member pointer picks the slot, so one function serves all four services. Installing replaces
// the earlier service, and installing null empties the slot.
template <class Service>
void Put(std::shared_ptr<Service> Installed::*slot, std::shared_ptr<Service> service) {
    Installed& services = Services();
    platform::MutexLock hold(services.mutex);
    services.*slot = std::move(service);
}

template <class Service>
std::shared_ptr<Service> Take(std::shared_ptr<Service> Installed::*slot) {
    Installed& services = Services();
    platform::MutexLock hold(services.mutex);
    // The copy is made under the lock and the service is called after it is released. The caller's
    // share keeps the service alive even if another is installed meanwhile.
    return services.*slot;
}

}  // namespace

void OutsideEffects::Install(std::shared_ptr<Speech> s) { Put(&Installed::speech, std::move(s)); }
void OutsideEffects::Install(std::shared_ptr<Sounds> s) { Put(&Installed::sounds, std::move(s)); }
void OutsideEffects::Install(std::shared_ptr<Notifications> n) {
    Put(&Installed::notifications, std::move(n));
}
void OutsideEffects::Install(std::shared_ptr<StatusPosting> p) {
    Put(&Installed::posting, std::move(p));
}

std::shared_ptr<OutsideEffects::Speech> OutsideEffects::GetSpeech() {
    return Take(&Installed::speech);
}
std::shared_ptr<OutsideEffects::Sounds> OutsideEffects::GetSounds() {
    return Take(&Installed::sounds);
}
std::shared_ptr<OutsideEffects::Notifications> OutsideEffects::GetNotifications() {
    return Take(&Installed::notifications);
}
std::shared_ptr<OutsideEffects::StatusPosting> OutsideEffects::GetStatusPosting() {
    return Take(&Installed::posting);
}

// The getters and services do not apply this test here; callers ask it before passing a name on.
// "a.b" passes, "a/b" and "a..b" do not, and the empty name passes.
bool OutsideEffects::IsPlainName(std::string const& name) {
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace plx
