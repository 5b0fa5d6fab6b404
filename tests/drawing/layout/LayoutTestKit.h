/*
 * The fakes append a short text for calls that change or request something to a Log held by
 * reference, so lines from views, animators, controllers and the host fall into one sequence that
 * a test can compare whole. A LayoutInfo is given a RecordingController, whose view and animator
 * then receive what the layout code sends to that item; a leading "animate" tells animated changes
 * from direct ones. FakeHost notes requests without carrying them out, while its layout map is a
 * real one. LayoutFixture supplies the log, the document and the animation setting.
 */
#pragma once

// What the layout tests share: a document with a small outline, item views, animators and
// controllers that write down what reaches them, and a host view that keeps a layout map and
// answers as the map view would, without a window.

#include <gtest/gtest.h>

#include <QRectF>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/IItemController.h"
#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/QtGeometry.h"
#include "model/NodeFacade.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/IAnimator.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/RectText.h"

namespace plx::layoutkit {

inline std::string Rect(SRect const& r) { return test::RectText(r); }

// Lines of what happened, in order, shared by the fakes of one test.
using Log = std::vector<std::string>;

// Notes the target values and nothing more: the view is not moved, so RecordingItemView::Frame()
// keeps the last frame that was set directly.
class RecordingAnimator : public platform::IAnimator {
public:
    explicit RecordingAnimator(Log& log) : log_(log) {}
    void SetFrame(QRectF const& frame) override {
        log_.push_back("animate frame " + Rect(ToSRect(frame)));
    }
    void SetOpacity(double opacity) override {
        // to_string writes six decimals and the first three characters are kept, so 1 gives "1.0"
        // and 0.25 gives "0.2", cut and not rounded.
        log_.push_back("animate opacity " + std::to_string(opacity).substr(0, 3));
    }

private:
    Log& log_;
};

class RecordingKeyView : public IColumnView {
public:
    RecordingKeyView(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void SetNextKeyView(IKeyView* next) override {
        // The cast gives null both for a null next and for a view of another class, so either is
        // written as "none".
        auto* named = dynamic_cast<RecordingKeyView*>(next);
        log_.push_back(name_ + " -> " + (named ? named->name_ : std::string("none")));
    }
    void RemoveFromSuperview() override { log_.push_back(name_ + " removed"); }
    bool DoClick() override {
        log_.push_back(name_ + " clicked");
        return true;
    }

private:
    std::string name_;
    Log& log_;
};

class RecordingItemView : public IItemView {
public:
    explicit RecordingItemView(Log& log) : log_(log), name_("name", log) {}
    void ValuesHaveChanged() override { log_.push_back("values changed"); }
    void SetNeedsDisplay() override { log_.push_back("needs display"); }
    SRect Frame() const override { return frame_; }
    void SetFrame(SRect const& frame) override {
        // Kept as well as noted, because layout code reads the frame back, as when an unused item
        // is moved away with its size unchanged.
        frame_ = frame;
        log_.push_back("frame " + Rect(frame));
    }
    double Opacity() const override { return opacity_; }
    void SetOpacity(double opacity) override {
        opacity_ = opacity;
        log_.push_back("opacity " + std::to_string(opacity).substr(0, 3));
    }
    void RemoveFromSuperview() override { log_.push_back("removed from superview"); }
    IKeyView* NameField() override { return &name_; }

private:
    Log& log_;
    SRect frame_;
    double opacity_ = 1;
    RecordingKeyView name_;
};

// Owns the view and animator it hands out, so those pointers are good only as long as the
// controller itself.
class RecordingController : public IItemController {
public:
    explicit RecordingController(Log& log) : log_(log), view_(log), animator_(log) {}
    IItemView* ItemView() override { return &view_; }
    platform::IAnimator* Animator() override { return &animator_; }
    void SetInfo(LayoutInfo* info) override {
        info_ = info;
        // The null object is told apart by its address before a name is asked for. A plain null
        // pointer must not be passed, as Name() would be called on it.
        log_.push_back(info == LayoutInfo::NullObject() ? "info null" : "info " + info->Name());
    }
    void AdjustView() override { log_.push_back("adjust view"); }
    void BeginEditingName() override { log_.push_back("begin editing"); }
    void FinishedEditing() override { log_.push_back("finished editing"); }
    void CancelEditing() override { log_.push_back("cancel editing"); }

    // The record last passed to SetInfo, not owned; public so that tests can look at it.
    LayoutInfo* info_ = nullptr;
    RecordingItemView& Recording() { return view_; }

private:
    Log& log_;
    RecordingItemView view_;
    RecordingAnimator animator_;
};

// The host view of a layout pass, headless: it keeps the layout map and answers from fields the
// test sets.
class FakeHost : public PlxMapItemHolder, public LayoutHolder {
public:
    explicit FakeHost(Log& log) : log_(log) {}

    double MapScale() const override { return scale; }
    double Margin() const override { return margin; }
    Node* Parent() const override { return parent; }
    SRect PortRect() const override { return port; }
    // Worked out by the map from its records, so the bounds a policy sets follow from the frames a
    // test gave.
    SRect BoundingBox() const override { return map.BoundingBox(); }
    void SetFrameWithOffset(SRect const& frame, SPoint const& offset) override {
        // The offset is cut to whole numbers toward zero, so 0.9 is written as 0.
        log_.push_back("host frame " + Rect(frame) + " offset " + std::to_string(int(offset.x)) +
                       "," + std::to_string(int(offset.y)));
    }
    LayoutInfo* TopAdornment() override { return topAdornment; }
    void AddItemView(IItemView&) override { log_.push_back("add item view"); }
    void AddItemView(IItemView&, platform::Order order, IItemView&) override {
        // An order other than Above is written as "add below"; the views themselves are not named.
        log_.push_back(order == platform::Order::Above ? "add item view above" : "add below");
    }
    // Like InstallViewIfVisible, writes the request down and changes neither record nor view, so a
    // test can go on using both.
    void RecycleView(LayoutInfo* info) override { log_.push_back("recycle " + info->Name()); }
    void InstallViewIfVisible(LayoutInfo* info) override {
        log_.push_back("install " + info->Name());
    }

    LayoutInfo* InfoFor(Node const* note) override { return map.Get(note); }
    LayoutMap* GetLayout() override { return &map; }

    // mutable lets the const BoundingBox() use the map without const restrictions. Tests reach it
    // directly to create, look up and clear records.
    mutable LayoutMap map;
    double scale = 32;
    double margin = 0;
    Node* parent = nullptr;
    SRect port;
    LayoutInfo* topAdornment = nullptr;

private:
    Log& log_;
};

// A document and a GUI application; animation off, so animated changes arrive at once.
class LayoutFixture : public test::DocumentFixture {
protected:
    // The GUI application must be there before the document and the views of a test are made.
    void SetUp() override {
        test::GuiApplication();
        test::DocumentFixture::SetUp();
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
    }
    void TearDown() override {
        // The setting is made through a static call and outlasts this fixture, so it is put back
        // for the tests that follow.
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        test::DocumentFixture::TearDown();
    }

    static void Set(Node* note, std::string const& name, std::string const& value) {
        NodeFacade(note).Set(name, value);
    }

    // Lives in the base so that it outlasts the fakes a derived fixture holds, which refer to it
    // until they are destroyed.
    Log log;
};

}  // namespace plx::layoutkit
