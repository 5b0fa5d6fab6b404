/*
 * Exercises settings on disk: the global preferences file, the atomic writer and the separate file
 * of passwords. Prefs objects go out through ToXMLText, which leaves passwords out of the text and
 * puts them in the store under their account; reading such text looks them up again. The global
 * object writes its first file once it is marked as changed, so tests call HasChanged before
 * ToPreferencesFile, and Prefs::Initialize to start over before reading back. The files share one
 * configuration folder, which is why leftover files can be found by counting.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PrefsTestFolders.h"
#include "document/FileText.h"
#include "document/Prefs.h"
#include "document/SecretStore.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"

namespace plx {
namespace {

namespace fs = std::filesystem;
using test::operator<<;

class PrefsFileTest : public test::PrefsFolders {
protected:
    std::string PrefsPath() const { return ConfigDir() + "/Plenthorn\u2122 Preferences"; }
    std::string SecretsPath() const { return ConfigDir() + "/Plenthorn Secrets"; }
    // Files other than the ones a test expects: a temporary file left behind shows up here.
    size_t FileCount() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(ConfigDir())) ++n;
        return n;
    }
    static mode_t Mode(const std::string& path) {
        // The structure starts zeroed, so a file that stat cannot reach gives mode 0 and fails the
        // comparison. The mask leaves just the permission bits.
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }
};

// Files larger than the limit cannot be written while it lasts, whoever runs the test.
class FileSizeLimit {
public:
    // A write beyond the limit raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error instead. Just the soft limit is lowered, since an
    // ordinary user could not raise the hard one again. Limit and signal handling belong to the
    // whole process, so the object should live no longer than the call it is meant to upset.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first: restoring the signal handler earlier would leave a moment in
        // which a large write could end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(PrefsFileTest, GlobalFileIsWrittenOnlyWhenChanged) {
    Prefs* global = Prefs::Get();
    // This succeeds without making a file, because nothing has been marked as changed.
    EXPECT_TRUE(global->ToPreferencesFile());
    EXPECT_FALSE(fs::exists(PrefsPath()));

    global->fLastVersionString = "2.0";
    global->HasChanged(true);
    ASSERT_TRUE(global->ToPreferencesFile());
    EXPECT_EQ(ReadFile(PrefsPath()), global->ToXMLText());
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(PrefsFileTest, SameTextLeavesFileUntouched) {
    Prefs* global = Prefs::Get();
    global->HasChanged(true);
    ASSERT_TRUE(global->ToPreferencesFile());
    struct stat before {};
    stat(PrefsPath().c_str(), &before);
    ASSERT_TRUE(global->ToPreferencesFile());
    struct stat after {};
    stat(PrefsPath().c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);  // a rewrite would rename a new file into place

    // HasChanged is not called for this change, and the file is still replaced because its text
    // now differs.
    global->fTextJust = 2;
    ASSERT_TRUE(global->ToPreferencesFile());
    stat(PrefsPath().c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);
}

TEST_F(PrefsFileTest, GlobalFileReadsBack) {
    Prefs* global = Prefs::Get();
    global->fLastVersionString = "3.1 (build 7)";
    global->fRecentFiles = "/home/me/Notes.plx\n/home/me/Grüße.plx";
    global->fExportFolder = SFile("/home/me/Export");
    global->fTextSize = 9;
    global->HasChanged(true);
    ASSERT_TRUE(global->ToPreferencesFile());

    // Initialize starts over with fresh settings. The ASSERT on the version makes sure that the
    // values checked below come from the file and not from memory.
    Prefs::Initialize();
    Prefs* fresh = Prefs::Get();
    ASSERT_NE(fresh->fLastVersionString, "3.1 (build 7)");
    EXPECT_TRUE(fresh->FromPreferencesFile());
    EXPECT_EQ(fresh->fLastVersionString, "3.1 (build 7)");
    EXPECT_EQ(fresh->fRecentFiles, "/home/me/Notes.plx\n/home/me/Grüße.plx");
    EXPECT_EQ(fresh->GetExportFolder().UnixPath(), "/home/me/Export");
    // The stored 9 is not itself the size; GetTextSize turns it into 48.
    EXPECT_EQ(fresh->GetTextSize(), 48);
}

TEST_F(PrefsFileTest, UnusableGlobalFilesLeaveSettingsAsTheyWere) {
    const std::string valid = "<preferences >\n<TextJust > 3</TextJust>\n</preferences>\n";
    const std::string padded = valid + std::string(100, ' ');
    // Four unusable texts: an empty one, a well-formed one of just 55 bytes, one whose first tags
    // are not closed, and one rooted in another element. The last two are padded so that their
    // length is not what rules them out.
    for (const std::string& text :
         {std::string(), valid /* under 100 bytes */, "<preferences><TextJust> 3" + padded,
          "<settings >\n<TextJust > 3</TextJust>\n</settings>\n" + padded}) {
        WriteFile(PrefsPath(), text);
        auto prefs = Prefs::Create(nullptr);
        // Set by hand, so that finding it cleared shows the load ran to its end even though the
        // file was of no use.
        prefs->fReadOnly = 1;
        EXPECT_TRUE(prefs->FromPreferencesFile());
        EXPECT_EQ(prefs->fTextJust, 0) << text;
        EXPECT_FALSE(prefs->IsReadOnly()) << "the file was still counted as loaded";
    }
    WriteFile(PrefsPath(), valid + std::string(100, '\n'));
    auto prefs = Prefs::Create(nullptr);
    prefs->FromPreferencesFile();
    EXPECT_EQ(prefs->fTextJust, 3);
}

TEST_F(PrefsFileTest, AnyFileReadsAndAFolderOrNoFileLeavesSettings) {
    const std::string other = ConfigDir() + "/exported settings";
    WriteFile(other, "<preferences >\n<TextJust > 3</TextJust>\n</preferences>\n" +
                         std::string(100, '\n'));
    EXPECT_EQ(AbstractPrefs::PreferencesFile().NSPath(), PrefsPath());
    // FromFile answers true for a folder, for an SFile without a path and for a missing file, so
    // its result does not tell whether settings were read.
    for (const SFile& unusable : {SFile(ConfigDir()), SFile(), SFile(other + ".gone")}) {
        auto prefs = Prefs::Create(nullptr);
        EXPECT_TRUE(prefs->FromFile(unusable));
        EXPECT_EQ(prefs->fTextJust, 0) << unusable.UnixPath();
    }
    auto prefs = Prefs::Create(nullptr);
    prefs->fReadOnly = 1;
    EXPECT_TRUE(prefs->FromFile(SFile(other)));
    EXPECT_EQ(prefs->fTextJust, 3);
    EXPECT_FALSE(prefs->IsReadOnly());
}

TEST_F(PrefsFileTest, FailedWriteKeepsOldFileAndReportsIt) {
    Prefs* global = Prefs::Get();
    global->HasChanged(true);
    ASSERT_TRUE(global->ToPreferencesFile());
    const std::string old = ReadFile(PrefsPath());

    global->fRecentFiles = "changed";
    platform::Log::Capture log;
    {
        // The file needs more than 64 bytes, so the write breaks off. The block ends before the
        // checks, which lets the retry below run without the limit.
        FileSizeLimit limit(64);
        EXPECT_FALSE(global->ToPreferencesFile());
    }
    EXPECT_NE(global->LastError().find("Plenthorn"), std::string::npos) << global->LastError();
    EXPECT_TRUE(log.Contains("Could not write"));
    EXPECT_EQ(ReadFile(PrefsPath()), old);
    EXPECT_EQ(FileCount(), 1u);

    // The failed attempt must not count as a save, or this retry would skip the write. Success
    // also clears the earlier error text.
    ASSERT_TRUE(global->ToPreferencesFile());
    EXPECT_TRUE(global->LastError().empty());
    EXPECT_NE(ReadFile(PrefsPath()).find("changed"), std::string::npos);
}

TEST_F(PrefsFileTest, AtomicWriteGivesRequestedMode) {
    const std::string path = ConfigDir() + "/file";
    std::string error;
    ASSERT_TRUE(file_text::WriteAtomically(path, "one", 0600, &error)) << error;
    EXPECT_EQ(Mode(path), 0600u);
    // The file already exists with 0600 here; the requested mode wins over the one it had.
    ASSERT_TRUE(file_text::WriteAtomically(path, "two", 0644, &error)) << error;
    EXPECT_EQ(Mode(path), 0644u);
    EXPECT_EQ(ReadFile(path), "two");
    EXPECT_FALSE(file_text::WriteAtomically(ConfigDir() + "/missing/file", "x", 0600, &error));
    EXPECT_NE(error.find("missing/file"), std::string::npos);
}

// Settings kept elsewhere through a symbolic link stay there: the link is kept and the file it
// leads to is replaced, as the document writer does (one atomic write serves both).
struct LinkedSettingsCase {
    char const* name;
    bool preferences;  // through the global preferences; else a file of text
};

class LinkedSettingsTest : public PrefsFileTest,
                           public ::testing::WithParamInterface<LinkedSettingsCase> {};

TEST_P(LinkedSettingsTest, AWriteKeepsTheLinkAndReplacesWhatItLeadsTo) {
    const std::string path = GetParam().preferences ? PrefsPath() : ConfigDir() + "/settings";
    const std::string elsewhere = ConfigDir() + "/kept/settings.real";
    fs::create_directories(ConfigDir() + "/kept");
    { std::ofstream(elsewhere) << "old"; }
    // The target is relative, so it is resolved from the folder that holds the link. The link
    // itself is checked afterwards because renaming a new file onto it would turn it into a plain
    // file and leave the old text at the target.
    fs::create_symlink("kept/settings.real", path);
    std::string error;
    if (GetParam().preferences) {
        Prefs* global = Prefs::Get();
        global->fRecentFiles = "through the link";
        global->HasChanged(true);
        ASSERT_TRUE(global->ToPreferencesFile()) << global->LastError();
    } else {
        ASSERT_TRUE(file_text::WriteAtomically(path, "through the link", 0600, &error)) << error;
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "kept/settings.real");
    EXPECT_NE(ReadFile(elsewhere).find("through the link"), std::string::npos);
    EXPECT_EQ(FileCount(), 2u) << "the link and its folder, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Writers, LinkedSettingsTest,
                         ::testing::Values(LinkedSettingsCase{"TextFile", false},
                                           LinkedSettingsCase{"GlobalPreferences", true}),
                         test::CaseName());

// Secrets.

TEST_F(PrefsFileTest, SecretsStayOutOfDocumentsAndComeBackFromTheStore) {
    auto prefs = Prefs::Create(nullptr);
    prefs->fMailUser = "me";
    prefs->fMailHost = "mail.example.com";
    prefs->fMailPassword = "pw <&> \"quoted\"";
    prefs->fSimplenoteEmail = "me@example.com";
    prefs->fSimplenotePassword = "tokén";
    prefs->fWeblogUser = "writer";
    prefs->fWeblogPassword = "blogpass";
    // ToXMLText does more than return text: it also stores the passwords, so the secrets file
    // exists after this line although no preferences file was saved.
    std::string xml = prefs->ToXMLText();
    for (const char* word :
         {"MailPassword", "SimplenotePassword", "WeblogPassword", "pw ", "tokén", "blogpass"})
        EXPECT_EQ(xml.find(word), std::string::npos) << word;
    ASSERT_TRUE(fs::exists(SecretsPath()));
    EXPECT_EQ(Mode(SecretsPath()), 0600u);

    auto reopened = Prefs::Create(nullptr);
    // The text carries user and host but no password. Reading it gives the account again, and the
    // password is fetched from the store under that account.
    ASSERT_TRUE(reopened->FromXML(xml));
    EXPECT_EQ(reopened->fMailPassword, "pw <&> \"quoted\"");
    EXPECT_EQ(reopened->fSimplenotePassword, "tokén");
    EXPECT_EQ(reopened->fWeblogPassword, "blogpass");
}

TEST_F(PrefsFileTest, SecretsStayOutOfTheGlobalFile) {
    Prefs* global = Prefs::Get();
    global->fSimplenoteEmail = "me@example.com";
    global->fSimplenotePassword = "s3cret";
    global->HasChanged(true);
    ASSERT_TRUE(global->ToPreferencesFile());
    EXPECT_EQ(ReadFile(PrefsPath()).find("s3cret"), std::string::npos);
    EXPECT_NE(ReadFile(SecretsPath()).find("s3cret"), std::string::npos);

    Prefs::Initialize();
    Prefs::Get()->FromPreferencesFile();
    EXPECT_EQ(Prefs::Get()->fSimplenotePassword, "s3cret");
}

TEST_F(PrefsFileTest, OldFormDocumentsStillReadTheirSecrets) {
    const std::string old =
        "<preferences >\n<MailHost > mail.example.com</MailHost>\n<MailUser > me</MailUser>\n"
        "<MailPassword > old-pw</MailPassword>\n</preferences>\n";
    auto prefs = Prefs::Create(nullptr);
    ASSERT_TRUE(prefs->FromXML(old));
    EXPECT_EQ(prefs->fMailPassword, "old-pw");
    // Saving moves the password over: it is left out of the new text and stored under the user and
    // host joined by @.
    std::string saved = prefs->ToXMLText();
    EXPECT_EQ(saved.find("old-pw"), std::string::npos);
    EXPECT_EQ(SecretStore::User().Get("MailPassword", "me@mail.example.com"), "old-pw");
}

// What the user's store holds for an account after a document that names it is saved (Save As
// of a document from elsewhere included): a password read from a file never replaces one stored.
struct StoredSecretCase {
    char const* label;
    char const* stored;       // in the store before; "" for none
    char const* carried;      // the document file's MailPassword; "" for none
    char const* typed;        // set by the user after reading; null for nothing
    bool copied;              // the document's preferences are copied before the save
    char const* storedAfter;  // in the store after the save
};

class PrefsStoredSecret : public PrefsFileTest,
                          public ::testing::WithParamInterface<StoredSecretCase> {};

TEST_P(PrefsStoredSecret, AfterSaving) {
    const StoredSecretCase& row = GetParam();
    const std::string account = "me@mail.example.com";
    if (*row.stored) {
        ASSERT_TRUE(SecretStore::User().Set("MailPassword", account, row.stored));
    }
    std::string file =
        "<preferences >\n<MailHost > mail.example.com</MailHost>\n<MailUser > me</MailUser>\n";
    if (*row.carried) file += std::string("<MailPassword > ") + row.carried + "</MailPassword>\n";
    file += "</preferences>\n";
    std::unique_ptr<Prefs> prefs = Prefs::Create(nullptr);
    ASSERT_TRUE(prefs->FromXML(file));
    // Assigned straight to the field, with no setter to mark it as typed, so the Prefs object
    // itself has to tell it from the password it read. The copy is made after this, so Clone must
    // carry that distinction along.
    if (row.typed) prefs->fMailPassword = row.typed;
    if (row.copied) prefs = prefs->Clone();
    // Saving comes before the checks, as it is what updates the store.
    const std::string saved = prefs->ToXMLText();
    EXPECT_EQ(SecretStore::User().Get("MailPassword", account), row.storedAfter);
    EXPECT_EQ(saved.find("MailPassword"), std::string::npos);
}

// What decides is where the password came from. With "kept" stored and "evil" read from the file,
// the store stays at "kept", for a copy too; once "typed" has been set on the object, it replaces
// "kept". A password that was merely read gets stored where there was none, as "old-pw" does in
// the first row.
const StoredSecretCase kStoredSecretCases[] = {
    {"AnOldFormPasswordFillsAnEmptyStore", "", "old-pw", nullptr, false, "old-pw"},
    {"ACarriedPasswordNeverReplacesTheStored", "kept", "evil", nullptr, false, "kept"},
    {"NorDoesItsCopy", "kept", "evil", nullptr, true, "kept"},
    {"TheSameAsStoredChangesNothing", "kept", "kept", nullptr, false, "kept"},
    {"TypedByTheUserReplacesTheStored", "kept", "evil", "typed", false, "typed"},
    {"TypedWithNothingCarried", "kept", "", "typed", true, "typed"},
};
INSTANTIATE_TEST_SUITE_P(Rows, PrefsStoredSecret, ::testing::ValuesIn(kStoredSecretCases),
                         test::CaseName());

TEST_F(PrefsFileTest, SecretsWithoutAnAccountAreNotKept) {
    auto prefs = Prefs::Create(nullptr);
    // User and host are not set, so there is no account to keep the password under, and the
    // store's file is not even created.
    prefs->fMailPassword = "orphan";
    prefs->ToXMLText();
    EXPECT_FALSE(fs::exists(SecretsPath()));
    // An empty secret never erases what another document keeps for the same account.
    SecretStore::User().Set("MailPassword", "me@h", "kept");
    prefs->fMailUser = "me";
    prefs->fMailHost = "h";
    prefs->fMailPassword.clear();
    prefs->ToXMLText();
    EXPECT_EQ(SecretStore::User().Get("MailPassword", "me@h"), "kept");
}

TEST_F(PrefsFileTest, SecretStoreKeepsEachAccountApart) {
    SecretStore store(SecretsPath());
    EXPECT_EQ(store.Get("MailPassword", "a@h"), "");
    // Key and account together identify an entry: one account appears here under two keys and one
    // key under two accounts. Setting the same pair again replaces its value, so "uno" takes the
    // place of "one" and the others stay.
    ASSERT_TRUE(store.Set("MailPassword", "a@h", "one"));
    ASSERT_TRUE(store.Set("MailPassword", "b@h", "two\nlines\r"));
    ASSERT_TRUE(store.Set("WeblogPassword", "a@h", "three"));
    ASSERT_TRUE(store.Set("MailPassword", "a@h", "uno"));
    EXPECT_EQ(store.Get("MailPassword", "a@h"), "uno");
    EXPECT_EQ(store.Get("MailPassword", "b@h"), "two\nlines\r");
    EXPECT_EQ(store.Get("WeblogPassword", "a@h"), "three");
    ASSERT_TRUE(store.Remove("MailPassword", "a@h"));
    EXPECT_EQ(store.Get("MailPassword", "a@h"), "");
    EXPECT_EQ(store.Get("WeblogPassword", "a@h"), "three");
    EXPECT_EQ(Mode(SecretsPath()), 0600u);

    WriteFile(SecretsPath(), "<secrets><secret key=");
    // The same store object answers from the file as it now stands, not from memory: with the text
    // cut off, an entry that was found just before reads as empty.
    EXPECT_EQ(store.Get("WeblogPassword", "a@h"), "");
}

}  // namespace
}  // namespace plx
