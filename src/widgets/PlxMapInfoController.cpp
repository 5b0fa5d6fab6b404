/*
 * Shows a map image for the note's address, fetched from a configured image service. Update is the
 * centre: edits of the address, moves of the scale slider and resizes all lead to it, and it
 * either explains in a notice why there is no map or builds a request and starts a fetch whose
 * outcome goes to ShowAnswer. The request is put together from small helpers that read the note,
 * the slider and the image label at that moment, so those must hold their new values before Update
 * runs.
 */
#include "widgets/PlxMapInfoController.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

#include "document/Config.h"
#include "document/SecretStore.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

constexpr int kDefaultZoom = 12;
constexpr int kWidestZoom = 0;
constexpr int kClosestZoom = 21;
// A map larger than any pane, and far smaller than the fetch's own cap.
constexpr std::size_t kMostImageBytes = 4u * 1024u * 1024u;

std::string Coordinates(double latitude, double longitude, int longitudeDecimals) {
    return number_text::FormatFixed(latitude, 7) + "," +
           number_text::FormatFixed(longitude, longitudeDecimals);
}

}  // namespace

MapImageService MapImageService::FromSettings() {
    MapImageService service;
    service.address = Config::Global().MapImageServer();
    // The key is stored under the service's address, so it can be looked up only once an address
    // is known; another address means another key.
    if (!service.address.empty())
        service.key = SecretStore::User().Get(kKeySecret, service.address);
    return service;
}

PlxMapInfoController::PlxMapInfoController(InfoHost* host, QWidget* parent, ServiceSource service)
    : PlxInfoPanelController(host, parent), service_(std::move(service)) {
    setObjectName(QStringLiteral("PlxMapInfoController"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    addressField_ = new QLineEdit(this);
    addressField_->setPlaceholderText(QStringLiteral("Address"));
    scaleControl_ = new QSlider(Qt::Horizontal, this);
    scaleControl_->setRange(kWidestZoom, kClosestZoom);
    // Set before valueChanged is connected, so making the pane starts no request.
    scaleControl_->setValue(kDefaultZoom);
    row->addWidget(addressField_, 1);
    row->addWidget(scaleControl_);
    image_ = new QLabel(this);
    image_->setAlignment(Qt::AlignCenter);
    // The image follows the pane's size, never the other way round.
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->hide();
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    notice_->hide();
    layout->addLayout(row);
    layout->addWidget(image_, 1);
    layout->addWidget(notice_);
    SetInitialKeyView(addressField_);
    connect(addressField_, &QLineEdit::editingFinished, this, [this] { ChangeAddress(); });
    connect(scaleControl_, &QSlider::valueChanged, this, [this] { ChangeScale(); });
}

PlxMapInfoController::~PlxMapInfoController() = default;

// Percent-encodes a UTF-8 value byte by byte, leaving letters, digits and - . _ ~ as they are. A
// space, 0x20, becomes "%20", and an e with an acute accent, the bytes C3 A9, becomes "%C3%A9".
std::string PlxMapInfoController::EscapeQueryValue(std::string const& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The bytes are read as unsigned because a signed value above 0x7F would be negative and c >>
    // 4 would then index outside kHex.
    for (unsigned char const c : value) {
        bool const plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

// Returns the address already escaped for a query; code that shows or compares it reads the
// attribute itself.
std::string PlxMapInfoController::Address() const {
    Node const* note = GetNode();
    return note ? EscapeQueryValue(NodeFacade(note).GetString("Address")) : std::string();
}

std::string PlxMapInfoController::ScaleString() const {
    return "zoom=" + number_text::FormatInt(scaleControl_->value());
}

std::string PlxMapInfoController::SizeString() const {
    QSize size = image_->size();
    // A label without area would ask for an empty image, so 128 by 64 stands in for it.
    if (size.isEmpty()) size = QSize(128, 64);
    return "size=" + number_text::FormatGeneral(size.width(), 6) + "x" +
           number_text::FormatGeneral(size.height(), 6);
}

std::string PlxMapInfoController::BuildMarkers() const {
    Node const* note = GetNode();
    if (!note) return {};
    std::string markers;
    NodeFacade(note).ApplyToChildrenConst([&markers](Node const* child) {
        NodeFacade const facade(child);
        double const latitude = facade.GetDouble("Latitude");
        double const longitude = facade.GetDouble("Longitude");
        // Both coordinates at 0 count as no position. A child on the equator with longitude 10
        // still gets a marker.
        if (latitude == 0 && longitude == 0) return;
        // The group's heading is written at the first child that has a position, so with none the
        // result stays empty and the request gets no second marker group. Each position follows an
        // encoded vertical bar, "%7c".
        if (markers.empty()) markers = "markers=color:red";
        markers += "%7c" + Coordinates(latitude, longitude, 6);
    });
    return markers;
}

std::string PlxMapInfoController::GetURL() const {
    return RequestFor(service_ ? service_() : MapImageService());
}

std::string PlxMapInfoController::RequestFor(MapImageService const& service) const {
    Node const* note = GetNode();
    if (!note || !service.Usable()) return {};
    NodeFacade const facade(note);
    std::string url = service.address;
    // An address that already carries a query is continued with "&"; otherwise "?" begins one.
    url += url.find('?') == std::string::npos ? "?" : "&";
    // Address is escaped already; escaping it again would turn each "%" into "%25". The key
    // further down is raw and is escaped there.
    url += "center=" + Address();
    url += "&sensor=false";
    url += "&" + ScaleString();
    url += "&" + SizeString();
    url += "&key=" + EscapeQueryValue(service.key);
    url += "&markers=color:blue%7c" +
           Coordinates(facade.GetDouble("Latitude"), facade.GetDouble("Longitude"), 7);
    std::string const children = BuildMarkers();
    if (!children.empty()) url += "&" + children;
    return url;
}

// An address is enough, and so is one coordinate other than 0, such as latitude 0 with longitude
// 10.
bool PlxMapInfoController::IsActive() const {
    Node const* note = GetNode();
    if (!note) return false;
    if (!Address().empty()) return true;
    NodeFacade const facade(note);
    return facade.GetDouble("Latitude") != 0 || facade.GetDouble("Longitude") != 0;
}

void PlxMapInfoController::SetNotice(std::string const& text) {
    notice_->setText(QString::fromStdString(text));
    notice_->setVisible(!text.empty());
}

void PlxMapInfoController::Update() {
    Node const* note = GetNode();
    if (!note) return;
    std::string const address = NodeFacade(note).GetString("Address");
    addressField_->setText(QString::fromStdString(address));
    if (address.empty()) {
        // A fetch begun for an earlier address has nothing to show here, so it is dropped together
        // with the image and the notice.
        fetch_.Drop();
        image_->hide();
        SetNotice({});
        return;
    }
    // The source is asked again at each update, so changed settings can count without remaking the
    // pane. The same service object serves the checks and the request, which keeps them in
    // agreement.
    MapImageService const service = service_ ? service_() : MapImageService();
    if (!service.Usable()) {
        fetch_.Drop();
        image_->hide();
    }
    if (service.address.empty()) {
        SetNotice("No map service is set: name one as MapImageServer in the configuration.");
        return;
    }
    if (service.key.empty()) {
        SetNotice("The map service needs your key: store it as MapImageKey for " + service.address +
                  ".");
        return;
    }
    std::string const url = RequestFor(service);
    if (url.empty()) return;
    image_->show();
    SetNotice({});
    lastRequest_ = url;
    // The fetching function captures a copy of the URL and no this, so it touches neither widgets
    // nor members; the outcome is handled by the second function.
    fetch_.Start(
        [url] {
            return NetworkFetch::Get(url, FetchLimits{15.0, kMostImageBytes});
        },
        [this](FetchOutcome const& outcome) { ShowAnswer(outcome); });
}

void PlxMapInfoController::ShowAnswer(FetchOutcome const& outcome) {
    if (!outcome.ok) {
        // Clears the previous map so that it does not stand beside a notice about the new one.
        image_->clear();
        SetNotice("The map could not be loaded: " + outcome.error);
        return;
    }
    // fromData detects the format from the bytes and gives a null image when it cannot decode
    // them. The limit of 4 * 1024 * 1024 = 4194304 bytes passed to the fetch is far below the
    // largest int, so the cast loses nothing.
    QImage const map = QImage::fromData(reinterpret_cast<uchar const*>(outcome.body.data()),
                                        int(outcome.body.size()));
    if (map.isNull()) {
        image_->clear();
        SetNotice("The map service answered with no image.");
        return;
    }
    image_->setPixmap(QPixmap::fromImage(map));
    SetNotice({});
}

void PlxMapInfoController::Resized() {
    // A drag sends many sizes; the map is asked for once, at the size it ends on.
    if (resizePending_) return;
    // The first resize queues one update and later ones return early until it runs. The flag is
    // cleared before Update, so a resize after that can queue another.
    resizePending_ = true;
    std::weak_ptr<bool> alive = alive_;
    platform::DispatchQueue::Main()->Async([this, alive] {
        // The pane may be destroyed before the queued call runs, so the weak pointer is tested
        // before any member is used.
        if (alive.expired()) return;
        resizePending_ = false;
        Update();
    });
}

// The zoom is read from the slider while the request is built and is not stored in the note.
void PlxMapInfoController::ChangeScale() { Update(); }

void PlxMapInfoController::ChangeAddress() {
    Node* note = GetNode();
    if (!note) return;
    std::string const typed = addressField_->text().toStdString();
    // editingFinished also comes when the field loses focus, often with nothing changed; the
    // comparison spares the note a write of the value it already has. Update runs either way, and
    // its setText does not emit editingFinished, so this does not loop.
    if (typed != NodeFacade(note).GetString("Address"))
        NodeFacade(note).SetString("Address", typed);
    Update();
}

}  // namespace plx
