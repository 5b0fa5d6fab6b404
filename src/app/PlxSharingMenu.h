#pragma once

// The Share menu: what the current document offers for sharing, and the services that can take
// it. With notes selected, each note gives two items, its text (or its name when it has none)
// and its note URL; with none, the document's file when it has one; else nothing, and the menu
// stays empty. The items are gathered again each time the menu opens.
//
// The services are our own: the clipboard, and e-mail through the desktop's xdg-email, which is
// given the subject, body and attachment as separate arguments (no shell line is ever built).
//
// Main thread only.

#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AttributedString.h"
#include "platform/core/Process.h"

namespace plx {

class PlxDocument;

// One thing offered for sharing.
struct ShareItem {
    enum class Kind { kText, kURL, kFile };
    Kind kind = Kind::kText;
    // The plain text, the URL or the file's path.
    std::string text;
    // For a note's text: its styling.
    platform::AttributedString styled;
};

class SharingService {
public:
    virtual ~SharingService() = default;
    virtual std::string Title() const = 0;
    virtual bool CanShare(std::vector<ShareItem> const& items) const = 0;
    virtual void Perform(std::vector<ShareItem> const& items) = 0;
};

// Puts the items on the clipboard: each as one clipboard item.
class ClipboardSharingService : public SharingService {
public:
    std::string Title() const override;
    bool CanShare(std::vector<ShareItem> const& items) const override;
    void Perform(std::vector<ShareItem> const& items) override;
};

// Hands the items to the user's mail program through xdg-email: texts and URLs become the body
// (the first text's first line the subject), a file goes as an attachment. Offered only where
// xdg-email is installed. The program runs off the main thread; nothing waits for it.
class MailSharingService : public SharingService {
public:
    // The program at that path; empty: looked for on PATH when shared.
    explicit MailSharingService(std::string program = std::string());
    std::string Title() const override;
    bool CanShare(std::vector<ShareItem> const& items) const override;
    void Perform(std::vector<ShareItem> const& items) override;
    // The run that Perform starts.
    platform::ProcessRequest Request(std::vector<ShareItem> const& items) const;

private:
    std::string Program() const;

    std::string program_;
};

class PlxSharingMenu : public QMenu {
    Q_OBJECT
public:
    using Services = std::vector<std::shared_ptr<SharingService>>;
    // The document whose selection is shared; the default is the front document.
    using CurrentDocument = std::function<PlxDocument*()>;

    static Services BuiltInServices();

    explicit PlxSharingMenu(QWidget* parent = nullptr, Services services = BuiltInServices(),
                            CurrentDocument current = nullptr);
    ~PlxSharingMenu() override;

    // What the document offers (see above).
    static std::vector<ShareItem> ItemsFor(PlxDocument* document);

    // Gathers the items again and lists the services that take them.
    void menuWillOpen();
    // The chosen item's service shares the items.
    void shareFromService(QAction* item);

    std::vector<ShareItem> const& items() const { return items_; }
    std::shared_ptr<std::vector<ShareItem> const> serviceForItems() const { return forService_; }

private:
    Services services_;
    CurrentDocument current_;
    std::vector<ShareItem> items_;
    std::shared_ptr<std::vector<ShareItem> const> forService_;
    std::vector<SharingService*> offered_;
};

}  // namespace plx
