#pragma once

// The settings window's text pane: the text font and size, paragraph spacing, alignment, the
// text, background and link colours, how text links show, smart quotes, and the date format of
// key attributes. Every control shows what is stored; Update rebuilds them all.
//
// Main thread only.

#include <string>

#include "app/PlxSettingsViewController.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace plx {

class ColorControls;

class PlxSettingsTextController : public PlxSettingsViewController {
    Q_OBJECT
public:
    // The alignments "TextJust" stores.
    enum Justification : int16_t { kLeft = 0, kCenter = 1, kRight = -1 };

    explicit PlxSettingsTextController(QWidget* parent = nullptr);
    ~PlxSettingsTextController() override;

    void Update() override;

    // The font panel starts from the text font; a font chosen there comes back to changeFont.
    void setFont();
    void changeFont();
    // Sender: one of the alignment buttons; anything but left and centre means right.
    void setAlignment(QObject* sender);
    void changeTextColor(QObject* sender);
    void changeBackgroundColor(QObject* sender);
    void changeLinkColor(QObject* sender);
    // The date format pop-up's index: 0 the standard form, 1 "l", 2 "L".
    void setDateFormat(int index);

    int paragraphSpacing() const;
    void setParagraphSpacing(int spacing);
    bool wikiLinks() const;
    void setWikiLinks(bool on);
    bool textLinkFrames() const;
    void setTextLinkFrames(bool on);
    bool coloredTextLinks() const;
    void setColoredTextLinks(bool on);
    bool smartQuotes() const;
    void setSmartQuotes(bool on);

    QPushButton* fontButton() const { return fontButton_; }
    QToolButton* leftButton() const { return leftButton_; }
    QToolButton* centerButton() const { return centerButton_; }
    QToolButton* rightButton() const { return rightButton_; }
    ColorControls* textm() const { return textm_; }
    ColorControls* backm() const { return backm_; }
    ColorControls* linkm() const { return linkm_; }
    QComboBox* dateFormatButton() const { return dateFormatButton_; }

private:
    QFont TextFont() const;

    QPushButton* fontButton_;
    QSpinBox* spacing_;
    QToolButton* leftButton_;
    QToolButton* centerButton_;
    QToolButton* rightButton_;
    ColorControls* textm_;
    ColorControls* backm_;
    ColorControls* linkm_;
    QCheckBox* wikiLinks_;
    QCheckBox* textLinkFrames_;
    QCheckBox* coloredTextLinks_;
    QCheckBox* smartQuotes_;
    QComboBox* dateFormatButton_;
    bool menusMade_ = false;
};

}  // namespace plx
