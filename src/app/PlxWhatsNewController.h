#pragma once

// The window that says what changed in this version: the release notes kept among the program's
// resources ("WhatsNew.rtf", styled text), the version, and a button that opens the release
// notes page of the user guide. The button is off when the guide's page is not installed.
// Not modal: a top-level window that owns itself (platform/qt/TopLevelWindow.h).
//
// Main thread only.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace plx {

class PlxWhatsNewController : public QDialog {
    Q_OBJECT
public:
    static constexpr char kNotesResource[] = "WhatsNew.rtf";
    static constexpr char kReleaseNotesPage[] = "help/release_notes.html";

    // Opens a page of the user guide, given as a file URL.
    using ShowHelp = std::function<void(std::string const& url)>;

    PlxWhatsNewController(std::string version, ShowHelp showHelp, QWidget* parent = nullptr);

    // Opens the guide's release notes page.
    void showRecentChanged();

    QTextBrowser* textField() const { return textField_; }
    QLabel* versionField() const { return versionField_; }
    QPushButton* changesButton() const { return changesButton_; }

private:
    void WindowDidLoad(std::string const& version);

    QTextBrowser* textField_;
    QLabel* versionField_;
    QPushButton* changesButton_;
    ShowHelp showHelp_;
};

}  // namespace plx
