#pragma once

// A progress placard for long work: a small window with a title, a subtitle and a bar from `min`
// to `max` (0 to 100 at first). Long-running logic makes one (Create), drives it and deletes it.
//
// Threads: a placard belongs to the thread that made it, which may be a worker. Every call that
// reaches the window is performed on the main thread: from the main thread at once, from any other
// thread posted to the main queue in the order of the calls and never waited for, so a worker
// never waits for the main thread. The window goes on the main thread too, after everything
// posted before it. Hide closes the window once; later Hides and the destructor close nothing.

#include <functional>
#include <memory>
#include <string>

#include "document/QelvoReader.h"

namespace plx {

class PlacardController;

class CPlacard {
public:
    static std::unique_ptr<CPlacard> Create(std::string const& title);
    // A reader's progress shown on a placard made when the reader first reports (titled with
    // that report's subtitle) and gone with the returned function's last copy.
    static QelvoReader::Progress ReaderProgress();

    explicit CPlacard(std::string const& title);
    virtual ~CPlacard();
    CPlacard(CPlacard const&) = delete;
    CPlacard& operator=(CPlacard const&) = delete;

    virtual void ChangeTitle(std::string const& text);
    virtual void Subtitle(std::string const& text);
    virtual void SetRange(float min, float max);
    virtual void Bump(float delta);
    virtual void Hide();
    virtual void Update();
    virtual void set_min(float value);
    virtual void set_max(float value);
    virtual void set_value(float value);

    std::string const& Title() const { return title_; }
    std::string const& SubtitleText() const { return subtitle_; }
    float Min() const { return min_; }
    float Max() const { return max_; }
    float Value() const { return value_; }
    bool Hidden() const { return hidden_; }
    // The window; read it on the main thread only.
    PlacardController* Controller() const { return window_ ? window_->get() : nullptr; }

private:
    // Runs the step with the window on the main thread (see above).
    void OnMain(std::function<void(PlacardController&)> step);

    std::string title_;
    std::string subtitle_;
    float min_ = 0;
    float max_ = 100;
    float value_ = 0;
    bool hidden_ = false;
    // Made, used and deleted on the main thread; the slot is shared with the posted steps.
    std::shared_ptr<std::unique_ptr<PlacardController>> window_;
};

}  // namespace plx
