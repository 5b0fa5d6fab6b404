#pragma once

// The bounds an import keeps to, so that what it makes stays a document that saves and opens
// again: how deep its notes nest (NestingLimit), and how many entries a folder import takes in
// (links can make a small folder fan out without end). Each bound reached is told once, in a
// document error tied to the note the import went into.
//
// Used on the thread of the import; owns nothing.

#include <cstdint>

namespace plx {

class NestingLimit;
class Node;

class ImportLimits {
public:
    // Entries of a folder, its subfolders included, that one folder import takes in.
    static constexpr int64_t kMostFolderEntries = 100'000;

    // The error for notes placed at the nesting limit, when the walk reached it.
    static void ReportNesting(NestingLimit const& nesting, Node* target);
    // The error for a folder import that stopped after that many entries.
    static void ReportFolderCut(Node* target, int64_t entries);
};

}  // namespace plx
