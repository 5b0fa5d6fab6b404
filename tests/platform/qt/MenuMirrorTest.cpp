// A menu model shown as a QMenu: separators, italics, the check mark and disabled items, and
// which items can be chosen.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "platform/core/SMenu.h"
#include "platform/qt/MenuMirror.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace menumirror {

TEST(MenuMirrorTest, SeparatorsAndDisabledItemsAreNotChosen) {
    test::WidgetApplication();
    auto model = std::make_unique<ContextualMenu>();
    model->Add("one");
    model->AddSeparator();
    model->Add("two");
    model->Add("three");
    model->Disable(3);
    model->Italic(2);
    model->SetCurrentItem(2);
    std::vector<std::string> chosen;
    platform::MenuMirror mirror(std::move(model), [&](int index, std::string const& title) {
        chosen.push_back(std::to_string(index) + " " + title);
    });
    QList<QAction*> const actions = mirror.Menu().actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->font().italic());
    EXPECT_TRUE(actions[2]->isChecked());
    EXPECT_FALSE(actions[3]->isEnabled());
    for (int i = -1; i < 5; ++i) mirror.Choose(i);
    actions[0]->trigger();
    EXPECT_EQ(chosen, (std::vector<std::string>{"0 one", "2 two", "0 one"}));
}

// Without a handler an item's command travels the chain; an item the chain does not take is
// disabled as the menu opens when the model enables its items automatically.
TEST(MenuMirrorTest, ItemsSendTheirCommandAlongTheChain) {
    test::WidgetApplication();
    auto model = std::make_unique<ContextualMenu>();
    model->SetSelector("doPrototypeMenu:");
    model->Add("taken");
    model->SetSelector("nobodyTakesThis:");
    model->Add("refused");
    std::vector<std::string> performed;
    platform::Responder target;
    target.SetAction("doPrototypeMenu:", [&](QObject* sender) {
        performed.push_back(sender ? "from menu" : "no sender");
    });
    platform::MenuMirror mirror(std::move(model), nullptr);
    mirror.SetResponder(&target);
    emit mirror.Menu().aboutToShow();
    QList<QAction*> const actions = mirror.Menu().actions();
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    mirror.Choose(0);
    mirror.Choose(1);
    EXPECT_EQ(performed, std::vector<std::string>{"from menu"});
}

}  // namespace menumirror
}  // namespace plx
