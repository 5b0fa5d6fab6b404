#pragma once

// The "text" Get Info panel: the note's styled text with its outbound text links marked, which
// can be selected and copied but never changed here.
//
// Main thread only.

#include <memory>

#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxTextView;

class PlxTextInfoController : public PlxInfoPanelController {
public:
    explicit PlxTextInfoController(InfoHost* host, QWidget* parent = nullptr);
    ~PlxTextInfoController() override;

    void Update() override;

    PlxTextView& TextView() const { return *textView_; }

private:
    // A child of the panel, released with it.
    PlxTextView* textView_ = nullptr;
};

}  // namespace plx
