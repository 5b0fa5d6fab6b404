// "changeFont:" sent by the shared font panel gives the selected note the family chosen in it.

#include <gtest/gtest.h>

#include "ControllerKit.h"
#include "mapinteraction/FontPanelSender.h"
#include "mapview/PlxMapSelector.h"
#include "platform/qt/FontPanel.h"

namespace plx {
namespace fontpanelsender {

using FontPanelSenderTest = controllerkit::ControllerMapFixture;

TEST_F(FontPanelSenderTest, TheChosenFamilyReachesTheSelectedNote) {
    Show(container);
    Record(child, true);
    map->Selector().Select(child);
    platform::FontPanel& panel = platform::FontPanel::Shared();
    panel.ClearChoice();
    panel.ChooseFamily("Liberation Serif");
    ours->Dispatch("changeFont:", &FontPanelSender::Shared());
    EXPECT_EQ(child->GetString("NameFont"), "Liberation Serif");
    panel.ClearChoice();
    QFont bold("Liberation Sans");
    bold.setBold(true);
    EXPECT_EQ(FontPanelSender::Shared().TraitsOfFont(bold), FontConverter::kBoldTrait);
    EXPECT_EQ(FontPanelSender::Shared().TraitsOfFont(QFont("Liberation Sans")), 0);
}

}  // namespace fontpanelsender
}  // namespace plx
