#pragma once

// The actions pane: the action-language settings of the selected notes. Tabs "query" (an agent's
// query, case sensitivity and priority), "action" (an agent's action or a container's on-add
// action, and the on-visit action), "rule" (rule and edict with their switches) and "sort" (the
// two sort keys with their transforms and directions), with the first selected note's number of
// children.
//
// These writes go straight to the notes, one change batch each, and are not undoable: an agent's
// query typed and retyped would otherwise fill the Edit menu.
//
// Main thread only, except IsLayoutNeededFor.

#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plx {

class PlxCodeField;

class ActionInspectorController : public InspectorPaneController {
public:
    enum class Tab : int { kQuery = 0, kAction = 1, kRule = 2, kSort = 3 };
    // The priority pop-up's entries, in order.
    enum class Priority : int { kHighest = 0, kNormal = 1, kLow = 2, kLowest = 3, kOff = 4 };
    static constexpr char const* kDefaultTransform = "case-sensitive";

    ActionInspectorController();
    ~ActionInspectorController() override;

    void Update() override;
    // The child count follows the selection's children while the pane shows.
    bool IsLayoutNeededFor(Node const* note, ChangeFacet facets) override;

    // The AgentPriority an entry writes, and the entry that shows a priority (-1: the notes
    // differ, or none is selected).
    static long PriorityFor(int entry);
    static Priority PriorityShown(long priority);
    static std::string PriorityTitle(Priority priority);
    // "default", "inherited" or "" for the notes' values of a rule-like attribute.
    static std::string InheritedLabel(NodeVector const& notes, std::string const& attribute);

    // Actions.
    void ChangeQuery();
    void ChangeCaseSensitive();
    void ChangePriority();
    void ChangeOnAdd();
    void ChangeRule();
    void ChangeRuleEnabled();
    void ChangeEdict();
    void ChangeEdictEnabled();
    void ChangeOnVisit();
    void ChangeSort();
    void ChangeSortAlso();
    void UpdateAgentNow();
    // The refresh runs after the current event's work, if the pane still exists then.
    void UpdateOnMainThread();
    void UpdateChildCount();

    PlxCodeField* QueryField() const { return queryField_; }
    QCheckBox* QueryCaseSensitiveButton() const { return queryCaseSensitiveButton_; }
    platform::PopUpButton* AgentPriorityButton() const { return agentPriorityButton_; }
    PlxCodeField* OnAddField() const { return onAddField_; }
    PlxCodeField* RuleField() const { return ruleField_; }
    QCheckBox* RuleEnabledButton() const { return ruleEnabledButton_; }
    QLabel* RuleInherited() const { return ruleInherited_; }
    PlxCodeField* EdictField() const { return edictField_; }
    QCheckBox* EdictEnabledButton() const { return edictEnabledButton_; }
    QLabel* EdictInherited() const { return edictInherited_; }
    PlxCodeField* OnVisitField() const { return onVisitField_; }
    platform::PopUpButton* SortButton() const { return sortButton_; }
    platform::PopUpButton* SortTransformButton() const { return sortTransformButton_; }
    QCheckBox* SortReverseButton() const { return sortReverseButton_; }
    platform::PopUpButton* SortAlsoButton() const { return sortAlsoButton_; }
    platform::PopUpButton* SortAlsoTransformButton() const { return sortAlsoTransformButton_; }
    QCheckBox* SortAlsoReverseButton() const { return sortAlsoReverseButton_; }
    QLabel* ChildCountField() const { return childCountField_; }

private:
    PlxCodeField* MakeCodeField(QWidget* parent, std::function<void()> action);
    // One direct write to every selected note.
    void Write(std::function<void(NodeVector&)> const& change);
    void WriteSort(platform::PopUpButton* sort, platform::PopUpButton* transform,
                   QCheckBox* reverse, char const* sortName, char const* transformName,
                   char const* reverseName);
    void ShowSort(platform::PopUpButton* sort, platform::PopUpButton* transform,
                  QCheckBox* reverse, NodeVector const& notes, char const* sortName,
                  char const* transformName, char const* reverseName);

    PlxCodeField* queryField_ = nullptr;
    QCheckBox* queryCaseSensitiveButton_ = nullptr;
    platform::PopUpButton* agentPriorityButton_ = nullptr;
    PlxCodeField* onAddField_ = nullptr;
    PlxCodeField* ruleField_ = nullptr;
    QCheckBox* ruleEnabledButton_ = nullptr;
    QLabel* ruleInherited_ = nullptr;
    PlxCodeField* edictField_ = nullptr;
    QCheckBox* edictEnabledButton_ = nullptr;
    QLabel* edictInherited_ = nullptr;
    PlxCodeField* onVisitField_ = nullptr;
    platform::PopUpButton* sortButton_ = nullptr;
    platform::PopUpButton* sortTransformButton_ = nullptr;
    QCheckBox* sortReverseButton_ = nullptr;
    platform::PopUpButton* sortAlsoButton_ = nullptr;
    platform::PopUpButton* sortAlsoTransformButton_ = nullptr;
    QCheckBox* sortAlsoReverseButton_ = nullptr;
    QLabel* childCountField_ = nullptr;
    // Refreshes queued for later ask whether the pane is still there.
    std::shared_ptr<ActionInspectorController*> self_;
};

}  // namespace plx
