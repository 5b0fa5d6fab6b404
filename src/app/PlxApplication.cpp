/*
 * Launch arguments, URLs, another process's hand-over and menu commands meet here and lead to the
 * document controller, which opens or makes the documents that then get windows. The constructor
 * installs the shared controller, the inspector and the URL hooks, and the destructor takes them
 * back. A second process calls HandOver to send its arguments over a local socket; the one that
 * called Listen collects them in ReadHandedOver and passes them to OpenArguments. Quitting goes
 * through Terminate, which closes the windows one by one and waits for a close question that is
 * still open.
 */
#include "app/PlxApplication.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "app/HandOverSocket.h"
#include "app/HelpWindow.h"
#include "app/LaunchArgument.h"
#include "app/OpenPanel.h"
#include "app/PlxURLMaker.h"
#include "app/PlxWhatsNewController.h"
#include "document/DocumentInspector.h"
#include "document/DocumentWindow.h"
#include "document/PlxDocument.h"
#include "foundation/VersionResource.h"
#include "inspectors/InspectorController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "platform/core/Document.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"
#include "platform/qt/TopLevelWindow.h"
#include "platform/qt/Workspace.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/SampleHypertext.h"
#include "windows/VaskelView.h"

namespace plx {

namespace {

// Of what could not be opened, the reasons one message lists.
constexpr std::size_t kMostReasonsTold = 5;

QString Quoted(std::string const& name) {
    return QString::fromStdString(platform::MessageName::Quoted(name));
}

// The document's questions as dialogs over its window, modal to that window only. The buttons'
// mnemonics answer from the keyboard (Alt+D: Don't Save).
class WindowModalQuestions : public platform::DocumentQuestions {
public:
    // exec runs an event loop of its own, and the box blocks just its own window, so other windows
    // go on taking input while this waits; Terminate allows for that. Closing the box in another
    // way than by Save or Don't Save counts as Cancel.
    CloseAnswer AskToSaveChanges(platform::Document const& document) override {
        QMessageBox box;
        OverTheWindow(box, document);
        box.setText(QObject::tr("Do you want to save the changes made to the document %1?")
                        .arg(Quoted(document.DisplayName())));
        box.setInformativeText(QObject::tr("Your changes will be lost if you don't save them."));
        QPushButton* save = box.addButton(QObject::tr("&Save"), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(QObject::tr("&Don't Save"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) return CloseAnswer::Save;
        if (box.clickedButton() == discard) return CloseAnswer::DontSave;
        return CloseAnswer::Cancel;
    }
    std::string AskSavePath(platform::Document const& document, platform::SaveKind kind) override {
        QString const path = QFileDialog::getSaveFileName(
            PlxApplication::WindowFor(dynamic_cast<PlxDocument const*>(&document)),
            kind == platform::SaveKind::SaveAs ? QObject::tr("Save As") : QObject::tr("Save"),
            QString::fromStdString(document.DisplayName()) + ".plx",
            QObject::tr("Plenthorn documents (*.plx)"));
        return path.toStdString();
    }
    ChangedFileAnswer AskAboutChangedFile(platform::Document const& document,
                                          std::string const& what) override {
        QMessageBox box;
        OverTheWindow(box, document);
        box.setText(QObject::tr("The file of the document %1 %2.")
                        .arg(Quoted(document.DisplayName()), QString::fromStdString(what)));
        box.setInformativeText(
            QObject::tr("Open the file again to keep the other version, or save this one over "
                        "it. A recovery copy keeps this version either way."));
        QPushButton* theirs = box.addButton(QObject::tr("&Open Again"), QMessageBox::RejectRole);
        QPushButton* ours =
            box.addButton(QObject::tr("Save &Anyway"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        // Nothing is written over or dropped by a key pressed in passing.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == theirs) return ChangedFileAnswer::KeepTheirs;
        if (box.clickedButton() == ours) return ChangedFileAnswer::SaveOurs;
        return ChangedFileAnswer::Cancel;
    }
    void ShowError(platform::Document const& document, std::string const& message) override {
        QMessageBox box;
        OverTheWindow(box, document);
        box.setText(QString::fromStdString(message));
        box.exec();
    }

private:
    // A warning over the document's window, modal to that window only.
    static void OverTheWindow(QMessageBox& box, platform::Document const& document) {
        // Setting a parent without flags would clear the box's window flags and make it a plain
        // child widget inside the window; passing its own flags on keeps it a dialog.
        box.setParent(PlxApplication::WindowFor(dynamic_cast<PlxDocument const*>(&document)),
                      box.windowFlags());
        box.setWindowModality(Qt::WindowModal);
        box.setIcon(QMessageBox::Warning);
    }
};

// An open document as the URL handler sees it.
class WindowedURLDocument : public URLDocument {
public:
    // Shares ownership, so the document stays alive as long as the URL handler holds this object.
    explicit WindowedURLDocument(std::shared_ptr<PlxDocument> document)
        : document_(std::move(document)) {}
    Hypertext* GetHypertext() const override { return document_->GetHypertext(); }
    void OpenTab(std::string const& viewName, Node* note) override {
        document_->OpenTab(viewName, note);
    }
    void SelectAndScroll(NodeVector const& notes) override {
        auto* window = dynamic_cast<PlxWindowController*>(document_->WindowController());
        if (!window || !window->Map()) return;
        // The selection is set even when there are no notes; then nothing is scrolled to.
        // Otherwise the first note in the given order is the one scrolled to.
        window->Map()->Selector().SetSelection(notes);
        if (!notes.empty()) document_->ScrollTo(notes.front());
    }
    void ShowWindows() override {
        for (PlxWindowController* window : PlxApplication::WindowsOf(*document_))
            window->ShowWindow();
    }

private:
    std::shared_ptr<PlxDocument> document_;
};

// The menus of that tag in every window.
std::vector<QMenu*> TaggedWindowMenus(MenuTag tag) {
    // Asks the top-level widgets at each call, so windows opened since the last one are included
    // and no list has to be kept.
    std::vector<QMenu*> menus;
    for (QWidget* each : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<PlxWindowController*>(each))
            if (QMenu* menu = window->MenuTagged(tag)) menus.push_back(menu);
    return menus;
}

}  // namespace

// WithWindows moves the window services away while controller_ is initialised, so openPanel_ and
// trustQuestion_, which read them, must be declared before controller_ in the class. The
// controller's maker keeps the finished services and creates each of its documents from that one
// set. The callbacks given to the windows reach questions_ and delegate_, which are not made yet
// at that point; they look them up when called.
PlxApplication::PlxApplication(DocumentServices documents, WindowServices windows,
                               InspectorServices inspector)
    : openPanel_(windows.openPanelAnswerer),
      trustQuestion_(windows.trustAnswerer),
      controller_([services = WithWindows(std::move(documents), std::move(windows))] {
          return std::static_pointer_cast<platform::Document>(PlxDocument::Create(services));
      }),
      questions_(std::make_unique<WindowModalQuestions>()),
      urls_(std::make_unique<PlxAppleScriptManager>(*this)) {
    platform::AssertMainThread();
    PlxDocument::RegisterTypes(controller_);
    platform::DocumentController::SetShared(&controller_);
    // The program's own URLs in links and notes lead into its documents.
    platform::Workspace::SetOwnSchemeHandler(
        [this](std::string const& url) { return HandleURL(url); });
    // Notes answer their own URLs with the application's maker.
    previousURLMaker_ = NoteServices::InstallURLMaker(PlxURLMaker::ForNotes());
    // A window becoming main, or closing, rebuilds the Stamps menus of its document's windows
    // (unless the services bring their own).
    if (!inspector.stampMenus)
        inspector.stampMenus = [](Hypertext* hypertext) {
            PlxWindowController::UpdateStampMenus(hypertext);
        };
    DocumentInspector::SetShared(InspectorController::MakeShared(std::move(inspector)));
    AppDelegate::Services services;
    services.reopenRecovered = [this](std::string const& copy) { ReopenRecovered(copy); };
    services.openUntitledCopy = [this](std::string const& path) {
        std::string error;
        if (!OpenUntitledCopy(path, &error))
            platform::Log::Write(platform::Log::Level::Error, error);
    };
    services.openURL = [](std::string const& url) {
        QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
    };
    services.showWhatsNew = [this] { ShowWhatsNew(); };
    services.showHelp = [this](std::string const& url) { ShowHelp(url); };
    services.builtInTemplate = [](std::string const& name) {
        PlxWindowController* window = CurrentWindow();
        if (!window) return;
        // Sent with an item of the template's title, which the command reads.
        QAction chosen(QString::fromStdString(name));
        platform::Responder::SetActionName(chosen, AppDelegate::kBuiltInTemplate);
        // The item lives on the stack, so the command has to read its title before PerformCommand
        // returns.
        window->PerformCommand(chosen);
    };
    // The menus are given as functions, not lists, so the delegate finds the windows that exist
    // when it asks.
    delegate_ = std::make_unique<AppDelegate>(
        std::move(services), AppDelegate::ConfiguredPages(),
        AppDelegate::Menus{[] { return TaggedWindowMenus(MenuTag::kFavorites); },
                           [] { return TaggedWindowMenus(MenuTag::kTemplates); }});
    // A quit asked for while a close question waited goes on once that question is answered
    // and carried out; a document kept open (Cancel, a save that did not happen) keeps the
    // program running.
    controller_.SetCloseAnswered([this](platform::Document&, bool closes) {
        // Terminate sets the flag. It is cleared before the answer is looked at, so a cancelled
        // close also forgets the quit, and a later close on its own does not end the program.
        if (!quitAfterAnswer_) return;
        quitAfterAnswer_ = false;
        if (!closes) return;
        // After the window's own close has run.
        QTimer::singleShot(0, this, [this] { Terminate(); });
    });
}

// The delegate hears of the end first, while the help window, the inspector and the controller are
// still there. The scheme handler is withdrawn because it holds this object and must not be called
// after it; the URL maker that was installed before comes back.
PlxApplication::~PlxApplication() {
    delegate_->WillTerminate();
    platform::DeleteTopLevelWindow(whatsNew_);
    help_.reset();
    DocumentInspector::SetShared(nullptr);
    InspectorController::EndShared();
    platform::Workspace::SetOwnSchemeHandler({});
    NoteServices::InstallURLMaker(std::move(previousURLMaker_));
    // Windows still open from here on ask no one.
    questions_.reset();
    // Only this object's own registration is withdrawn; a controller that has been shared in its
    // place stays.
    if (platform::DocumentController::Shared() == &controller_)
        platform::DocumentController::SetShared(nullptr);
}

DocumentServices PlxApplication::WithWindows(DocumentServices documents, WindowServices windows) {
    documents.viewManager = PlxViewManager::MakerWith(WithOwnParts(std::move(windows)));
    return documents;
}

WindowServices PlxApplication::WithOwnParts(WindowServices windows) {
    // Windows may outlive the application (a test's, closed after it): what they are given of
    // it reads as nothing once it has gone.
    QPointer<PlxApplication> const self(this);
    // A questioner that came with the services is kept; the responder and the menu filler are
    // replaced by the application's own in either case.
    if (!windows.questions)
        windows.questions = [self]() -> platform::DocumentQuestions* {
            return self ? self->questions_.get() : nullptr;
        };
    windows.applicationResponder = platform::Responder::Weak<platform::Responder>(this);
    windows.menuFiller = [self](MenuTag tag, QMenu& menu) {
        // delegate_ is made near the end of the constructor, so a menu filled before that is left
        // as it is.
        if (!self || !self->delegate_) return;
        if (tag == MenuTag::kFavorites) self->delegate_->FillFavoritesMenu(menu);
        if (tag == MenuTag::kTemplates) self->delegate_->FillBuiltInTemplatesMenu(menu);
    };
    return windows;
}

std::vector<PlxWindowController*> PlxApplication::WindowsOf(PlxDocument& document) {
    std::vector<PlxWindowController*> windows;
    for (DocumentWindow* window : document.WindowControllers())
        if (auto* controller = dynamic_cast<PlxWindowController*>(window))
            windows.push_back(controller);
    return windows;
}

// Gives dialogs a parent: the document's first window that is a widget, or else the active window,
// which may be null and leaves the dialog without a parent. A failed cast in a caller arrives here
// as a null document.
QWidget* PlxApplication::WindowFor(PlxDocument const* document) {
    if (document) {
        for (DocumentWindow* window : document->WindowControllers())
            if (auto* widget = dynamic_cast<QWidget*>(window)) return widget;
    }
    return QApplication::activeWindow();
}

std::shared_ptr<PlxDocument> PlxApplication::OpenFile(std::string const& path, std::string* error,
                                                      ShowErrors show) {
    platform::AssertMainThread();
    std::shared_ptr<PlxDocument> opened;
    std::string message;
    // The callback captures locals by reference, and opened is read right after the call, so the
    // controller has to run it before OpenDocument returns.
    controller_.OpenDocument(
        path, [&](std::shared_ptr<platform::Document> const& document, std::string const& reason) {
            opened = std::dynamic_pointer_cast<PlxDocument>(document);
            message = reason;
        });
    if (!opened) {
        if (message.empty()) message = "The document could not be opened.";
        if (error) *error = message;
        if (show == ShowErrors::kYes)
            QMessageBox::warning(QApplication::activeWindow(), tr("Open"),
                                 QString::fromStdString(message));
        return nullptr;
    }
    std::vector<PlxWindowController*> const windows = WindowsOf(*opened);
    // A document that was open already has its windows, which are shown again; one without windows
    // gets them here.
    if (windows.empty()) {
        opened->MakeWindowControllers();
    } else {
        for (PlxWindowController* window : windows) window->ShowWindow();
    }
    return opened;
}

std::shared_ptr<PlxDocument> PlxApplication::NewDocument() {
    platform::AssertMainThread();
    auto document = std::dynamic_pointer_cast<PlxDocument>(controller_.NewDocument());
    if (!document) return nullptr;
    // Without a window the user could neither see nor close the document, so it is not left in the
    // controller.
    if (document->MakeWindowControllers() == 0) {
        controller_.RemoveDocument(document.get());
        return nullptr;
    }
    return document;
}

void PlxApplication::OpenArguments(std::vector<std::string> const& arguments,
                                   std::string const& folder) {
    platform::AssertMainThread();
    std::vector<std::string> unopened;
    {
        // The tabs that URLs add are laid out once, at the end.
        VaskelView::Updates const together;
        std::size_t taken = 0;
        // Each argument counts toward the cap, a refused one as well. The reasons for files that
        // fail are gathered rather than shown one by one, while HandleURL's answer is not used.
        for (std::string const& argument : arguments) {
            if (taken == kMostArguments) {
                platform::Log::Write(platform::Log::Level::Warning,
                                     "Only the first " + std::to_string(kMostArguments) +
                                         " files and URLs given at once were opened.");
                break;
            }
            ++taken;
            LaunchArgument const read = LaunchArgument::Read(argument, folder);
            switch (read.kind) {
                case LaunchArgument::Kind::kURL:
                    HandleURL(read.text);
                    break;
                case LaunchArgument::Kind::kFile: {
                    std::string error;
                    if (!OpenFile(read.text, &error)) unopened.push_back(error);
                    break;
                }
                case LaunchArgument::Kind::kRefused:
                    unopened.push_back(platform::MessageName::Quoted(argument) +
                                       " is neither a document nor a URL this program opens (" +
                                       read.text + ").");
                    break;
            }
        }
    }
    // Told once the block above has ended and the tabs are laid out, since the message box waits
    // for its answer.
    TellUnopened(unopened);
}

void PlxApplication::TellUnopened(std::vector<std::string> const& reasons) {
    if (reasons.empty()) return;
    for (std::string const& reason : reasons)
        platform::Log::Write(platform::Log::Level::Error, reason);
    QString text;
    // Seven reasons show the first five and then "…and 2 more."; the log has them all.
    for (std::size_t i = 0; i < reasons.size() && i < kMostReasonsTold; ++i) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromStdString(reasons[i]);
    }
    if (reasons.size() > kMostReasonsTold)
        text += tr("\n…and %1 more.").arg(reasons.size() - kMostReasonsTold);
    QMessageBox::warning(QApplication::activeWindow(), tr("Open"), text);
}

bool PlxApplication::HandleURL(std::string const& url) { return urls_->HandleURL(url); }

// --- The delegate ---

void PlxApplication::FinishLaunching() {
    platform::AssertMainThread();
    // A second call would connect the signals again and tell the delegate of a second launch.
    if (launched_) return;
    launched_ = true;
    delegate_->DidFinishLaunching(ShortVersionString());
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) return;
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) delegate_->DidBecomeActive();
            });
    // The destructor calls WillTerminate as well, so the delegate must bear hearing it twice.
    connect(gui, &QCoreApplication::aboutToQuit, this, [this] { delegate_->WillTerminate(); });
    // Active already: what becoming active does is done now.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) delegate_->DidBecomeActive();
}

void PlxApplication::ReopenRecovered(std::string const& copy) {
    std::string error;
    auto document =
        std::dynamic_pointer_cast<PlxDocument>(controller_.ReopenRecovered(copy, &error));
    if (!document) {
        platform::Log::Write(platform::Log::Level::Error, error);
        return;
    }
    if (document->MakeWindowControllers() == 0) controller_.RemoveDocument(document.get());
}

std::shared_ptr<PlxDocument> PlxApplication::OpenUntitledCopy(std::string const& path,
                                                              std::string* error) {
    platform::AssertMainThread();
    std::string const type = controller_.TypeForPath(path);
    // An empty type means a kind of file the controller does not know. This is settled before a
    // document is made, so there is nothing to remove.
    if (type.empty()) {
        if (error) *error = "The favourite is not a kind of file this program reads.";
        return nullptr;
    }
    // A document of its own, even when the file is open already: the open one keeps its file.
    auto document = std::dynamic_pointer_cast<PlxDocument>(controller_.NewDocument());
    if (!document) return nullptr;
    if (!document->ReadFromPath(path, type, error)) {
        controller_.RemoveDocument(document.get());
        return nullptr;
    }
    // Clearing the path leaves the content but not the tie to the favourite's file.
    document->SetFilePath({});
    if (document->MakeWindowControllers() == 0) {
        controller_.RemoveDocument(document.get());
        return nullptr;
    }
    return document;
}

std::shared_ptr<PlxDocument> PlxApplication::OpenSampleDocument() {
    platform::AssertMainThread();
    auto document = std::dynamic_pointer_cast<PlxDocument>(controller_.NewDocument());
    if (!document) return nullptr;
    // The sample goes in before the windows are made, so they are built with it in place.
    document->AdoptNewHypertext(SampleHypertext::Make(true, tr("Sample").toStdString()));
    if (document->MakeWindowControllers() == 0) {
        controller_.RemoveDocument(document.get());
        return nullptr;
    }
    return document;
}

void PlxApplication::ShowWhatsNew() {
    platform::AssertMainThread();
    if (whatsNew_) whatsNew_->close();
    whatsNew_ = platform::MakeTopLevelWindow<PlxWhatsNewController>(
        ShortVersionString(), [this](std::string const& url) { ShowHelp(url); });
    whatsNew_->show();
}

void PlxApplication::ShowHelp(std::string const& url) {
    platform::AssertMainThread();
    // Made at the first request and kept, so later pages open in the same window.
    if (!help_) help_ = std::make_unique<HelpWindow>();
    if (!help_->ShowPage(QUrl::fromEncoded(QByteArray::fromStdString(url))))
        platform::Log::Write(platform::Log::Level::Error, "no help page at " + url);
}

// Prefers the active window, then the window of the controller's first document, and gives null if
// neither is a PlxWindowController. It runs without an application object, so it goes through the
// shared controller.
PlxWindowController* PlxApplication::CurrentWindow() {
    if (auto* active = qobject_cast<PlxWindowController*>(QApplication::activeWindow()))
        return active;
    platform::DocumentController* open = platform::DocumentController::Shared();
    if (!open || open->Documents().empty()) return nullptr;
    auto document = std::dynamic_pointer_cast<PlxDocument>(open->Documents().front());
    return document ? dynamic_cast<PlxWindowController*>(document->WindowController()) : nullptr;
}

std::vector<std::string> PlxApplication::RecentDocuments() const {
    return controller_.RecentDocuments();
}

// --- The hand-over ---

QString PlxApplication::ServerName() { return QString::fromStdString(HandOverSocket::Path()); }

// Sends the arguments to a process that is already listening, one line each. False means that the
// hand-over did not go through: no process answered, another user holds the socket, or the write
// did not finish. True means the bytes were written, not that anything was opened. The peer is
// checked before a byte is sent, and the connection is closed at the end because the receiver
// takes that as the end of the message.
bool PlxApplication::HandOver(QStringList const& arguments) {
    QString const name = ServerName();
    if (name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000)) return false;
    // Whoever holds the name must be this user, or the files' names would reach someone else.
    if (!HandOverSocket::PeerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        platform::Log::Write(platform::Log::Level::Error,
                             "The hand-over socket is held by another user: not used.");
        return false;
    }
    std::string const folder = QDir::currentPath().toStdString();
    QByteArray message;
    for (QString const& argument : arguments) {
        // Files are named as this process sees them; URLs go as they came.
        LaunchArgument const read = LaunchArgument::Read(argument.toStdString(), folder);
        // A newline ends an item in the message, so a name that holds one would arrive as two and
        // is left out.
        if (read.kind == LaunchArgument::Kind::kRefused ||
            read.text.find('\n') != std::string::npos) {
            platform::Log::Write(platform::Log::Level::Error,
                                 platform::MessageName::Quoted(argument.toStdString()) +
                                     " is neither a document nor a URL this program opens.");
            continue;
        }
        message += QByteArray::fromStdString(read.text) + '\n';
    }
    // An empty line asks for a window when nothing else is sent.
    if (message.isEmpty()) message = "\n";
    socket.write(message);
    socket.flush();
    // flush may have sent everything already, in which case waitForBytesWritten has nothing to
    // wait for and answers false; an empty write buffer then counts as success.
    bool const written = socket.waitForBytesWritten(2000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
    return written;
}

// HandOver has to be tried first, as the removal of the old name below takes it that no live
// process holds it. A second call does not try again: server_ is kept after a failed listen too,
// so the answer is then false.
bool PlxApplication::Listen() {
    platform::AssertMainThread();
    if (server_) return server_->isListening();
    QString const name = ServerName();
    if (name.isEmpty()) return false;
    server_ = new QLocalServer(this);
    // The access option takes effect when the socket is created, so it has to be set before
    // listen.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(kMostConnections);
    if (!server_->listen(name)) {
        // No process answered the hand-over: what holds the name is left from one that ended.
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] { ReadHandedOver(); });
    return true;
}

// Serves each waiting connection without blocking: bytes gather in a buffer until the sender
// disconnects, and the whole message then goes to OpenHandedOver. A connection ends by
// disconnecting, by the time limit, by growing past kLongestHandOver or by being closed already
// when it is picked up.
void PlxApplication::ReadHandedOver() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Only this user's processes hand over, and only so many at once.
        if (connections_ >= kMostConnections ||
            !HandOverSocket::PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        // The lambdas below are copied into the connections and run at different times, so what
        // they share lives behind shared pointers. finished lets the clean-up run once; cut marks
        // a message that grew too long.
        auto buffer = std::make_shared<QByteArray>();
        auto finished = std::make_shared<bool>(false);
        auto cut = std::make_shared<bool>(false);
        auto take = [socket, buffer, cut] {
            if (*cut) return;
            *buffer += socket->readAll();
            if (buffer->size() > kLongestHandOver) {
                *cut = true;
                buffer->clear();
                // abort may emit disconnected at once and so run finish; cut is set before it,
                // which keeps that finish from opening anything.
                socket->abort();
            }
        };
        // What was sent is whole once the sender has gone, which it may have before this runs.
        // One that is cut, or takes too long, opens nothing.
        auto finish = [this, socket, buffer, finished, cut, take](bool whole) {
            if (*finished) return;
            *finished = true;
            // finished is set already, so should take abort the socket and lead back here, the
            // count still drops by one only.
            --connections_;
            // Bytes that came in just before the disconnection are read while the socket is still
            // there.
            take();
            socket->deleteLater();
            if (whole && !*cut) OpenHandedOver(*buffer);
        };
        connect(socket, &QLocalSocket::readyRead, socket, take);
        connect(socket, &QLocalSocket::disconnected, this, [finish] { finish(true); });
        QTimer::singleShot(kHandOverSeconds * 1000, socket, [socket, finish] {
            // This must come before abort, whose disconnected signal would otherwise run
            // finish(true) and open a partial message as if it were whole.
            finish(false);
            socket->abort();
        });
        take();
        // A sender that left before the connections were made emits no further disconnected
        // signal, so its end is handled here; if it was handled already, finished turns this call
        // away.
        if (socket->state() == QLocalSocket::UnconnectedState) finish(true);
    }
}

void PlxApplication::OpenHandedOver(QByteArray const& message) {
    std::vector<std::string> lines;
    // "a\nb\n" splits into "a", "b" and an empty piece, which is skipped.
    for (QByteArray const& line : message.split('\n')) {
        if (line.isEmpty()) continue;
        lines.push_back(line.toStdString());
    }
    // Paths come absolute from the sender: no folder of this process's is lent to them.
    OpenArguments(lines, std::string());
    // A lone "\n" means the sender had nothing to open: it brings a new document if none is open,
    // and has no effect otherwise. A connection that sent no bytes at all opens nothing.
    if (lines.empty() && message.contains('\n') && controller_.Documents().empty()) NewDocument();
}

// --- URLApplication ---

std::vector<std::shared_ptr<URLDocument>> PlxApplication::OpenDocuments() const {
    std::vector<std::shared_ptr<URLDocument>> open;
    // Each call wraps the documents anew, so two wrappers may stand for one document and their
    // addresses say nothing about that.
    for (std::shared_ptr<platform::Document> const& each : controller_.Documents())
        if (auto document = std::dynamic_pointer_cast<PlxDocument>(each))
            open.push_back(std::make_shared<WindowedURLDocument>(std::move(document)));
    return open;
}

void PlxApplication::OpenDocument(std::string const& path,
                                  std::function<void(std::shared_ptr<URLDocument> const&)> opened) {
    std::string error;
    std::shared_ptr<PlxDocument> document = OpenFile(path, &error, ShowErrors::kYes);
    // Runs before this returns and only for a document that opened, so the callback gets no null
    // from here; otherwise OpenFile has already shown the error.
    if (document && opened) opened(std::make_shared<WindowedURLDocument>(document));
}

void PlxApplication::Inspect(std::string const& pane, Hypertext* hypertext) {
    InspectorController::SharedInspector()->Inspect(pane, hypertext);
}

std::string PlxApplication::HomeFolder() const { return platform::Folders::Home(); }

// --- Commands ---

platform::Responder::ActionHandler PlxApplication::ActionFor(std::string_view name) const {
    // The lookup is const but the handlers change the application, hence the cast. Own names are
    // tried first, then the delegate's, then the base class's. A handler holds a bare pointer and
    // must not be run after the application has gone.
    auto* self = const_cast<PlxApplication*>(this);
    if (name == "newDocument:") return [self](QObject*) { self->NewDocument(); };
    if (name == "openDocument:") return [self](QObject*) { self->AskAndOpen(); };
    if (name == "terminate:") return [self](QObject*) { self->Terminate(); };
    if (name == "openRecentDocument:") {
        return [self](QObject* sender) {
            auto* item = qobject_cast<QAction*>(sender);
            if (!item) return;
            std::string error;
            // A recent file's item carries its path in its data, not in its text.
            self->OpenFile(item->data().toString().toStdString(), &error, ShowErrors::kYes);
        };
    }
    if (name == "clearRecentDocuments:")
        return [self](QObject*) { self->controller_.ClearRecentDocuments(); };
    if (name == "openSampleDocument:") return [self](QObject*) { self->OpenSampleDocument(); };
    // A favourite's item names its file.
    if (name == AppDelegate::kOpenFavorite) {
        return [self](QObject* sender) {
            if (auto* item = qobject_cast<QAction*>(sender))
                self->delegate_->OpenFavorite(item->text().toStdString());
        };
    }
    if (AppDelegate::Serves(name)) {
        // name is only a view, so the handler keeps a copy of the text.
        std::string action(name);
        return [self, action](QObject*) { self->delegate_->Perform(action); };
    }
    return platform::Responder::ActionFor(name);
}

bool PlxApplication::ValidateMenuItem(QAction& item) {
    std::string const name = platform::Responder::ActionName(item);
    if (AppDelegate::Serves(name)) return delegate_->ValidateAction(name);
    // Commands the delegate does not serve are enabled at all times.
    return true;
}

void PlxApplication::AskAndOpen() {
    std::string const path = openPanel_.ChooseFile(QApplication::activeWindow());
    if (path.empty()) return;
    std::string error;
    OpenFile(path, &error, ShowErrors::kYes);
}

void PlxApplication::Terminate() {
    platform::AssertMainThread();
    // A close question waiting for its answer (Ctrl+W, then Ctrl+Q in another window) is
    // answered first; quitting now would drop it with its document's changes.
    if (controller_.IsAskingToClose()) {
        quitAfterAnswer_ = true;
        return;
    }
    // Closing one window may take other top-level widgets with it.
    std::vector<QPointer<PlxWindowController>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* controller = qobject_cast<PlxWindowController*>(window))
            windows.emplace_back(controller);
    // With windows A and B, a Cancel for B leaves A closed and B open, and quit is not reached.
    for (QPointer<PlxWindowController> const& window : windows) {
        // A window deleted meanwhile reads as null here and is passed over, as is a hidden one.
        if (!window || !window->isVisible()) continue;
        // A window kept open (its document's question was cancelled) keeps the program running.
        if (!window->close()) return;
    }
    QCoreApplication::quit();
}

}  // namespace plx
