/*
 * Writes the text to a temporary file and accepts it when xmllint ran and ended with status 0.
 */
#include "support/XmlLint.h"

#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace plx::test {

bool XmllintAccepts(std::string const& text, bool* ran) {
    TempFolder folder("plx-lint");
    std::string const path = folder.Make("written.xml", text);
    ToolRun const run = RunTool({"xmllint", "--noout", path});
    *ran = run.ran;
    return run.ran && run.status == 0;
}

}  // namespace plx::test
