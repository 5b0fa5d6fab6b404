#pragma once

// The application: its documents through the document controller, the windows they make, the
// questions documents ask (window-modal dialogs), the Open… panel and the trust question
// (answered by whoever its window services name, else the user), the recent documents, the URLs
// other programs send, and the hand-over from a second process.
//
// Every road that opens a file (the command line, Open…, Open Recent, "openplenthorn" URLs, a
// second process) reads it through the document controller, so the trust gate hears each
// document as opened; an open file's document is brought to the front instead.
//
// A second process started while this one runs hands its files and URLs over a local socket of
// this user's (HandOver, HandOverSocket) and exits; this one opens them (Listen). What a word asks
// to open is LaunchArgument's to say: files go over as absolute paths, so that each is the file
// the sender meant. The running one takes a bounded number of connections at a time, each of a
// bounded size and time, and of each hand-over a bounded number of lines; the tabs they add are
// laid out once, when the hand-over is done.
//
// It ends every window's responder chain: New, Open…, Quit, the sample document, and the
// application delegate's commands (help, guides, web pages, What's New, the support folder, a
// favourite).
//
// It makes the application delegate with it; FinishLaunching runs the delegate's start-up once
// (support folders, the recovery copies an unclean stop left, What's New) and from then on every
// activation rebuilds the favourites and templates menus of all windows and checks the locale;
// quitting tells the delegate. The one URL handler is the application's own (urls_), made with it,
// so that a URL handed over or given on the command line is answered whenever it comes: the
// delegate is given none to make. The same handler takes the program's own URLs that links and
// notes open (installed into the workspace for the application's life); the other way round, its
// URL maker answers each note's own URL (the note URL attribute) for the application's life.
//
// Main thread only.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/OpenPanel.h"
#include "app/PlxAppleScriptManager.h"
#include "app/TrustQuestion.h"
#include "attributes/NoteServices.h"
#include "document/DocumentServices.h"
#include "inspectors/InspectorController.h"
#include "platform/core/Document.h"
#include "platform/core/DocumentController.h"
#include "platform/qt/Responder.h"
#include "windows/WindowServices.h"

class QLocalServer;

namespace plx {

class HelpWindow;
class PlxDocument;
class PlxWindowController;

class PlxApplication : public QObject, public platform::Responder, public URLApplication {
    Q_OBJECT
public:
    // Its documents are made with these services (MakeDocumentServices), their windows with
    // `windows` (MakeWindowServices) and the application's own parts: its window-modal questions
    // (unless `windows` brings who answers them), itself as the responder after each window, and
    // its delegate filling their favourites and templates menus; the documents' view managers
    // are the application's to make, whatever `documents` held. The one inspector, unless made
    // already, is made with `inspector` (MakeInspectorServices) and, unless it brings its own,
    // the application's rebuilding of its windows' Stamps menus.
    PlxApplication(DocumentServices documents, WindowServices windows,
                   InspectorServices inspector = {});
    ~PlxApplication() override;

    platform::DocumentController& Controller() { return controller_; }
    // The window services with the application's own parts added (what its documents' windows
    // are made with).
    WindowServices WithOwnParts(WindowServices windows);

    // Opens the file through the document controller and shows its windows; false with the
    // reason when it cannot be read (the reason is also shown when `show` says so).
    enum class ShowErrors { kNo, kYes };
    std::shared_ptr<PlxDocument> OpenFile(std::string const& path, std::string* error,
                                          ShowErrors show = ShowErrors::kNo);
    // An untitled document in a window of its own.
    std::shared_ptr<PlxDocument> NewDocument();
    // File names and URLs from the command line (folder: where the program was started) or from
    // another process (folder empty: only absolute paths). At most kMostArguments are taken;
    // what could not be opened is told in one message.
    void OpenArguments(std::vector<std::string> const& arguments, std::string const& folder);
    bool HandleURL(std::string const& url);

    // The delegate's start-up, once; later calls do nothing.
    void FinishLaunching();
    AppDelegate& Delegate() { return *delegate_; }
    // Shows the page of the user guide (a file URL) in the help window; null until one was.
    void ShowHelp(std::string const& url);
    HelpWindow* Help() const { return help_.get(); }
    // A new untitled document holding the sample notes, in a window of its own.
    std::shared_ptr<PlxDocument> OpenSampleDocument();
    // The file read into a new untitled document, so that saving asks where and the file is never
    // written over; null when it cannot be read.
    std::shared_ptr<PlxDocument> OpenUntitledCopy(std::string const& path, std::string* error);

    // The windows of an open document, in the order they were made.
    static std::vector<PlxWindowController*> WindowsOf(PlxDocument& document);

    // The document controller's recent documents, newest first.
    std::vector<std::string> RecentDocuments() const override;

    // --- The hand-over between processes. ---
    // Lines of one hand-over (and words of one command line) that are opened.
    static constexpr std::size_t kMostArguments = 256;
    // Connections read at once; bytes one may carry; seconds it may take.
    static constexpr int kMostConnections = 8;
    static constexpr qint64 kLongestHandOver = 1 << 20;
    static constexpr int kHandOverSeconds = 10;

    // This user's socket; empty when there is no private place for one.
    static QString ServerName();
    // Sends the arguments to a running process; true when one took them.
    static bool HandOver(QStringList const& arguments);
    // Takes what later processes hand over; false when the name cannot be taken.
    bool Listen();

    // --- URLApplication. ---
    std::vector<std::shared_ptr<URLDocument>> OpenDocuments() const override;
    void OpenDocument(std::string const& path,
                      std::function<void(std::shared_ptr<URLDocument> const&)> opened) override;
    void Inspect(std::string const& pane, Hypertext* document) override;
    std::string HomeFolder() const override;

    // --- Commands at the end of every window's chain. ---
    ActionHandler ActionFor(std::string_view name) const override;
    bool ValidateMenuItem(QAction& item) override;
    // Closes every window (each document asks about its changes); quits when all closed. Asked
    // while a close question waits for its answer, it goes on once that is answered and its
    // document has gone (a document kept open ends the quit).
    void Terminate();

    // The window that shows the document's questions: its first window, else the active one.
    static QWidget* WindowFor(PlxDocument const* document);

    // What the trust gate asks about a document made elsewhere: this application's trust
    // question, answered by whoever its window services named. It holds nothing of the
    // application, so a gate may keep it longer.
    TrustGate::Question TrustGateQuestion() const { return trustQuestion_.AsGateQuestion(); }

private:
    // The documents' services, whose view managers make windows with `windows` and this
    // application's parts.
    DocumentServices WithWindows(DocumentServices documents, WindowServices windows);
    void AskAndOpen();
    void ReopenRecovered(std::string const& copy);
    void ShowWhatsNew();
    // The window a menu command without a window of its own goes to: the active one, else the
    // current document's.
    static PlxWindowController* CurrentWindow();
    void ReadHandedOver();
    // One argument a line; an empty message asks for a window when none is open.
    void OpenHandedOver(QByteArray const& message);
    // What could not be opened, in one message.
    static void TellUnopened(std::vector<std::string> const& reasons);

    // Made first, from the window services, before the document controller's maker takes them.
    OpenPanel const openPanel_;
    TrustQuestion const trustQuestion_;
    platform::DocumentController controller_;
    std::unique_ptr<platform::DocumentQuestions> questions_;
    std::unique_ptr<PlxAppleScriptManager> urls_;
    std::unique_ptr<AppDelegate> delegate_;
    bool launched_ = false;
    bool quitAfterAnswer_ = false;
    // The What's New window shown last, replaced by each showing. It owns itself: this only
    // refers to it.
    QPointer<QWidget> whatsNew_;
    // The user guide's window, made when first asked for; closing it only hides it.
    std::unique_ptr<HelpWindow> help_;
    QLocalServer* server_ = nullptr;  // owned as a child
    int connections_ = 0;             // hand-overs being read
    // The note URL maker installed before this application's, put back when it goes.
    NoteServices::URLMaker previousURLMaker_;
};

}  // namespace plx
