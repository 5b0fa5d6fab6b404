#pragma once

// What the statistics pane asks of the strip that shows how far a run of a document's agents or
// rules has got: a title and a ratio. The strip the program shows lives in the window layer,
// above this one, so the start-up hands its maker (with RunProgressOf) to the inspector, which
// gives it to the pane; without one the pane shows a plain bar with the title as its text.
//
// The title kKeepTitle leaves the shown title as it is. Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace plx {

class Hypertext;

class RunProgress {
public:
    static constexpr char kKeepTitle[] = "--none--";
    // The strip is made as a child of the parent, which owns it.
    using Maker = std::function<std::unique_ptr<RunProgress>(QWidget* parent)>;
    // The maker's strip; the plain bar when the maker is empty or makes none.
    static std::unique_ptr<RunProgress> Make(Maker const& maker, QWidget* parent);

    virtual ~RunProgress() = default;
    // Null once the strip went with its parent.
    virtual QWidget* Widget() const = 0;
    // Another document starts an empty strip; the same one keeps what it shows.
    virtual void UsingHypertext(Hypertext* document) = 0;
    virtual void Set(std::string const& title, double ratio) = 0;
    virtual std::string Title() const = 0;
    virtual double Value() const = 0;
};

// A strip class with the same four operations, held weakly.
template <class Strip>
class RunProgressOf : public RunProgress {
public:
    explicit RunProgressOf(Strip* strip) : strip_(strip) {}
    QWidget* Widget() const override { return strip_.data(); }
    void UsingHypertext(Hypertext* document) override {
        if (strip_) strip_->UsingHypertext(document);
    }
    void Set(std::string const& title, double ratio) override {
        if (strip_) strip_->Set(title, ratio);
    }
    std::string Title() const override { return strip_ ? strip_->Title() : std::string(); }
    double Value() const override { return strip_ ? strip_->Value() : 0.0; }

private:
    QPointer<Strip> strip_;
};

}  // namespace plx
