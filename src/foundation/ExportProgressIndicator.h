#pragma once

// Drives a progress bar (a bar with a label, shown over the map while an export runs) from the
// exporter, which may work off the main thread.
//
// The indicator holds the bar weakly: a bar that has gone is simply not told any more. What it
// tells the bar:
//   Initialize   on the main thread: the maximum, then show. From any other thread the two steps
//                run on the main queue and the caller waits for them, so the worker must not do
//                this while the main thread waits for it.
//   Update, SetMax, Show, Hide   on the calling thread; a bar that lives in the interface passes
//                them on to the main thread itself.
//   Close        later, on the main queue, without waiting: hides the bar that was in use when
//                Close was called and lets go of it, unless another bar was put to use meanwhile.
//                The posted work does not refer to the indicator, so the indicator may go first.
// Any thread may call any operation.

#include <memory>
#include <mutex>
#include <string>

namespace plx {

// What the indicator needs of a progress bar. Every operation does nothing by default.
class ProgressBarView {
public:
    virtual ~ProgressBarView() = default;
    virtual void SetMax(double /*max*/) {}
    // Shows the label and sets the bar to the value.
    virtual void Update(std::string const& /*label*/, double /*value*/) {}
    virtual void Show() {}
    virtual void Hide() {}
};

class ExportProgressIndicator {
public:
    explicit ExportProgressIndicator(std::shared_ptr<ProgressBarView> const& view = nullptr);
    virtual ~ExportProgressIndicator();

    // The bar to tell from now on; none lets go of the one in use.
    virtual void Use(std::shared_ptr<ProgressBarView> const& view);
    // Only the maximum takes effect; the label and the first value are not shown.
    virtual void Initialize(std::string const& label, double first, double max);
    virtual void Update(std::string const& label, double value);
    virtual void Close();
    virtual void SetMax(double max);
    virtual void Show();
    virtual void Hide();

private:
    // Shared with the work posted by Close, which may run after the indicator has gone.
    struct State {
        std::mutex mutex;
        std::weak_ptr<ProgressBarView> view;
    };
    std::shared_ptr<ProgressBarView> View() const;

    std::shared_ptr<State> state_;
};

}  // namespace plx
