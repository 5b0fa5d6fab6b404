#include "support/XmlLint.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

extern char** environ;

namespace plx::test {

bool XmllintAccepts(std::string const& text, bool* ran) {
    TempFolder folder("plx-lint");
    std::string path = folder.Make("written.xml", text);
    char* argv[] = {const_cast<char*>("xmllint"), const_cast<char*>("--noout"), path.data(),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    *ran = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) != 127;
    return *ran && WEXITSTATUS(status) == 0;
}

}  // namespace plx::test
