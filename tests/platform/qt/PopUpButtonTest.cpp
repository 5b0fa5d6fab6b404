// A pop-up model shown as a combo box: the same indices (separators included), the selection in
// step both ways, and a choice that clicks the model, which sends the action along the chain.

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

class PopUpButtonTest : public ::testing::Test {
protected:
    PopUpButtonTest() {
        test::WidgetApplication();
        SMenu& menu = button.Model();
        menu.Add("normal");
        menu.Add("custom");
        menu.AddSeparator();
        menu.Add("apple");
        menu.Add("Blue");
        menu.Disable(1);
        menu.Italic(3);
        button.SetAction("changeColor:");
        owner.SetAction("changeColor:", [this](QObject* sender) {
            performed.push_back(sender == &button ? button.Model().Current() : "?");
        });
        button.SetNextResponder(&owner);
    }
    bool Enabled(int row) {
        auto* items = qobject_cast<QStandardItemModel*>(button.model());
        return items->item(row)->flags().testFlag(Qt::ItemIsEnabled);
    }

    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    PopUpButton button;
    Responder owner;
    std::vector<std::string> performed;
};

TEST_F(PopUpButtonTest, SeparatorsKeepTheirIndex) {
    ASSERT_EQ(button.count(), 5);
    EXPECT_EQ(button.itemText(3).toStdString(), "apple");
    EXPECT_EQ(button.itemText(2).toStdString(), "");
    EXPECT_FALSE(Enabled(1));
    EXPECT_TRUE(Enabled(4));
    EXPECT_TRUE(button.itemData(3, Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(button.currentIndex(), -1);
    button.Model().Select("Blue");
    EXPECT_EQ(button.currentIndex(), 4);
    button.Model().Insert("automatic", 2);
    EXPECT_EQ(button.currentIndex(), 5);
    EXPECT_EQ(button.itemText(2).toStdString(), "automatic");
}

TEST_F(PopUpButtonTest, AChoiceSelectsAndSendsTheAction) {
    button.Choose(3);
    EXPECT_EQ(button.Model().GetCurrentItem(), 3);
    EXPECT_EQ(button.currentIndex(), 3);
    button.Choose(1);  // disabled
    button.Choose(2);  // separator
    button.Choose(9);
    EXPECT_EQ(button.Model().Current(), "apple");
    button.Model().Select("Blue");
    button.Model().Click();  // as if chosen
    EXPECT_EQ(performed, (std::vector<std::string>{"apple", "Blue"}));
}

TEST_F(PopUpButtonTest, ATargetTakesTheActionBeforeTheChain) {
    Responder target;
    std::vector<std::string> taken;
    target.SetAction("changeColor:", [&](QObject*) { taken.push_back("target"); });
    button.SetTarget(&target);
    button.Choose(4);
    EXPECT_EQ(taken, std::vector<std::string>{"target"});
    EXPECT_TRUE(performed.empty());
}

}  // namespace
}  // namespace plx::platform
