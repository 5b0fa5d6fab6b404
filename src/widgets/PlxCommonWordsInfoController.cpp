/*
 * Counts the words in one of four stretches around the current note and hands the most frequent,
 * without stop words, to a word cloud. The pop-up and the slider both end in Update, which sets
 * the cloud's font name and then its words; SetWords does the layout, so font and size have to be
 * set before it. A resize of the cloud's view goes through an event filter straight to the cloud
 * and counts nothing. Copy renders that same view as a PDF for the pasteboard.
 */
#include "widgets/PlxCommonWordsInfoController.h"

#include <QBuffer>
#include <QEvent>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QVBoxLayout>

#include <cassert>
#include <utility>

#include "foundation/SFile.h"
#include "model/Lynx.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeIndexing.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"

namespace plx {

// The tests run left to right, so the finder is called only when one was given and a note is
// shown; otherwise the click reports false.
bool PlxCommonWordsInfoController::FindWord(std::string const& word) {
    platform::AssertMainThread();
    return finder_ && GetNode() && finder_(word, cloud_->View(), GetNode());
}

PlxCommonWordsInfoController::PlxCommonWordsInfoController(InfoHost* host, QWidget* parent,
                                                           CloudMaker cloud, WordFinder finder)
    : PlxInfoPanelController(host, parent), finder_(std::move(finder)) {
    setObjectName(QStringLiteral("PlxCommonWordsInfoController"));
    SFile const stopFile = SFile::ConfigFile("stoplist.txt");
    if (stopFile.Exists()) stopList_.FromFile(stopFile);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    scopeButton_ = new QComboBox(this);
    // In the order of Scope.
    scopeButton_->addItems({QStringLiteral("Document"), QStringLiteral("Parent's section"),
                            QStringLiteral("Note's section"), QStringLiteral("This note")});
    maxSizeSlider_ = new QSlider(Qt::Horizontal, this);
    maxSizeSlider_->setRange(12, 128);
    row->addWidget(scopeButton_);
    row->addWidget(maxSizeSlider_, 1);
    cloud_ = cloud ? cloud(this) : nullptr;
    assert(cloud_ && "the pane is made with a cloud");
    layout->addLayout(row);
    layout->addWidget(&cloud_->View(), 1);
    SetInitialKeyView(scopeButton_);

    cloud_->SetController(this);
    cloud_->View().installEventFilter(this);
    watchingCloud_ = true;
    // Set before the signal is connected, so this starts no Update; the cloud therefore gets the
    // same 64 by a direct call.
    maxSizeSlider_->setValue(kStartingMaxSize);
    cloud_->SetMaxSize(kStartingMaxSize);
    UpdateIndex();
    connect(scopeButton_, &QComboBox::activated, this, [this] { ChangedScope(); });
    connect(maxSizeSlider_, &QSlider::valueChanged, this, [this] { ChangeSize(); });
}

PlxCommonWordsInfoController::~PlxCommonWordsInfoController() { WillBeRemoved(); }

// May run once from the host and again from the destructor; the flag turns the second call into a
// no-op. Nothing in this class installs the filter again after that.
void PlxCommonWordsInfoController::WillBeRemoved() {
    if (!watchingCloud_) return;
    cloud_->View().removeEventFilter(this);
    watchingCloud_ = false;
}

bool PlxCommonWordsInfoController::eventFilter(QObject* watched, QEvent* event) {
    // A new size lays the same words out again; it counts nothing.
    if (watched == &cloud_->View() && event->type() == QEvent::Resize) cloud_->Resized();
    return PlxInfoPanelController::eventFilter(watched, event);
}

void PlxCommonWordsInfoController::UpdateIndex() {
    if (Node* note = GetNode()) NodeIndexing(note).Index();
}

void PlxCommonWordsInfoController::Update() {
    Node* note = GetNode();
    if (!note) return;
    stopList_.For(GetHypertext());
    NodeFacade const facade(note);
    // The font is the note's own except in the parent's scope, where it is the parent's, or the
    // root's when the note is the root and has no parent to ask.
    Node const* fontNote = note;
    Lynx words;
    switch (static_cast<Scope>(scopeButton_->currentIndex())) {
        case Scope::kDocument:
            words.ForSection(facade.Root());
            break;
        case Scope::kParentSection:
            fontNote = facade.IsRoot() ? facade.Root() : facade.Father();
            words.ForSection(fontNote);
            break;
        case Scope::kNoteSection:
            words.ForSection(note);
            break;
        case Scope::kNote: {
            // own is a borrowed pointer, so the note's lock is held until Add has read through it.
            ModelHold hold(note->Lock());
            if (Lynx const* own = NodeText(note).GetLynx()) words.Add(own);
            break;
        }
        // An index outside the four scopes, such as -1 for no choice, leaves words empty.
        default:
            break;
    }
    cloud_->SetFontName(fontNote ? NodeFacade(fontNote).GetString("NameFont") : std::string());
    cloud_->SetWords(words.CommonWords(kMostWords, stopList_));
}

void PlxCommonWordsInfoController::Resized() { cloud_->Resized(); }

void PlxCommonWordsInfoController::ChangedScope() { Update(); }

void PlxCommonWordsInfoController::ChangeSize() {
    // The cloud keeps the size for its next layout, so Update has to follow for it to show; that
    // also counts the words again.
    cloud_->SetMaxSize(maxSizeSlider_->value());
    Update();
}

std::string PlxCommonWordsInfoController::CloudPdf() const {
    QWidget& view = cloud_->View();
    // A page needs some area, so a view without width or height is given a 1 by 1 page.
    QSize const size = view.size().isEmpty() ? QSize(1, 1) : view.size();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One point for every pixel of the view: the page is the view's bounds.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Plenthorn"));
        // Declared last, so destroyed first: the painter finishes the drawing, then the writer and
        // the buffer go, and after the closing brace bytes holds the whole PDF.
        QPainter painter(&writer);
        view.render(&painter);
    }
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void PlxCommonWordsInfoController::Copy() {
    platform::PasteboardItem item;
    item.SetData(platform::PasteboardItem::kPDFType, CloudPdf());
    platform::Pasteboard& general = platform::Pasteboard::General();
    general.ClearContents();
    general.WriteItems({std::move(item)});
}

}  // namespace plx
