#pragma once

// A maker of icon views' policies that keeps what it made, so that a test can tell whose maker an
// icon view's policy came from.
//
// Main thread only.

#include <memory>
#include <vector>

#include "drawing/layout/IconPolicy.h"
#include "mapdraw/NoDrawingPolicy.h"

namespace plx::test {

// `made` must outlive the maker and its copies.
inline IconPolicyMaker RecordingIconPolicy(std::vector<DrawingPolicy const*>& made) {
    return [&made]() -> std::unique_ptr<DrawingPolicy> {
        auto policy = std::make_unique<NoDrawingPolicy>();
        made.push_back(policy.get());
        return policy;
    };
}

}  // namespace plx::test
