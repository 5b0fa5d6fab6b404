/*
 * Fills the book panel from the note's `ISBN` and completes the note from the network. A refresh
 * reads the note, writes the fields, then starts the data and cover look-ups; a committed ISBN
 * edit is stored and ends in the same refresh. A look-up runs a blocking GET off the main thread,
 * and the receiver passes the bytes on only if the note still has the number asked for. Book data
 * goes into the note and causes another refresh, while a cover goes to the view and a cache. The
 * sets of numbers already asked for keep that circle from repeating requests.
 */
#include "inspectors/PlxBookInfoController.h"

#include <QBuffer>
#include <QByteArray>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QVBoxLayout>

#include <utility>

#include "document/Config.h"
#include "document/SecretStore.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "editing/UndoableAttributeBundle.h"
#include "foundation/ISBN.h"
#include "model/CurlEasy.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Workspace.h"

namespace plx {

namespace {

constexpr double kMostSeconds = 15.0;

// Removes every slash at the end, not just one, because the address builders add their own leading
// "/". An address of slashes alone becomes "", which the look-ups take as not configured.
std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// Looks at direct children only. A null parent gives null, so calls can be nested for a path such
// as author_data, then name, with a single check at the end.
XMLItem const* FirstChildNamed(XMLItem const* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (XMLItem const* child : parent->Children())
        if (child->Is(name)) return child;
    return nullptr;
}

// One GET, as the panel's receivers send it: no redirects, and only a whole success reply within
// the limit is an answer.
FetchOutcome BookFetch(std::string const& url, std::size_t maxBytes) {
    // Runs off the main thread, so it works from its two arguments alone and touches no panel
    // state.
    HttpRequest request;
    request.url = url;
    request.seconds = kMostSeconds;
    request.maxBytes = maxBytes;
    request.redirects = HttpRequest::Redirects::kRefuse;
    HttpAnswer answer = CurlEasy::Perform(request);
    FetchOutcome outcome;
    // An answer cut off by the limit is refused even with a success status. Without an error text
    // from the transfer the status stands in for it, such as "status 404".
    if (!answer.Succeeded() || answer.tooLarge) {
        outcome.error =
            answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error;
        return outcome;
    }
    outcome.ok = true;
    outcome.body = std::move(answer.body);
    outcome.contentType = std::move(answer.contentType);
    outcome.url = std::move(answer.url);
    return outcome;
}

}  // namespace

// ---- BookServices ------------------------------------------------------------------------------

BookServices BookServices::FromSettings() {
    Config const& config = Config::Global();
    BookServices services;
    services.isbnServer = WithoutTrailingSlash(config.ISBNServer());
    // The key is looked up under the address after its slashes are stripped, so it has to be
    // stored under that same form. With no address there is nothing to look it up by, and the key
    // stays empty.
    if (!services.isbnServer.empty())
        services.isbnKey = SecretStore::User().Get(kKeySecret, services.isbnServer);
    services.coverServer = WithoutTrailingSlash(config.CoverServer());
    services.amazonServer = WithoutTrailingSlash(config.AmazonServer());
    services.goodreadsServer = WithoutTrailingSlash(config.GoodreadsServer());
    services.libraryThingServer = WithoutTrailingSlash(config.LibraryThingServer());
    services.worldCatServer = WithoutTrailingSlash(config.WorldCatServer());
    services.amazonTag = config.AmazonTag();
    return services;
}

// ---- the receivers -----------------------------------------------------------------------------

BookReplyDelegate::BookReplyDelegate(PlxBookInfoController* controller) : controller_(controller) {}

BookReplyDelegate::~BookReplyDelegate() = default;

// A refused address returns before `number_` changes, so the receiver goes on matching the number
// it was last asked for.
bool BookReplyDelegate::Start(std::string const& url, std::string const& number, Limit limit) {
    platform::AssertMainThread();
    if (!controller_ || !CurlEasy::IsServiceAddress(url)) return false;
    number_ = number;
    std::size_t const maxBytes = static_cast<std::size_t>(limit);
    // The fetch gets its own copies of the address and limit because it runs after this call has
    // returned. The second block is the answer, and it alone touches the receiver.
    fetch_.Start([url, maxBytes] { return BookFetch(url, maxBytes); },
                 [this](FetchOutcome const& outcome) {
                     // Failures are not shown: the panel keeps what it shows.
                     if (!outcome.ok) return;
                     // The order matters: the first call empties the buffer, the second fills it
                     // and the third reads it. Without the first, a later reply would be appended
                     // to the one before.
                     ConnectionDidReceiveResponse();
                     ConnectionDidReceiveData(outcome.body);
                     ConnectionDidFinishLoading();
                 });
    return true;
}

// The panel is forgotten before the fetch is dropped, so `Receiver` gives null from here on and
// `Start` refuses new work.
void BookReplyDelegate::ControllerIsClosing() {
    controller_ = nullptr;
    fetch_.Drop();
}

// Compares with the number in the note now, not the text in the field. If 0306406152 was asked for
// and the note has since changed to another book, the late reply gets null and is ignored.
PlxBookInfoController* BookReplyDelegate::Receiver() const {
    if (!controller_ || controller_->NormalizedISBN() != number_) return nullptr;
    return controller_;
}

void ISBNDBDelegate::ConnectionDidFinishLoading() {
    if (PlxBookInfoController* panel = Receiver()) panel->ShowISBNInfo(ReceivedData());
}

void BookCoverDelegate::ConnectionDidFinishLoading() {
    if (PlxBookInfoController* panel = Receiver()) panel->ShowBookCover(ReceivedData());
}

// ---- PlxBookInfoController ---------------------------------------------------------------------

PlxBookInfoController::PlxBookInfoController(InfoHost* host, QWidget* parent,
                                             ServiceSource services)
    : PlxInfoPanelController(host, parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("PlxBookInfoController"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    auto field = [this, form](char const* title, bool editable) {
        auto* line = new QLineEdit(this);
        line->setReadOnly(!editable);
        form->addRow(QString::fromUtf8(title), line);
        return line;
    };
    isbnField_ = field("ISBN", true);
    isbn10Field_ = field("ISBN-10", false);
    isbn13Field_ = field("ISBN-13", false);
    authorField_ = field("Authors", false);
    publisherField_ = field("Publisher", false);
    // Qt sends this signal on Return and also when the field loses focus, so `ChangedISBN` must
    // cope with being called when nothing was typed.
    connect(isbnField_, &QLineEdit::editingFinished, this, [this] { ChangedISBN(); });
    coverView_ = new QLabel(this);
    coverView_->setAlignment(Qt::AlignCenter);
    // With the size policy ignored, a large cover cannot force the panel to grow; the label takes
    // whatever space the stretch factor leaves it.
    coverView_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* sites = new QHBoxLayout();
    auto button = [this, sites](char const* title, void (PlxBookInfoController::*visit)()) {
        auto* push = new QPushButton(QString::fromUtf8(title), this);
        connect(push, &QPushButton::clicked, this, [this, visit] { (this->*visit)(); });
        sites->addWidget(push);
    };
    button("Amazon", &PlxBookInfoController::VisitAmazon);
    button("Goodreads", &PlxBookInfoController::VisitGoodreads);
    button("LibraryThing", &PlxBookInfoController::VisitLibraryThing);
    button("WorldCat", &PlxBookInfoController::VisitWorldCat);
    layout->addLayout(form);
    layout->addWidget(coverView_, 1);
    layout->addLayout(sites);
    SetInitialKeyView(isbnField_);
    MakeDelegates();
}

PlxBookInfoController::~PlxBookInfoController() = default;

// Makes only the receivers that are missing. `Update` can therefore call it on every refresh
// without disturbing a fetch under way.
void PlxBookInfoController::MakeDelegates() {
    if (!isbnDelegate_) isbnDelegate_ = std::make_unique<ISBNDBDelegate>(this);
    if (!bookCoverDelegate_) bookCoverDelegate_ = std::make_unique<BookCoverDelegate>(this);
}

std::string PlxBookInfoController::NoteString(char const* attribute) const {
    Node const* note = GetNode();
    return note ? NodeFacade(note).GetString(attribute) : std::string();
}

// Without a source all addresses are empty, which the look-ups read as a reason to send nothing.
BookServices PlxBookInfoController::Services() const {
    return services_ ? services_() : BookServices();
}

std::string PlxBookInfoController::Isbn10() const { return ISBN(NoteString("ISBN")).isbn10(); }

bool PlxBookInfoController::CanLookUp(std::string const& isbn10, std::string const& isbn13) {
    // A 979 number has no 10-character form: the one derived from it names another book.
    return !isbn10.empty() && isbn13.rfind("979", 0) != 0;
}

// Also runs at the end of `ChangedISBN` and `ShowISBNInfo`, so it must be harmless to repeat. Text
// that is no valid number is still shown as typed; its empty 10-character form then stops both
// look-ups.
void PlxBookInfoController::Update() {
    platform::AssertMainThread();
    if (!GetNode()) return;
    // Shown again after WillBeRemoved: new receivers for new look-ups.
    MakeDelegates();
    std::string const text = NoteString("ISBN");
    if (text.empty()) {
        NotABook();
        return;
    }
    ShowISBN(text);
    LookupISBN();
    LookupCover();
}

// Each receiver is told to let go before it is destroyed, so an answer still on its way has no
// panel to reach. `covers_` and the sets of asked numbers stay, and a panel shown again does not
// repeat its requests.
void PlxBookInfoController::WillBeRemoved() {
    if (isbnDelegate_) isbnDelegate_->ControllerIsClosing();
    if (bookCoverDelegate_) bookCoverDelegate_->ControllerIsClosing();
    isbnDelegate_.reset();
    bookCoverDelegate_.reset();
}

void PlxBookInfoController::NotABook() { isbnField_->clear(); }

void PlxBookInfoController::ShowISBN(std::string const& text) {
    isbnField_->setText(QString::fromStdString(text));
    ISBN number(text);
    std::string const isbn10 = number.isbn10();
    isbn10Field_->setText(QString::fromStdString(isbn10));
    isbn13Field_->setText(QString::fromStdString(number.isbn13()));
    authorField_->setText(QString::fromStdString(NoteString("Authors")));
    publisherField_->setText(QString::fromStdString(NoteString("Publisher")));
    // The cover of this book if one came, never another book's.
    auto const cover = covers_.find(isbn10);
    if (cover == covers_.end())
        coverView_->clear();
    else
        coverView_->setPixmap(cover->second);
}

// One missing attribute is enough to ask; with both present the service is left alone.
bool PlxBookInfoController::NeedsISBNLookup() const {
    return !NormalizedISBN().empty() &&
           (NoteString("Authors").empty() || NoteString("Publisher").empty());
}

// The checks for an address, a key and a receiver come before the number is marked as asked. A
// number seen while the key was missing can therefore still be looked up on a later refresh, once
// a key is stored.
void PlxBookInfoController::LookupISBN() {
    if (!NeedsISBNLookup()) return;
    ISBN number(NoteString("ISBN"));
    std::string const isbn10 = number.isbn10();
    if (!CanLookUp(isbn10, number.isbn13()) || askedForData_.count(isbn10)) return;
    BookServices const services = Services();
    // No key, no request: none is built in.
    if (services.isbnServer.empty() || services.isbnKey.empty() || !isbnDelegate_) return;
    // Marked before sending and never unmarked, so a failed or refused request is not tried again
    // by this panel. The counter goes up only when `Start` reports that something was sent.
    askedForData_.insert(isbn10);
    if (isbnDelegate_->Start(IsbnURL(), isbn10, BookReplyDelegate::Limit::kBookData))
        ++bookDataRequests_;
}

// Works like `LookupISBN` but needs no key, and does not depend on whether the authors and
// publisher are already known.
void PlxBookInfoController::LookupCover() {
    ISBN number(NoteString("ISBN"));
    std::string const isbn10 = number.isbn10();
    if (!CanLookUp(isbn10, number.isbn13()) || askedForCover_.count(isbn10)) return;
    if (Services().coverServer.empty() || !bookCoverDelegate_) return;
    askedForCover_.insert(isbn10);
    if (bookCoverDelegate_->Start(CoverURL(), isbn10, BookReplyDelegate::Limit::kCover))
        ++coverRequests_;
}

void PlxBookInfoController::ShowISBNInfo(std::string const& reply) {
    platform::AssertMainThread();
    Node* note = GetNode();
    if (!note) return;
    XMLReader reader;
    // A parse failure is only logged; the checks on the root and its `data` element below decide
    // whether there is anything to use.
    if (!reader.Parse(reply)) platform::Log::Write(platform::Log::Level::Notice, "huh?");
    XMLItem const* root = reader.GetRoot();
    XMLItem const* data = root ? root->Son() : nullptr;
    if (!data || !data->Is("data")) return;
    NodeFacade facade(note);
    XMLItem const* name = FirstChildNamed(FirstChildNamed(data, "author_data"), "name");
    // Emptiness is tested again here because the user may have filled the attribute while the
    // request was out. What is already in the note wins over the service.
    if (name && facade.GetString("Authors").empty()) {
        facade.Set("Authors", name->Text());
        platform::Log::Write(platform::Log::Level::Notice, "Authors: " + name->Text());
    }
    XMLItem const* publisher = FirstChildNamed(data, "publisher_name");
    if (publisher && facade.GetString("Publisher").empty())
        facade.Set("Publisher", publisher->Text());
    // Shows the new values. This cannot loop: the number is already in `askedForData_`, so even a
    // reply that left `Publisher` empty starts no second request.
    Update();
}

void PlxBookInfoController::ShowBookCover(std::string const& bytes) {
    platform::AssertMainThread();
    // Wraps the bytes without copying them, so `bytes` must outlive the reading. It does, as
    // decoding finishes within this call and the image has its own pixels.
    QByteArray const data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header says how large the picture is; one too large is never decoded.
    QSize const size = reader.size();
    // The width is widened before multiplying, since 65536 by 65536 would overflow an int. The
    // limit is 16777216 pixels: 4096 by 4096 passes, 4097 by 4096 does not. A picture whose size
    // the reader cannot tell is refused too.
    if (!size.isValid() || size.isEmpty() ||
        static_cast<long long>(size.width()) * size.height() > kMostCoverPixels)
        return;
    QImage const image = reader.read();
    if (image.isNull()) return;
    QPixmap const cover = QPixmap::fromImage(image);
    coverView_->setPixmap(cover);
    // The receiver has just checked that the note's number is the one asked for, so the cover is
    // filed under the right book. `ShowISBN` finds it there when the book is shown again.
    covers_[NormalizedISBN()] = cover;
}

std::string PlxBookInfoController::IsbnKey() const { return Services().isbnKey; }

// Takes one copy of the services, so the server and key in an address belong together. The number
// goes in without hyphens, as in /book/0306406152.
std::string PlxBookInfoController::IsbnURL() const {
    BookServices const services = Services();
    // The key is the user's text: kept to one path segment.
    return services.isbnServer + "/api/v2/xml/" + CurlEasy::PercentEncode(services.isbnKey) +
           "/book/" + NormalizedISBN();
}

std::string PlxBookInfoController::CoverURL() const {
    return Services().coverServer + "/images/P/" + NormalizedISBN() + ".01.LZZZZZZZ.jpg";
}

// The number appears twice, in the path and in a query parameter, and both come from the same
// reading of the note. The tag is a setting, so it is encoded to stay within its own parameter.
std::string PlxBookInfoController::AmazonURL() const {
    BookServices const services = Services();
    std::string const n = NormalizedISBN();
    return services.amazonServer + "/gp/product/" + n +
           "/ref=as_li_qf_sp_asin_il_tl?ie=UTF8&camp=1789&creative=9325&creativeASIN=" + n +
           "&linkCode=as2&tag=" + CurlEasy::PercentEncode(services.amazonTag);
}

std::string PlxBookInfoController::GoodreadsURL() const {
    return Services().goodreadsServer + "/book/isbn/" + NormalizedISBN();
}

std::string PlxBookInfoController::LibraryThingURL() const {
    return Services().libraryThingServer + "/isbn/" + NormalizedISBN();
}

std::string PlxBookInfoController::WorldCatURL() const {
    return Services().worldCatServer + "/isbn/" + NormalizedISBN();
}

void PlxBookInfoController::VisitAmazon() { platform::Workspace::OpenURL(AmazonURL()); }
void PlxBookInfoController::VisitGoodreads() { platform::Workspace::OpenURL(GoodreadsURL()); }
void PlxBookInfoController::VisitLibraryThing() { platform::Workspace::OpenURL(LibraryThingURL()); }
void PlxBookInfoController::VisitWorldCat() { platform::Workspace::OpenURL(WorldCatURL()); }

// An emptied field is an edit like any other: "" is stored, and the refresh then takes the path
// for a note without a book.
void PlxBookInfoController::ChangedISBN() {
    Node* note = GetNode();
    if (!note) return;
    std::string const typed = isbnField_->text().toStdString();
    // Leaving the field unchanged is no edit.
    if (typed == NodeFacade(note).GetString("ISBN")) return;
    // The undo step is recorded before the new text is stored, while the note still holds the
    // value to go back to.
    UndoableAttribute::UndoFor(NodeVector(note), UndoManager(), "ISBN",
                               platform::Localized("Change ISBN"));
    NodeFacade(note).Set("ISBN", typed);
    Update();
}

}  // namespace plx
