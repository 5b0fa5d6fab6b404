#pragma once

// Runs an outside check tool (xmllint, tidy) on files the tests wrote: no shell, the output of
// both streams kept, and a tool that is not installed told apart from one that refuses.

#include <string>
#include <vector>

namespace plx::test {

struct ToolRun {
    bool ran = false;     // the program was found and ended by itself
    int status = -1;      // its exit status when it ran
    std::string output;   // what it wrote to standard output and standard error
};

// argv[0] is looked up in PATH.
ToolRun RunTool(std::vector<std::string> const& argv);

}  // namespace plx::test
