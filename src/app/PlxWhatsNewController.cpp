/*
 * Fills a dialog from the program's resources. The constructor builds the widgets and their
 * connections first and calls WindowDidLoad last, because that step writes into them. The notes
 * and the guide's page are looked up separately, so either can be present without the other.
 */
#include "app/PlxWhatsNewController.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/SFile.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Log.h"
#include "platform/core/RtfReader.h"
#include "platform/qt/TextDocumentBridge.h"

namespace plx {

PlxWhatsNewController::PlxWhatsNewController(std::string version, ShowHelp showHelp,
                                             QWidget* parent)
    : QDialog(parent),
      textField_(new QTextBrowser(this)),
      versionField_(new QLabel(this)),
      changesButton_(new QPushButton(tr("Release Notes…"), this)),
      showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("WhatsNew"));
    setWindowTitle(tr("What's New in Plenthorn"));
    // Shown as text: nothing in it is fetched or followed.
    textField_->setOpenLinks(false);
    versionField_->setObjectName(QStringLiteral("version"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(changesButton_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // The dialog is the connection's context object, so Qt drops the connection when the dialog is
    // destroyed.
    connect(changesButton_, &QPushButton::clicked, this, [this] { showRecentChanged(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(versionField_);
    layout->addWidget(textField_);
    layout->addWidget(buttons);
    resize(460, 360);
    WindowDidLoad(version);
}

void PlxWhatsNewController::WindowDidLoad(std::string const& version) {
    SFile const notes = SFile::ResourceFile(kNotesResource);
    platform::AttributedString text;
    // Notes that exist but that the reader rejects are treated like absent ones: for version 1.2
    // the text becomes "This is Plenthorn 1.2."
    if (notes.Exists() && platform::RtfReader::Read(notes.Read(), text))
        platform::TextDocumentBridge::Load(text, *textField_->document());
    else
        textField_->setPlainText(tr("This is Plenthorn %1.").arg(QString::fromStdString(version)));
    versionField_->setText(tr("Version %1").arg(QString::fromStdString(version)));
    changesButton_->setEnabled(SFile::ResourceFile(kReleaseNotesPage).Exists() && bool(showHelp_));
}

void PlxWhatsNewController::showRecentChanged() {
    SFile const page = SFile::ResourceFile(kReleaseNotesPage);
    // Tested again although the button is off without them: this method is public, the page may
    // have gone since the window was built, and calling an empty std::function throws.
    if (!page.Exists() || !showHelp_) {
        platform::Log::Write("no release notes page at " + page.UnixPath());
        return;
    }
    showHelp_(
        QUrl::fromLocalFile(QString::fromStdString(page.UnixPath())).toString().toStdString());
}

}  // namespace plx
