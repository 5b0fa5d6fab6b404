#pragma once

// One entry of an outline's column string: "name", "name(width)" or "name(width;format)". The
// entry named "_" gives the name column's width and format.

#include <string>

namespace plx {

class ColumnSpec {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr const char* kDefaultFormat = "2";
    // Widths are kept within this range however they are written, so no sum of them overflows.
    static constexpr int kMaxWidth = 10000;

    explicit ColumnSpec(std::string spec);
    virtual ~ColumnSpec() = default;

    virtual std::string const& Attribute() const { return attribute_; }
    virtual int Width() const { return width_; }
    virtual std::string const& Format() const { return format_; }
    virtual bool HasWidth() const { return hasWidth_; }

    // A width brought within 0 to kMaxWidth.
    static int KeptWidth(long long width);

protected:
    virtual void Parse();

private:
    std::string spec_;
    std::string attribute_;
    int width_ = kDefaultWidth;
    std::string format_ = kDefaultFormat;
    bool hasWidth_ = false;
};

}  // namespace plx
