/*
 * Keeps a progress window's title, subtitle, range and value in plain fields on the calling
 * thread, and sends each change to the window as a step. The steps carry the shared window slot.
 * Construction sends the step that makes the window first, and destruction sends the one that
 * empties the slot last, so steps posted from a worker find the window in between.
 */
#include "app/CPlacard.h"

#include "app/PlacardController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

using Window = std::shared_ptr<std::unique_ptr<PlacardController>>;

// On the main thread at once; from elsewhere posted in order, never waited for.
void Perform(std::function<void()> step) {
    if (platform::IsMainThread())
        step();
    else
        platform::DispatchQueue::Main()->Async(std::move(step));
}

}  // namespace

std::unique_ptr<CPlacard> CPlacard::Create(std::string const& title) {
    return std::make_unique<CPlacard>(title);
}

CPlacard::CPlacard(std::string const& title)
    : title_(title), window_(std::make_shared<std::unique_ptr<PlacardController>>()) {
    // The step captures the slot rather than `this`, so it can still run after a worker has
    // already deleted the placard.
    Perform([window = window_] {
        *window = std::make_unique<PlacardController>();
        (*window)->WindowDidLoad();
    });
    ChangeTitle(title);
}

CPlacard::~CPlacard() {
    // In a destructor this virtual call reaches CPlacard's own Hide, and `hidden_` makes it do
    // nothing if the window was closed earlier.
    Hide();
    // The window goes on the main thread, after every step posted before.
    Perform([window = std::move(window_)] { window->reset(); });
}

void CPlacard::OnMain(std::function<void(PlacardController&)> step) {
    Perform([window = window_, step = std::move(step)] {
        if (*window) step(**window);
    });
}

void CPlacard::ChangeTitle(std::string const& text) {
    title_ = text;
    OnMain([text](PlacardController& controller) { controller.SetTitle(text); });
}

void CPlacard::Subtitle(std::string const& text) {
    subtitle_ = text;
    OnMain([text](PlacardController& controller) { controller.SetSubtitle(text); });
}

void CPlacard::set_min(float value) {
    min_ = value;
    OnMain([value](PlacardController& controller) { controller.SetMinimum(value); });
}

void CPlacard::set_max(float value) {
    max_ = value;
    OnMain([value](PlacardController& controller) { controller.SetMaximum(value); });
}

void CPlacard::set_value(float value) {
    value_ = value;
    OnMain([value](PlacardController& controller) { controller.SetValue(value); });
}

void CPlacard::SetRange(float min, float max) {
    set_min(min);
    set_max(max);
}

void CPlacard::Bump(float delta) { set_value(value_ + delta); }

void CPlacard::Update() {
    OnMain([](PlacardController& controller) { controller.Update(); });
}

void CPlacard::Hide() {
    if (hidden_) return;
    hidden_ = true;
    OnMain([](PlacardController& controller) { controller.close(); });
}

QelvoReader::Progress CPlacard::ReaderProgress() {
    // Copies of a std::function copy its captures, so the placard sits behind a shared pointer and
    // all copies drive the same one. A first report of 50 out of 200 without a subtitle makes a
    // placard titled "Loading...", with range 0 to 200 and value 50.
    auto placard = std::make_shared<std::unique_ptr<CPlacard>>();
    return [placard](int64_t done, int64_t total, std::string const& subtitle) {
        if (!*placard) {
            *placard = Create(subtitle.empty() ? std::string("Loading...") : subtitle);
            (*placard)->SetRange(0, float(total));
        } else if (!subtitle.empty()) {
            (*placard)->Subtitle(subtitle);
        }
        (*placard)->set_value(float(done));
    };
}

}  // namespace plx
