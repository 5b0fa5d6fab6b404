// The class list of the map's commands: every registered action once, in the one fixed order of
// all the map's commands; each answers to its own class; and with no container shown every item
// is disabled, by the controller and by the commands themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerAlignmentAction.h"
#include "mapinteraction/PlxMapViewControllerCreateActions.h"
#include "mapinteraction/PlxMapViewControllerMoveAction.h"
#include "mapinteraction/PlxMapViewControllerTextActions.h"
#include "mapview/PlxMapSelector.h"

namespace plx {
namespace {

using commandkit::CommandFixture;

// Every action of the map's commands, in registration order.
constexpr char const* kFullOrder = R"(
    moveUpAndExtendSelection: moveDownAndExtendSelection: moveUp: moveRight: moveLeft: pageUp:
    moveDown: pageDown: moveToEnd: moveToStart:
    alignTops: alignBottoms: alignLefts: alignRights: alignHorizontalCenters:
    alignVerticalCenters: expandHorizontal: expandVertical: expandProportional: shrinkToFit:
    distributeVertically: distributeHorizontally: equalWidths: equalHeights:
    createAgent: createAlias: createSeparator: createAdornment: duplicate: createNote:
    createChildNote: delete: deleteForward:
    changeFont: cleanup: cleanupToRow: cleanupToColumn: cleanupToBox: hoist: expand: collapse:
    expandAll: collapseAll:
    browseLinks: getInfoParent: getInfo: editSummaryTable: roadmap: explode: changeSettings:
    editBackground: editBadge:
    standardSize: standardFont:
    copyAsImage: newTab: nextTab: previousTab: copy: cut: paste: selectAll: deselectAll: magnify:
    shrink: standardScale: focus: expandView:
    editName: showOriginal: showOriginalInNewTab: strikeThrough: smartQuotes: useCheckbox:
    useColumns: nextColumn: previousColumn: builtInPrototype: builtInTemplate: applyStamp:
    performFindPanelAction: textOnly: viewOnly: textAndView: hideKeyAttributes: textWindow:
    useGuides: exportNote: exportHTML: exportOutline: exportDocumentRTF: copyURL:
    navigateForward: navigateBack: coverPage:
    moveNoteUp: moveNoteDown: moveToFront: sendToBack: indentSelectedNotes:
    outdentSelectedNotes:
)";

// The commands built here, each checked by name.
constexpr char const* kOurs[] = {"createAgent:",
                                 "createAlias:",
                                 "createSeparator:",
                                 "createAdornment:",
                                 "duplicate:",
                                 "createChildNote:",
                                 "delete:",
                                 "deleteForward:",
                                 "strikeThrough:",
                                 "browseLinks:",
                                 "getInfoParent:",
                                 "getInfo:",
                                 "explode:",
                                 "changeSettings:",
                                 "editBackground:",
                                 "editBadge:",
                                 "showOriginal:",
                                 "showOriginalInNewTab:",
                                 "smartQuotes:",
                                 "useCheckbox:",
                                 "useColumns:",
                                 "nextColumn:",
                                 "previousColumn:",
                                 "builtInPrototype:",
                                 "builtInTemplate:",
                                 "applyStamp:",
                                 "performFindPanelAction:",
                                 "textOnly:",
                                 "viewOnly:",
                                 "textAndView:",
                                 "hideKeyAttributes:",
                                 "textWindow:",
                                 "useGuides:",
                                 "exportNote:",
                                 "exportHTML:",
                                 "exportOutline:",
                                 "exportDocumentRTF:",
                                 "navigateForward:",
                                 "navigateBack:",
                                 "coverPage:",
                                 "alignTops:",
                                 "alignBottoms:",
                                 "alignLefts:",
                                 "alignRights:",
                                 "alignHorizontalCenters:",
                                 "alignVerticalCenters:",
                                 "expandHorizontal:",
                                 "expandVertical:",
                                 "expandProportional:",
                                 "shrinkToFit:",
                                 "distributeVertically:",
                                 "distributeHorizontally:",
                                 "equalWidths:",
                                 "equalHeights:",
                                 "changeFont:",
                                 "cleanup:",
                                 "cleanupToRow:",
                                 "cleanupToColumn:",
                                 "cleanupToBox:",
                                 "hoist:",
                                 "expand:",
                                 "collapse:",
                                 "expandAll:",
                                 "collapseAll:",
                                 "roadmap:",
                                 "standardSize:",
                                 "standardFont:",
                                 "moveNoteUp:",
                                 "moveNoteDown:",
                                 "moveToFront:",
                                 "sendToBack:",
                                 "indentSelectedNotes:",
                                 "outdentSelectedNotes:",
                                 "copyAsImage:",
                                 "newTab:",
                                 "nextTab:",
                                 "previousTab:",
                                 "copy:",
                                 "cut:",
                                 "paste:",
                                 "selectAll:",
                                 "deselectAll:",
                                 "magnify:",
                                 "shrink:",
                                 "standardScale:",
                                 "focus:",
                                 "expandView:",
                                 "copyURL:",
                                 "moveUpAndExtendSelection:",
                                 "moveDownAndExtendSelection:",
                                 "moveUp:",
                                 "moveRight:",
                                 "moveLeft:",
                                 "pageUp:",
                                 "moveDown:",
                                 "pageDown:",
                                 "moveToEnd:",
                                 "moveToStart:"};

// Splitting on white space lets the list above wrap and indent freely. Each word keeps its
// trailing colon, because it is compared as it stands with the selector of a registered class.
std::vector<std::string> FullOrder() {
    std::istringstream words(kFullOrder);
    std::vector<std::string> order;
    for (std::string word; words >> word;) order.push_back(word);
    return order;
}

using CommandRegistryTest = CommandFixture;

// Two checks together pin the table down. The first loop accepts only known selectors in rising
// order, but a selector that is never registered leaves a gap it does not notice. The second loop
// closes that gap for the names in kOurs. createNote:, editSummaryTable: and editName: stand in
// the fixed order but not in kOurs, so this test checks their place without requiring that they
// exist.
TEST_F(CommandRegistryTest, ListsEachActionOnceInTheFixedOrder) {
    std::vector<std::string> const order = FullOrder();
    // Guards the list itself: a word lost or split while editing the raw string changes the count.
    // An action added to the order has to raise this number too.
    ASSERT_EQ(order.size(), 101u);
    // Registering here means the table is read only after it has been filled, whichever test ran
    // first. When the test is repeated in one process the call is made again, so the loop below
    // also fails if a second registration appends the same classes once more.
    RegisterMapViewCommands();
    // Index of the first word still allowed. It only grows, and that makes one pass enough to
    // catch unknown, repeated and misplaced selectors.
    std::size_t next = 0;
    for (MapViewCommandClass const& entry : MapViewCommandClasses()) {
        // The search starts behind the previous match. After moveUp: is found at index 2 the next
        // search begins at 3, so a second moveUp:, or a pageUp: registered after moveDown:, is not
        // found any more and ends up at order.end().
        auto const at = std::find(order.begin() + long(next), order.end(), entry.selector);
        // This has to stop the test rather than go on: from order.end() the next start would be
        // 102, beyond the 101 words, and the following search would begin outside the vector.
        ASSERT_NE(at, order.end()) << entry.selector << " is unknown, listed twice or out of order";
        next = std::size_t(at - order.begin()) + 1;
    }
    // From here on the lookup is tested instead of the list: every name in kOurs must lead to a
    // command object through the controller.
    for (char const* action : kOurs) {
        PlxMapViewControllerAction* command = ours->CommandFor(action);
        ASSERT_NE(command, nullptr) << action;
        // A lookup that handed back some other command would pass the null check above. Asking the
        // command for its own selector shows that it was made for this action.
        EXPECT_EQ(command->SelectorString(), action);
    }
}

// A cast succeeds for the named class and for anything derived from it, so these lines fix which
// family answers an action, not its exact class. Changing the base of a command class can
// therefore break them even when the command still works.
TEST_F(CommandRegistryTest, SubclassesAnswerForTheirOwnActionOnly) {
    EXPECT_NE(dynamic_cast<PlxMapViewControllerCollapse*>(ours->CommandFor("collapse:")), nullptr);
    // The cast also yields null for a missing command, so this line alone does not show that
    // expand: exists. The listing test above covers that, since expand: is in kOurs.
    EXPECT_EQ(dynamic_cast<PlxMapViewControllerCollapse*>(ours->CommandFor("expand:")), nullptr);
    EXPECT_NE(dynamic_cast<PlxMapViewControllerAlignmentAction*>(ours->CommandFor("shrinkToFit:")),
              nullptr);
    // The action asked for is the sibling of the one the class is named after: heights are
    // answered from the widths class. The outdent, adornment, forward delete and child note checks
    // below follow the same pattern.
    EXPECT_NE(dynamic_cast<PlxMapViewControllerEqualWidths*>(ours->CommandFor("equalHeights:")),
              nullptr);
    EXPECT_NE(dynamic_cast<PlxMapViewControllerIndent*>(ours->CommandFor("outdentSelectedNotes:")),
              nullptr);
    EXPECT_NE(
        dynamic_cast<PlxMapViewControllerCreateSeparator*>(ours->CommandFor("createAdornment:")),
        nullptr);
    EXPECT_NE(dynamic_cast<PlxMapViewControllerDeleteAction*>(ours->CommandFor("deleteForward:")),
              nullptr);
    EXPECT_NE(dynamic_cast<PlxMapViewControllerCreateNote*>(ours->CommandFor("createChildNote:")),
              nullptr);
    EXPECT_NE(dynamic_cast<PlxMapViewControllerTextActions*>(ours->CommandFor("standardFont:")),
              nullptr);
}

// With a selection, on the map and in the outline, but no container shown.
TEST_F(CommandRegistryTest, NothingIsEnabledWithNoContainerShown) {
    // Both passes matter because validation may depend on the view type. The container is shown
    // again at the start of each pass, since the pass before ended with no parent at all.
    for (bool const outline : {false, true}) {
        Show(container);
        outline ? map->BeOutline() : map->BeMap();
        // The note is selected while its container is still shown, and only then is the parent
        // taken away. Without this step an item could be disabled merely because nothing is
        // selected, and the test would say nothing about the missing container.
        map->Selector().Select(child);
        map->SetParent(nullptr);
        // First path: the controller validates each registered class, including those that are not
        // in kOurs.
        for (MapViewCommandClass const& entry : MapViewCommandClasses())
            EXPECT_FALSE(Enabled(entry.selector.c_str())) << entry.selector;
        // Second path: the command is asked directly, so a check made only in the controller
        // cannot hide a command that would enable itself. A name belongs in kOurs only if it has a
        // command, because the call goes straight through the lookup.
        for (char const* action : kOurs) {
            QAction item;
            platform::Responder::SetActionName(item, action);
            EXPECT_FALSE(ours->CommandFor(action)->ValidateMenuItem(&item)) << action;
        }
    }
}

}  // namespace
}  // namespace plx
