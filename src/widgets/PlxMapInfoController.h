#pragma once

// The "map" Get Info pane: the note's address in an editable field and a map image of it, asked
// of a static-map image service at the zoom of a slider and the size of the image area, with a
// blue marker at the note's coordinates and red ones at its children's.
//
// The service is the user's: its address comes from the configuration ("MapImageServer") and its
// key from the user's secret store; without either the pane asks nothing and says why. The image
// is fetched off the main thread; an answer for an earlier request (another note, address, zoom
// or size) is dropped, and a burst of resizes makes one request.
//
// Main thread only.

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <functional>
#include <string>

#include "widgets/InfoPaneFetch.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {

// Where map images come from, and the key that pays for them.
struct MapImageService {
    std::string address;
    std::string key;

    bool Usable() const { return !address.empty() && !key.empty(); }
    // The configured address, and the key stored for that address under kKeySecret.
    static MapImageService FromSettings();
    static constexpr char const* kKeySecret = "MapImageKey";
};

class PlxMapInfoController : public PlxInfoPanelController {
public:
    using ServiceSource = std::function<MapImageService()>;

    // The service is asked for anew at every request; the settings' by default.
    explicit PlxMapInfoController(InfoHost* host, QWidget* parent = nullptr,
                                  ServiceSource service = &MapImageService::FromSettings);
    ~PlxMapInfoController() override;

    void Update() override;
    bool IsActive() const override;
    void Resized() override;
    // The slider's and the field's actions.
    void ChangeScale();
    void ChangeAddress();

    // The parts of the request.
    std::string Address() const;
    std::string ScaleString() const;
    std::string SizeString() const;
    std::string BuildMarkers() const;
    // The whole request; empty when the service cannot be asked.
    std::string GetURL() const;

    // What the pane says instead of a map; empty while it shows one or waits for it.
    std::string Notice() const { return notice_->text().toStdString(); }
    bool ShowsMap() const { return !image_->isHidden(); }
    bool HasImage() const { return !image_->pixmap().isNull(); }
    // The request last made, and how many were made.
    std::string const& LastRequest() const { return lastRequest_; }
    int Requests() const { return fetch_.Started(); }

    QLineEdit& AddressField() const { return *addressField_; }
    QSlider& ScaleControl() const { return *scaleControl_; }
    QLabel& ImageView() const { return *image_; }

    // A value as a query component: everything but letters, digits and "-._~" is percent-encoded
    // as UTF-8 bytes, a space as "%20".
    static std::string EscapeQueryValue(std::string const& value);

private:
    std::string RequestFor(MapImageService const& service) const;
    void ShowAnswer(FetchOutcome const& outcome);
    void SetNotice(std::string const& text);

    ServiceSource service_;
    QLineEdit* addressField_ = nullptr;
    QSlider* scaleControl_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* notice_ = nullptr;
    std::string lastRequest_;
    bool resizePending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    InfoPaneFetch fetch_;
};

}  // namespace plx
