#pragma once

// The popover that edits the attribute browser's query with a short readable label for it: a
// caption, a code field that completes this document's attribute names, and a field for the
// label. Closing it in any way hands both texts to the browser's controller at once; that is the
// only moment they reach the browser. PlxActionPopover is the same for the browser's action (the
// statements run on each note the browser creates), with its own caption and placeholders.
//
// Made when its button is pressed; keeps itself alive while its popover is shown. Main thread
// only.

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace plx {

class IAttributeBrowserController;
class PlxCodeField;

namespace platform {
class Popover;
}

class PlxQueryPopover : public std::enable_shared_from_this<PlxQueryPopover> {
public:
    static std::shared_ptr<PlxQueryPopover> Make();
    PlxQueryPopover();
    PlxQueryPopover(PlxQueryPopover const&) = delete;
    PlxQueryPopover& operator=(PlxQueryPopover const&) = delete;
    virtual ~PlxQueryPopover();

    // Loads the view, takes the controller and the texts, and shows the popover below the view
    // (the pressed button) unless it is shown already.
    void For(IAttributeBrowserController* controller, QWidget& view);
    // The caption, placeholders and tooltips; the query popover's stand as made.
    virtual void AdaptLabelsAndTooltips() {}
    virtual void SetInitialValues();
    // Hands the texts back to the controller and lets the popover go.
    virtual void PopoverDidClose();

    platform::Popover* GetPopover() const { return popover_.get(); }
    QLineEdit* QueryLabel() const { return queryLabel_; }
    PlxCodeField* Query() const { return query_; }
    QLabel* Label() const { return label_; }
    IAttributeBrowserController* Controller() const { return controller_; }

protected:
    // The texts of the two fields.
    std::string QueryText() const;
    std::string LabelText() const;
    // Fills the fields; the code field completes the controller's document.
    void Load(std::string const& text, std::string const& label);
    // Lets go of the controller, and of itself once the popover's closing is over.
    void Detach();

private:
    void LoadView();

    std::unique_ptr<platform::Popover> popover_;
    QLineEdit* queryLabel_ = nullptr;
    PlxCodeField* query_ = nullptr;
    QLabel* label_ = nullptr;
    IAttributeBrowserController* controller_ = nullptr;
    std::shared_ptr<PlxQueryPopover> self_;
};

class PlxActionPopover : public PlxQueryPopover {
public:
    static std::shared_ptr<PlxActionPopover> Make();
    void AdaptLabelsAndTooltips() override;
    void SetInitialValues() override;
    void PopoverDidClose() override;
};

}  // namespace plx
