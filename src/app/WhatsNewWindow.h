#pragma once

// The small window that says what changed in this version: the notes installed among the
// program's resources ("What's New.html") when there are some, else a line naming the version.
// Not modal: a top-level window that owns itself (platform/qt/TopLevelWindow.h).
//
// Main thread only.

#include <QDialog>

#include <string>

namespace plx {

class WhatsNewWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr char kNotesResource[] = "What's New.html";

    explicit WhatsNewWindow(std::string const& version, QWidget* parent = nullptr);
};

}  // namespace plx
