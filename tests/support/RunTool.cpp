/*
 * Starts a program with posix_spawnp, sends its output to a file in a temporary folder, waits for
 * its end and reads the file back, so a child that prints a lot cannot block on a full pipe
 * meanwhile.
 */
#include "support/RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

extern char** environ;

namespace plx::test {

ToolRun RunTool(std::vector<std::string> const& argv) {
    ToolRun run;
    if (argv.empty()) return run;
    TempFolder folder("plx-tool");
    std::string const outputPath = folder.Path("output.txt");
    std::vector<char*> args;
    for (std::string const& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in order, so descriptor 1 already leads to the file here; sharing its
    // offset, the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int const spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    // A child that could not execute the program may end with 127; death by a signal fails
    // WIFEXITED and leaves run.status at -1.
    run.ran = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
              WEXITSTATUS(status) != 127;
    if (run.ran) run.status = WEXITSTATUS(status);
    std::ifstream in(outputPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace plx::test
