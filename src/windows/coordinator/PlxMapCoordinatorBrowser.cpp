#include "windows/coordinator/PlxMapCoordinatorBrowser.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "mapview/WithMap.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

namespace {

// The view pane: the superview of the scroll area the map view sits in, else the map's own.
QWidget* ViewPaneOf(PlxMap& map) {
    for (QWidget* w = map.parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(w)) return w->parentWidget();
    return map.parentWidget();
}

}  // namespace

PlxMapCoordinatorBrowser::~PlxMapCoordinatorBrowser() {
    if (attributeBrowser_) attributeBrowser_->WillClose();
}

IAttributeBrowser* PlxMapCoordinatorBrowser::AttributeBrowser() {
    if (!attributeBrowser_) CreateAttributeBrowser();
    return attributeBrowser_.get();
}

void PlxMapCoordinatorBrowser::CreateAttributeBrowser() {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    attributeBrowser_ = coordinator->MakeAttributeBrowser();
    if (!attributeBrowser_) return;
    QWidget* pane =
        WithMap<QWidget*>(MapView(), nullptr, [](PlxMap& map) { return ViewPaneOf(map); });
    QWidget* view = attributeBrowser_->View();
    if (!pane || !view) return;
    view->setParent(pane);
    view->setGeometry(pane->rect());
    view->raise();
}

void PlxMapCoordinatorBrowser::UseAttributeBrowser(bool use) {
    IAttributeBrowser* browser = AttributeBrowser();
    QWidget* view = browser ? browser->View() : nullptr;
    bool const wasShown = view && view->isVisible();
    if (view) view->setVisible(use);
    WithMap(MapView(), [use, wasShown](PlxMap& map) {
        map.setVisible(!use);
        // The keys and commands that went to the browser go to the map view it hands back.
        if (!use && wasShown) platform::Responder::MakeFirstResponder(map.window(), &map);
    });
}

void PlxMapCoordinatorBrowser::BecomeAttributeBrowser() {
    IAttributeBrowser* browser = AttributeBrowser();
    if (!browser) return;
    if (QWidget* view = browser->View()) view->setVisible(true);
    // The map view's state becomes the browser's first: the browser keeps a copy of it and hands
    // it back with each change, which must not take the tab back to the view it was.
    PlxMap* map = MapView();
    if (map) map->BeAttributeBrowser();
    browser->ForViewState(ViewState());
    if (!map) return;
    platform::Responder::MakeFirstResponder(map->window(), &browser->AsResponder());
}

void PlxMapCoordinatorBrowser::WillRestoreViewState(IViewState* state) {
    if (IAttributeBrowser* browser = AttributeBrowser()) browser->ForViewState(state);
}

void PlxMapCoordinatorBrowser::UpdateAttributeBrowser() {
    if (IAttributeBrowser* browser = AttributeBrowser()) browser->DoChanges();
}

Node* PlxMapCoordinatorBrowser::AttributeBrowserNodeAt(SPoint const& point) {
    IAttributeBrowser* browser = AttributeBrowser();
    if (!browser) return nullptr;
    return WithMap<Node*>(MapView(), nullptr,
                          [&](PlxMap& map) { return browser->NodeAt(point, map); });
}

}  // namespace plx
