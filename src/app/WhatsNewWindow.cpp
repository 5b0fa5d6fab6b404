/*
 * Builds the whole dialog in its constructor, choosing its text once: the installed HTML notes if
 * the resource exists, else a plain line with the version.
 */
#include "app/WhatsNewWindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "foundation/SFile.h"

namespace plx {

WhatsNewWindow::WhatsNewWindow(std::string const& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WhatsNew"));
    setWindowTitle(tr("What's New in Plenthorn"));
    auto* notes = new QTextBrowser(this);
    // Shown as text: nothing in it is fetched or run.
    notes->setOpenLinks(false);
    SFile const installed = SFile::ResourceFile(kNotesResource);
    // Existence alone decides: an installed but empty file shows an empty browser, not the version
    // line.
    if (installed.Exists())
        notes->setHtml(QString::fromStdString(installed.Read()));
    else
        notes->setPlainText(tr("This is Plenthorn %1.").arg(QString::fromStdString(version)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in Qt, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notes);
    layout->addWidget(buttons);
    resize(420, 320);
}

}  // namespace plx
