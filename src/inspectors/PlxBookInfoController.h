#pragma once

// The "book" Get Info panel: for a note with a book number in `ISBN`, the number as typed, its
// 10- and 13-character forms, the note's `Authors` and `Publisher` and the book's cover. An empty
// `Authors` or `Publisher` is filled from a book-data service; the cover comes from the shop's
// image server; four buttons open the book's page on book sites in the user's browser.
//
// Every address is a setting (BookServices); the book-data key is the user's, kept in the secret
// store, and without it no book-data request goes out. Requests go to https, or plain http on
// this machine only, follow no redirects and take at most 15 s; only a success reply counts, and
// one over 1 MiB (book data) or 5 MiB (cover) is dropped. Each shown number is asked for at most
// once for data and once for its cover for the panel's life, and a number whose 13-character
// form begins with 979 (which has no 10-character form) not at all. A reply for a number no
// longer shown, or after WillBeRemoved, changes nothing.
//
// The two receivers (ISBNDBDelegate, BookCoverDelegate) fetch on the global queue and are
// answered on the main queue; each holds the panel weakly and the panel owns them. A receiver
// let go with WillBeRemoved drops its answer; the panel makes a new pair when it is next shown.
//
// Main thread only.

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "widgets/InfoPaneFetch.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxBookInfoController;

// Where the panel's requests and links go (scheme and host, no trailing "/"), and the user's
// book-data key.
struct BookServices {
    std::string isbnServer;
    std::string isbnKey;
    std::string coverServer;
    std::string amazonServer;
    std::string goodreadsServer;
    std::string libraryThingServer;
    std::string worldCatServer;
    std::string amazonTag;

    // The configuration's addresses and tag, and the key stored for the book-data address under
    // kKeySecret.
    static BookServices FromSettings();
    static constexpr char const* kKeySecret = "ISBNKey";
};

// What both receivers share: the reply's bytes as they arrive, the panel they go to, and the
// number they were asked for.
class BookReplyDelegate {
public:
    // A reply may be no larger than this.
    enum class Limit : std::size_t { kBookData = 1u << 20, kCover = 5u << 20 };

    explicit BookReplyDelegate(PlxBookInfoController* controller);
    virtual ~BookReplyDelegate();
    BookReplyDelegate(BookReplyDelegate const&) = delete;
    BookReplyDelegate& operator=(BookReplyDelegate const&) = delete;

    // One GET of the URL for the number, off the main thread. A service address only (https, or
    // http on this machine); anything else is not sent. Answers false when nothing was sent.
    bool Start(std::string const& url, std::string const& number, Limit limit);

    void ConnectionDidReceiveResponse() { receivedData_.clear(); }
    void ConnectionDidReceiveData(std::string_view bytes) { receivedData_.append(bytes); }
    // Hands the whole reply to the panel, when there still is one and it still shows the number.
    virtual void ConnectionDidFinishLoading() = 0;
    // Forgets the panel: whatever is under way is dropped.
    void ControllerIsClosing();

    PlxBookInfoController* Controller() const { return controller_; }
    std::string const& ReceivedData() const { return receivedData_; }
    // How many requests were sent.
    int Started() const { return fetch_.Started(); }

protected:
    // The panel, when it is still there and shows the number asked for.
    PlxBookInfoController* Receiver() const;

private:
    QPointer<PlxBookInfoController> controller_;
    std::string receivedData_;
    std::string number_;
    InfoPaneFetch fetch_;
};

// Takes the book-data reply to the panel's ShowISBNInfo.
class ISBNDBDelegate : public BookReplyDelegate {
public:
    using BookReplyDelegate::BookReplyDelegate;
    void ConnectionDidFinishLoading() override;
};

// Takes the cover's bytes to the panel's ShowBookCover.
class BookCoverDelegate : public BookReplyDelegate {
public:
    using BookReplyDelegate::BookReplyDelegate;
    void ConnectionDidFinishLoading() override;
};

class PlxBookInfoController : public PlxInfoPanelController {
public:
    using ServiceSource = std::function<BookServices()>;

    // The cover's pixels are decoded only up to this many.
    static constexpr long long kMostCoverPixels = 4096LL * 4096LL;

    // The services are asked for anew at every look-up; the settings' by default.
    explicit PlxBookInfoController(InfoHost* host, QWidget* parent = nullptr,
                                   ServiceSource services = &BookServices::FromSettings);
    ~PlxBookInfoController() override;

    bool IsActive() const override { return !NormalizedISBN().empty(); }
    void Update() override;
    void WillBeRemoved() override;

    // The ISBN field's action: stores the typed number, undoably.
    void ChangedISBN();
    void ShowISBN(std::string const& text);
    void NotABook();
    bool NeedsISBNLookup() const;
    void LookupISBN();
    void LookupCover();
    // The book-data reply: fills an empty `Authors` and `Publisher` from it, then refreshes.
    void ShowISBNInfo(std::string const& reply);
    // The cover's bytes: shown when they decode as a picture of a sensible size.
    void ShowBookCover(std::string const& bytes);

    // The request and link addresses, for the number shown.
    std::string IsbnKey() const;
    std::string IsbnURL() const;
    std::string CoverURL() const;
    std::string AmazonURL() const;
    std::string GoodreadsURL() const;
    std::string LibraryThingURL() const;
    std::string WorldCatURL() const;
    void VisitAmazon();
    void VisitGoodreads();
    void VisitLibraryThing();
    void VisitWorldCat();

    // The 10-character form of the note's `ISBN`; "" when it holds no valid number.
    std::string Isbn10() const;
    std::string NormalizedISBN() const { return Isbn10(); }

    QLineEdit& IsbnField() const { return *isbnField_; }
    QLineEdit& Isbn10Field() const { return *isbn10Field_; }
    QLineEdit& Isbn13Field() const { return *isbn13Field_; }
    QLineEdit& AuthorField() const { return *authorField_; }
    QLineEdit& PublisherField() const { return *publisherField_; }
    QLabel& CoverView() const { return *coverView_; }
    // The receivers; null between WillBeRemoved and the next refresh.
    ISBNDBDelegate* IsbnDelegate() const { return isbnDelegate_.get(); }
    BookCoverDelegate* BookCoverReceiver() const { return bookCoverDelegate_.get(); }
    // Requests sent over the panel's life.
    int BookDataRequests() const { return bookDataRequests_; }
    int CoverRequests() const { return coverRequests_; }

private:
    std::string NoteString(char const* attribute) const;
    BookServices Services() const;
    void MakeDelegates();
    // True when the number may be asked about: valid, and not one of the 979 range.
    static bool CanLookUp(std::string const& isbn10, std::string const& isbn13);

    ServiceSource services_;
    QLineEdit* isbnField_ = nullptr;
    QLineEdit* isbn10Field_ = nullptr;
    QLineEdit* isbn13Field_ = nullptr;
    QLineEdit* authorField_ = nullptr;
    QLineEdit* publisherField_ = nullptr;
    QLabel* coverView_ = nullptr;
    std::unique_ptr<ISBNDBDelegate> isbnDelegate_;
    std::unique_ptr<BookCoverDelegate> bookCoverDelegate_;
    // Numbers already asked about, and the covers that came for them.
    std::set<std::string> askedForData_;
    std::set<std::string> askedForCover_;
    std::map<std::string, QPixmap> covers_;
    int bookDataRequests_ = 0;
    int coverRequests_ = 0;
};

}  // namespace plx
