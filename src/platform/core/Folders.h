#pragma once

// The application's folders on this system. Paths are UTF-8 text without a trailing "/".
//
//   Support()        the user's data folder for Plenthorn (documents' companions, user badges,
//                    templates, favourites, backups):
//                      $PLENTHORN_SUPPORT_DIR, else $XDG_DATA_HOME/Plenthorn,
//                      else $HOME/.local/share/Plenthorn. Created when missing.
//   Configuration()  the user's preferences and settings for Plenthorn:
//                      $PLENTHORN_CONFIG_DIR, else $XDG_CONFIG_HOME/Plenthorn,
//                      else $HOME/.config/Plenthorn. Created when missing.
//   Resources()      the resources installed with the program (read only):
//                      $PLENTHORN_RESOURCES_DIR, else <folder of the executable>/../share/plenthorn
//                      (the build copies resources/ there). Never created.
//   Temporary()      $TMPDIR, else /tmp. Never created.
//   Home()           $HOME, else the home folder of the user's account.
//   Desktop()        the user's desktop folder: $XDG_DESKTOP_DIR, else the XDG_DESKTOP_DIR line
//                      of user-dirs.dirs in $XDG_CONFIG_HOME (else $HOME/.config), else
//                      $HOME/Desktop. Never created.
//
// The PLENTHORN_* variables are for tests and special set-ups; XDG variables that are empty or
// not absolute are ignored, as the XDG rules say. The environment is read on every call, so a
// test may change it between calls. A folder that cannot be created is logged; its path is still
// answered, and whatever is then written there fails with its own error.
//
// Thread safety: any thread, as long as no thread changes the environment at the same time.

#include <string>

namespace plx::platform {

class Folders {
public:
    static std::string Support();
    static std::string Configuration();
    static std::string Resources();
    static std::string Temporary();
    static std::string Home();
    static std::string Desktop();

    // Creates the folder and every missing folder above it; true when it exists afterwards.
    static bool Create(std::string const& path);
};

}  // namespace plx::platform
