/*
 * Creates the panels of one Get Info controller, serves them by name or by row, and deletes them.
 * Rows are positions in the sorted list that Names draws from the map List builds on first use.
 * noteInfo_ doubles as the sign that the registry is open: once WillClose has released it, List no
 * longer fills the map and rows come back empty. Deletion here goes through Release, which first
 * cuts the panel's link to its host.
 */
#include "inspectors/GetInfoPanels.h"

#include <algorithm>
#include <utility>

#include "inspectors/InfoController.h"
#include "inspectors/PlxCommonWordsView.h"
#include "inspectors/PlxAgentInfoController.h"
#include "inspectors/PlxBookInfoController.h"
#include "inspectors/PlxSimilarInfoController.h"
#include "inspectors/PlxTextInfoController.h"
#include "platform/core/Ascii.h"
#include "platform/core/MainQueue.h"
#include "widgets/PlxCommonWordsInfoController.h"
#include "widgets/PlxInfoPanelController.h"
#include "widgets/PlxMapInfoController.h"
#include "widgets/PlxURLInfoController.h"

namespace plx {

namespace {

// A panel's size before it is first shown, as its interface would give it.
constexpr QSize kInfoPanelSize(400, 320);

// Extra arguments go to the panel's constructor after the controller and a null pointer. The
// QPointer turns null if the panel is deleted elsewhere, which is how Release knows to leave it
// alone.
template <class Panel, class... Extra>
QPointer<PlxInfoPanelController> MakeInfoPanel(InfoController& controller, Extra&&... extra) {
    auto* panel = new Panel(&controller, nullptr, std::forward<Extra>(extra)...);
    panel->resize(kInfoPanelSize);
    panel->hide();
    return panel;
}

// Names that differ only in case compare as equal, neither being less, so the stable sort keeps
// their earlier order.
bool InfoNameLess(std::string const& a, std::string const& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return ascii::ToLower(x) < ascii::ToLower(y);
    });
}

}  // namespace

GetInfoPanels::GetInfoPanels(InfoController& controller) : controller_(controller) {
    platform::AssertMainThread();
    noteInfo_ = MakeInfoPanel<PlxNoteInfoController>(controller);
    attributeInfo_ = MakeInfoPanel<PlxAttributeInfoController>(controller, controller.Pickers());
    urlInfo_ = MakeInfoPanel<PlxURLInfoController>(controller);
    mapInfo_ = MakeInfoPanel<PlxMapInfoController>(controller);
    bookInfo_ = MakeInfoPanel<PlxBookInfoController>(controller);
    agentInfo_ = MakeInfoPanel<PlxAgentInfoController>(controller);
    textInfo_ = MakeInfoPanel<PlxTextInfoController>(controller);
    similarInfo_ = MakeInfoPanel<PlxSimilarInfoController>(controller);
    commonWordsInfo_ = MakeInfoPanel<PlxCommonWordsInfoController>(
        controller, PlxCommonWordsView::Maker(), controller.WordFinder());
}

// Names all nine, since WillClose leaves two of them alive. Those already released are null and
// Release passes over them.
GetInfoPanels::~GetInfoPanels() {
    for (QPointer<PlxInfoPanelController>* panel :
         {&noteInfo_, &attributeInfo_, &urlInfo_, &mapInfo_, &bookInfo_, &agentInfo_, &textInfo_,
          &similarInfo_, &commonWordsInfo_})
        Release(*panel);
}

void GetInfoPanels::Release(QPointer<PlxInfoPanelController>& panel) {
    PlxInfoPanelController* held = panel.data();
    // Cleared before the delete, so that code run by the panel's destruction finds null here and
    // not a panel half gone.
    panel = nullptr;
    if (!held) return;
    // Nothing it does from here on may reach a controller that is going.
    held->ForgetHost();
    delete held;
}

std::map<std::string, PlxInfoPanelController*> const& GetInfoPanels::List() {
    // Without the noteInfo_ test, a call after WillClose would refill the map with seven null
    // pointers.
    if (dict_.empty() && noteInfo_) {
        dict_ = {{"agent", agentInfo_},      {"attributes", attributeInfo_},
                 {"book", bookInfo_},        {"info", noteInfo_},
                 {"map", mapInfo_},          {"similar", similarInfo_},
                 {"text", textInfo_},        {"url", urlInfo_},
                 {"words", commonWordsInfo_}};
    }
    return dict_;
}

std::vector<std::string> GetInfoPanels::Names() {
    std::vector<std::string> names;
    for (auto const& entry : List()) names.push_back(entry.first);
    // The map orders its keys by character code, which puts upper case before lower. The names are
    // all lower case now, so the sort matters only if one with a capital is added.
    std::stable_sort(names.begin(), names.end(), InfoNameLess);
    return names;
}

std::string GetInfoPanels::NameAtIndex(int row) {
    std::vector<std::string> const names = Names();
    return row >= 0 && row < int(names.size()) ? names[std::size_t(row)] : std::string();
}

int GetInfoPanels::Count() { return int(List().size()); }

// "info" gives row 3. An unknown name, or "Info" with a capital, gives 0, which is also the row of
// "agent", so the result alone does not tell a miss from a hit.
int GetInfoPanels::IndexOfPanelWithName(std::string_view name) {
    std::vector<std::string> const names = Names();
    auto const found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? 0 : int(found - names.begin());
}

PlxInfoPanelController* GetInfoPanels::PanelWithName(std::string_view name) {
    auto const& list = List();
    auto const found = list.find(std::string(name));
    return found == list.end() ? nullptr : found->second;
}

std::vector<PlxInfoPanelController*> GetInfoPanels::Panes() {
    std::vector<PlxInfoPanelController*> panes;
    for (auto const& entry : List()) panes.push_back(entry.second);
    return panes;
}

bool GetInfoPanels::PanelIsDimmed(int row, int selectedRow) {
    if (row == selectedRow) return false;
    // A row outside the list gives an empty name, which has no panel, so it counts as not dimmed.
    PlxInfoPanelController* panel = PanelWithName(NameAtIndex(row));
    return panel && !panel->IsActive();
}

GetInfoPanels::Cell GetInfoPanels::ObjectValue(int row, int selectedRow) {
    // WillClose releases noteInfo_ first and clears the map last, so in between Count still
    // answers nine. The closed test keeps a row's panel from being looked up during that time.
    if (row < 0 || row >= Count() || PopoverHasClosed()) return {};
    return {NameAtIndex(row), PanelIsDimmed(row, selectedRow)};
}

void GetInfoPanels::SelectionDidChange() {
    controller_.InstallPaneForRow(controller_.SelectedPanel());
}

void GetInfoPanels::WillClose() {
    for (QPointer<PlxInfoPanelController>* panel :
         {&noteInfo_, &attributeInfo_, &urlInfo_, &mapInfo_, &bookInfo_, &agentInfo_,
          &commonWordsInfo_}) {
        // The panel is told while it still has its host, because Release makes it forget the host
        // before deleting it.
        if (*panel) (*panel)->WillBeRemoved();
        Release(*panel);
    }
    // The map holds plain pointers, which do not turn null with their panels, so it has to be
    // emptied as well.
    dict_.clear();
}

// Releases no panel itself; that is the work of WillClose.
void GetInfoPanels::Close() { controller_.Close(); }

}  // namespace plx
