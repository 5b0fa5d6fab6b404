#pragma once

// A reference to a file or folder: a path held as UTF-8 text (it may begin with "~" for the
// user's home folder), with what the rest of the program asks of files, and, as class
// functions, the map of the application's own folders.
//
// The application's folders (see platform::Folders for where each lies and how tests move it):
//   S  the user's support folder, platform::Folders::Support(): backups, and the user's badges,
//      fills, templates, favourites, colour schemes and configuration, which override or add to
//      the built-in ones;
//   R  the resources installed with the program, platform::Folders::Resources();
//   the user's preferences, platform::Folders::Configuration();
//   the temporary folder, platform::Folders::Temporary().
// The user folders' paths end with "/", so a file inside one has two slashes before its name;
// the file system reads them as one.
//
// Names handed to the look-ups often come from documents (a badge, fill, template or colour
// scheme a note names). Such a name never leaves its folder: an absolute name, or one with a ".."
// component, gives a reference that is not valid, has an empty path and names nothing (a plain
// copy of NotAFile()). Names with inner "/" (a relative path inside the folder) are accepted.
//
// Nothing here throws: trouble shows as false, 0, "", nothing, or a reference that is not valid.
// A reference is a plain value; its operations touch the file system on the calling thread and
// may be used from any thread.
//
// "No file" (NotAFile) is a state that every reference carries, not behaviour of a subclass: a
// NotAFile copied into an SFile (a preference, a file value, a result) is still no file. It is
// never valid, answers false, 0, "" or its own name, never touches the file system, and its
// creating operations log a line and fail.

#include "foundation/STime.h"
#include "foundation/UnicodeString.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plx {

class SFile {
public:
    // Empty path, not valid.
    SFile();
    // The given path, valid.
    explicit SFile(std::string const& path);
    SFile(SFile const& other);
    virtual ~SFile();

    // A reference from a path or a file URL, as a drop or a pasted location gives it: a leading
    // "file://localhost", then a leading "file://", is removed and the URL's percent escapes are
    // decoded as UTF-8 (a plain path is taken as written, "%" included), a relative path is taken
    // from the current folder, and the user's home folder at the start is written "~". Text that
    // gives no path (empty, a bad escape in a URL, bytes that are not UTF-8) gives a reference
    // that is not valid.
    static SFile FromPathOrURL(std::string const& text);

    // Copies path, validity and whether it is no file.
    virtual SFile& operator=(SFile const& other);
    // Both name the same place: the expanded, absolute paths agree once "//", "." and a
    // trailing "/" are set aside.
    virtual bool operator==(SFile const& other) const;
    bool operator!=(SFile const& other) const { return !(*this == other); }

    // The path with a leading "~" expanded.
    virtual std::string NSPath() const;
    // The last name's extension without the dot; "" when it has none.
    virtual std::string Extension() const;
    // Name() up to its last "."; the whole name when it has none (".hidden" gives "").
    virtual std::string NameWithoutExtension() const;
    // Always 0.
    virtual int Error() const;
    virtual bool IsValid() const;
    // A NotAFile or a copy of one.
    bool IsNoFile() const { return noFile_; }
    // The path as held.
    virtual std::string UnixPath() const;
    // A file URL of NSPath() ("file:///a/b%20c.txt"); folders end with "/".
    virtual std::string URL() const;
    // The whole file as UTF-8 text; bytes that are not UTF-8 are read as Mac Roman. "" when the
    // file cannot be read.
    virtual std::string Read() const;
    // The file's bytes; nothing when it cannot be read. Only a regular file is read (see
    // platform/core/RegularFile.h): a device, pipe or socket is refused, with a line in the log.
    virtual std::optional<std::string> ReadData() const;
    // Follows symbolic links: a link to nothing does not exist.
    virtual bool Exists() const;
    virtual bool IsDirectory() const;
    // Follows symbolic links: a regular file, not a folder, device, pipe or socket.
    virtual bool IsRegularFile() const;
    // Bytes; 0 when the item cannot be examined.
    virtual std::int64_t FileSize() const;
    virtual std::int64_t GetLength() const;
    // The last path component (this system has no separate user-facing name).
    virtual std::string NSDisplayName() const;
    virtual std::string DisplayName() const;
    // DisplayName(); no file answers its whole name.
    virtual std::string Name() const;
    virtual UnicodeString UnicodeName() const;
    // False when the file does not exist; else whether it cannot be written.
    virtual bool ReadOnly() const;
    // When the file was last changed; never when that cannot be read.
    virtual STime Modified() const;
    // Writes the file with the bytes of contents, replacing an existing one. The bytes go to a
    // temporary file in the same folder, which is flushed and then renamed over the file, so
    // readers see the old file or the new one, never a part. A symbolic link stays: the file it
    // leads to is replaced. On failure the old file is left whole, the trouble is logged and the
    // answer is false.
    virtual bool Create(std::string const& contents);
    // Creates the folder and every missing folder above it; true when it exists afterwards.
    virtual bool CreateDirectory();
    // False when nothing exists at the path; else removes it (a folder with its contents) and
    // answers whether that worked.
    virtual bool Delete();
    // The folder that holds the path (absolute, "~" expanded); no file gives a copy of itself.
    virtual SFile Parent() const;
    // The extension is exactly "plx".
    virtual bool IsMyDocument() const;
    // Inside a folder: the path, "/" and the name. Not valid, with an empty path, when this is
    // not a folder or the name would leave it (absolute, or with a ".." component).
    virtual SFile Child(std::string const& name) const;

    // The application's folders and files. Only ApplicationSupportPath() and ApplicationName()
    // answer text; every other answer is a valid reference whether or not the file exists,
    // unless its name was refused (see above).
    static std::string ApplicationSupportPath();       // S; on this system already Plenthorn's own
    static std::string ApplicationName();              // "Plenthorn"
    static SFile BackupFolder();                       // S/backups/
    static SFile UserFolder(std::string const& name);  // S/name/, created when missing
    static SFile UserBadgeFolder();                    // UserFolder("badges")
    static SFile UserFillFolder();                     // UserFolder("fill")
    static SFile UserTemplateFolder();                 // UserFolder("templates")
    static SFile FavoriteFilesFolder();                // UserFolder("favorites")
    static SFile UserColorSchemeFolder();              // UserFolder("color schemes")
    static SFile UserTemplateFile(std::string const& name);
    static SFile FavoriteFile(std::string const& name);
    // The user's copy in S/config/ when it exists, else BuiltInConfigFile(name). Looking makes no
    // folder.
    static SFile ConfigFile(std::string const& name);
    // S/no such file/: a file that does not exist.
    static SFile NoFile();
    static SFile BadgeFolder();                                      // R/badges/
    static SFile BadgeFolder(std::string const& name);               // R/badges/name
    static SFile FillFolder();                                       // R/fill/
    static SFile ColorSchemeFolder();                                // R/color schemes/
    static SFile ColorSchemeFolder(std::string const& name);         // R/color schemes/name
    static SFile BuiltInTemplateFile(std::string const& name);       // R/templates/built-in/name
    static SFile StandardHTMLTemplateFile(std::string const& name);  // R/templates/html/name
    static SFile StandardTextTemplateFile(std::string const& name);  // R/templates/text/name
    static SFile BuiltInConfigFile(std::string const& name);         // R/config/name
    static SFile DocFile(std::string const& name);                   // R/doc/name
    static SFile HelpFolder(std::string const& name);                // R/Plenthorn Help/name
    static SFile ResourceFile(std::string const& name);              // R/name
    static SFile PreferenceFile(std::string const& name);  // the configuration folder + name
    static SFile TempFile(std::string const& name);        // the temporary folder + name
    // The first of name.png in the user's badge folder, in each of its subfolders, in the
    // built-in badge folder, in each of its subfolders; when none exists, the last one tried.
    static SFile PNGBadge(std::string const& name);
    // name.jpg in the user's fill folder when it exists, else in the built-in one.
    static SFile Fill(std::string const& name);

    // Whether a name taken from a document may be joined to a folder: not absolute and no ".."
    // component.
    static bool IsSafeName(std::string const& name);

protected:
    struct NoFileName {
        std::string name;
    };
    // No file with the given name.
    explicit SFile(NoFileName name);

private:
    std::string path_;
    bool valid_ = false;
    bool noFile_ = false;
};

// The null file reference: an SFile that is no file (see above), with an empty or the given name.
// It adds no fields, so a copy into an SFile keeps all it is. Assigning a reference to a NotAFile
// itself changes nothing.
class NotAFile : public SFile {
public:
    NotAFile();
    explicit NotAFile(std::string const& name);
    NotAFile(NotAFile const& other);

    SFile& operator=(SFile const& other) override;
    NotAFile& operator=(NotAFile const& other);

    // The held name.
    virtual std::string FullPath() const;
};

}  // namespace plx
