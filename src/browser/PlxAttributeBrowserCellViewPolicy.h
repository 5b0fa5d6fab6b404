#pragma once

// How a cell of the attribute browser is filled: which of its elements show, how wide the icon,
// URL button and group information are, and what they hold. The base policy fills plain text
// cells; its subclasses fill group headers, the first ("Name") column, and Boolean, URL, colour
// and list cells. Choose (on the base class) picks the policy a cell needs from its row and
// column.
//
// A policy is owned by its cell and borrows the maker that made it while the cell is filled;
// afterwards (the maker detaches it) the policy answers row -1, no model and no identifier, and
// Setup does nothing. A policy that hides an element leaves its contents alone.
//
// Main thread only.

#include <memory>
#include <string>

namespace plx {

class PlxAttributeBrowserCellView;
class PlxAttributeBrowserModel;
class PlxCellViewMaker;

class PlxAttributeBrowserCellViewPolicy {
public:
    PlxAttributeBrowserCellViewPolicy(PlxAttributeBrowserCellView& cell, PlxCellViewMaker* maker)
        : result_(&cell), maker_(maker) {}
    virtual ~PlxAttributeBrowserCellViewPolicy() = default;
    PlxAttributeBrowserCellViewPolicy(PlxAttributeBrowserCellViewPolicy const&) = delete;
    PlxAttributeBrowserCellViewPolicy& operator=(PlxAttributeBrowserCellViewPolicy const&) = delete;

    // The policy for the maker's row and column: group header, first column, Boolean, colour,
    // list, URL, in that order, else a plain text cell.
    static std::unique_ptr<PlxAttributeBrowserCellViewPolicy> Choose(
        PlxAttributeBrowserCellView& cell, PlxCellViewMaker& maker);

    // Row and attribute, the elements shown, then their contents.
    void Setup();
    // The cell's row and attribute become the maker's.
    void Reset();

    bool IsFirstColumn() const;
    long Row() const;
    PlxAttributeBrowserModel* Model() const;
    std::string Identifier() const;
    PlxAttributeBrowserCellView& Result() const { return *result_; }
    PlxCellViewMaker* Maker() const { return maker_; }
    void SetMaker(PlxCellViewMaker* maker) { maker_ = maker; }

protected:
    // Which elements a kind of cell shows, and the widths of the three that can leave the row.
    struct Elements {
        bool text = true;
        bool checkbox = false;
        bool colorWell = false;
        bool tokenField = false;
        bool groupInfo = false;
        int iconWidth = 0;
        int urlButtonWidth = 0;
        int groupInfoWidth = 0;
    };
    virtual Elements Shown() const { return {}; }
    virtual void Fill();

private:
    PlxAttributeBrowserCellView* result_;
    PlxCellViewMaker* maker_;
};

class GroupHeaderCellViewPolicy : public PlxAttributeBrowserCellViewPolicy {
public:
    using PlxAttributeBrowserCellViewPolicy::PlxAttributeBrowserCellViewPolicy;

protected:
    Elements Shown() const override;
    void Fill() override;
};

class FirstColumnCellViewPolicy : public PlxAttributeBrowserCellViewPolicy {
public:
    using PlxAttributeBrowserCellViewPolicy::PlxAttributeBrowserCellViewPolicy;

protected:
    Elements Shown() const override;
    void Fill() override;
};

class BooleanCellViewPolicy : public PlxAttributeBrowserCellViewPolicy {
public:
    using PlxAttributeBrowserCellViewPolicy::PlxAttributeBrowserCellViewPolicy;

protected:
    Elements Shown() const override;
    void Fill() override;
};

class URLCellViewPolicy : public PlxAttributeBrowserCellViewPolicy {
public:
    using PlxAttributeBrowserCellViewPolicy::PlxAttributeBrowserCellViewPolicy;

protected:
    Elements Shown() const override;
    void Fill() override;
};

class ColorCellViewPolicy : public PlxAttributeBrowserCellViewPolicy {
public:
    using PlxAttributeBrowserCellViewPolicy::PlxAttributeBrowserCellViewPolicy;

protected:
    Elements Shown() const override;
    void Fill() override;
};

class ListCellViewPolicy : public PlxAttributeBrowserCellViewPolicy {
public:
    using PlxAttributeBrowserCellViewPolicy::PlxAttributeBrowserCellViewPolicy;

protected:
    Elements Shown() const override;
    void Fill() override;
};

}  // namespace plx
