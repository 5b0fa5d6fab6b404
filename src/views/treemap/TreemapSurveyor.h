#pragma once

// Weighs a tree of notes for the treemap: a note's own weight comes from the weight expression
// (1 for every note without one), a container's measure is its own weight plus its children's
// measures, and each child's share of its siblings' total becomes its treemap weight. Notes
// marked hidden (deleted, kept for undo) and adornments are not weighed.
//
// One surveyor serves one prepare pass; its parsed expression belongs to it. The expression is
// evaluated under TrustGate::StWithoutQuestions: a pass never asks the user anything. A result
// that is negative, not a number or infinite weighs 0, and weights are capped at kMostWeight so
// that no sum of them overflows.
//
// Main thread only, inside the host view's layout pass.

#include <memory>
#include <string>

#include "model/NodeVector.h"

namespace plx {

class AAValue;
class LayoutHolder;
class LayoutInfo;
class Node;

class TreemapSurveyor {
public:
    // Far beyond any sensible weight, and far from the largest double: a million of them add up
    // to a finite sum.
    static constexpr double kMostWeight = 1e15;

    explicit TreemapSurveyor(LayoutHolder& holder);
    virtual ~TreemapSurveyor();
    TreemapSurveyor(TreemapSurveyor const&) = delete;
    TreemapSurveyor& operator=(TreemapSurveyor const&) = delete;

    // Parses the text (case-insensitive); the empty text leaves no expression.
    void SetWeightExpression(std::string const& text);
    std::string const& WeightExpression() const { return text_; }

    // The record's measure, stored in it; a container's record also gets weight 1. 0 for null.
    double Measure(LayoutInfo* info);
    // The note's own weight: the expression's number, 0 at least; 1 without an expression.
    double WeightForNode(LayoutInfo const* info);
    // Measures each kid, then stores each kid's share of the sum as its weight (all 0 when the
    // sum is 0). Answers the sum.
    double NormalizeChildren(NodeVector const& kids);

    // The note's children the treemap shows: neither adornments nor hidden.
    static NodeVector Kids(Node const* note);

private:
    LayoutHolder& holder_;
    std::string text_;
    std::unique_ptr<AAValue> expression_;
};

}  // namespace plx
