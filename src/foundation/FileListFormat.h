#pragma once

// What file and folder lists need of the XML layer, which sits above them in the document
// subsystem: the "files" element written and read back, and a folder's manifest read into an
// element tree. The document layer installs its implementation at start-up
// (document/XMLFileListFormat.h, wired by InstallCoreServices); until one is installed a list
// writes and reads nothing and a folder has no manifest.
//
// Threads: Install and Installed may be called from any thread; the installed format lives as
// long as the process, and its operations may be called from any thread.

#include <memory>
#include <string>
#include <vector>

namespace plx {

class XMLItem;

class FileListFormat {
public:
    // An element tree read from outside text. Trees are never changed once read, so whoever
    // holds one may share it.
    struct Tree {
        // The root element, or null; a text cut short gives what was read before the fault.
        std::shared_ptr<XMLItem const> root;
        // Whether the whole text was read; when not, what went wrong.
        bool complete = false;
        std::string error;
    };

    virtual ~FileListFormat() = default;

    // A "files" element holding one "file" element for each path, in order, escaped.
    virtual std::string WriteFiles(std::vector<std::string> const& paths) const = 0;
    // The text of each child element of the root, whatever its name, in order, as far as the
    // text could be read.
    virtual std::vector<std::string> ReadFiles(std::string const& xml) const = 0;
    virtual Tree ReadTree(std::string const& xml) const = 0;

    // The format to use from now on; the caller keeps it alive for the rest of the process.
    // Null uninstalls.
    static void Install(FileListFormat const* format);
    // The installed format; null when none is.
    static FileListFormat const* Installed();
};

}  // namespace plx
