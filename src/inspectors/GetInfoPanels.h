#pragma once

// The nine Get Info panels of one Get Info controller, by name, and the panel list's rows: the
// names sorted without regard to case ("agent", "attributes", "book", "info", "map", "similar",
// "text", "url", "words"). A name whose panel is not active for the note is drawn dimmed, unless
// it is the selected row.
//
// Ownership: the registry owns its panels. A panel shown lies in its controller's data pane; the
// registry deletes what it still holds when it releases them, and a panel deleted with its
// window meanwhile is not deleted again. WillClose releases every panel but the text and
// similar-notes ones, which stay until the registry goes; the list's cells are empty from then on.
//
// Main thread only.

#include <QPointer>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/PColor.h"

namespace plx {

class InfoController;
class PlxInfoPanelController;

class GetInfoPanels {
public:
    static constexpr int kCount = 9;
    // The grey of a dimmed name.
    static PColor DimmedColor() { return PColor::Gray(8); }

    // What a row of the list shows.
    struct Cell {
        std::string text;
        bool dimmed = false;
    };

    // Makes the nine panels for the controller, in the order note, attribute, URL, map, book,
    // agent, text, similar, common words.
    explicit GetInfoPanels(InfoController& controller);
    ~GetInfoPanels();
    GetInfoPanels(GetInfoPanels const&) = delete;
    GetInfoPanels& operator=(GetInfoPanels const&) = delete;

    // Name to panel, made on first use and kept (empty after WillClose).
    std::map<std::string, PlxInfoPanelController*> const& List();
    std::vector<std::string> Names();
    std::string NameAtIndex(int row);
    int Count();
    // The first row whose name equals it exactly; 0 when none does.
    int IndexOfPanelWithName(std::string_view name);
    PlxInfoPanelController* PanelWithName(std::string_view name);
    std::vector<PlxInfoPanelController*> Panes();

    // The list's rows.
    int NumberOfRows() { return Count(); }
    Cell ObjectValue(int row, int selectedRow);
    bool PanelIsDimmed(int row, int selectedRow);
    // The list's selection changed: the controller installs the selected row's panel.
    void SelectionDidChange();

    bool PopoverHasClosed() const { return !noteInfo_; }
    void WillClose();
    void Close();

private:
    void Release(QPointer<PlxInfoPanelController>& panel);

    InfoController& controller_;
    QPointer<PlxInfoPanelController> noteInfo_;
    QPointer<PlxInfoPanelController> attributeInfo_;
    QPointer<PlxInfoPanelController> urlInfo_;
    QPointer<PlxInfoPanelController> mapInfo_;
    QPointer<PlxInfoPanelController> bookInfo_;
    QPointer<PlxInfoPanelController> agentInfo_;
    QPointer<PlxInfoPanelController> textInfo_;
    QPointer<PlxInfoPanelController> similarInfo_;
    QPointer<PlxInfoPanelController> commonWordsInfo_;
    std::map<std::string, PlxInfoPanelController*> dict_;
};

}  // namespace plx
