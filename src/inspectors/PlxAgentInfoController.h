#pragma once

// The "agent" Get Info panel: an agent's query, action and priority, or an adornment's query and
// on-add action, with the number of notes the agent holds. A field acts when it is committed
// (Return or leaving it) and only when its text differs from the note's: the note's value is
// stored and the note run at once. Changing the priority first commits both fields, so a query
// typed but not committed runs before the priority changes.
//
// Main thread only.

#include <QLabel>

#include <functional>
#include <string>

#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxCodeField;

namespace platform {
class PopUpButton;
}

class PlxAgentInfoController : public PlxInfoPanelController {
public:
    explicit PlxAgentInfoController(InfoHost* host, QWidget* parent = nullptr);
    ~PlxAgentInfoController() override;

    // An agent or an adornment.
    bool IsActive() const override;
    void Update() override;
    // "AgentAction" for an agent, else "OnAdd".
    std::string ActionAttribute() const;
    void ChangedQuery();
    void ChangedAction();
    void ChangePriority();
    void UpdateAgentPriority();
    // Runs the block later on the document's agent queue.
    void OnAgentQueue(std::function<void()> block) const;

    PlxCodeField& QueryField() const { return *queryField_; }
    PlxCodeField& ActionField() const { return *actionField_; }
    QLabel& ActionLabel() const { return *actionLabel_; }
    platform::PopUpButton& AgentPriorityButton() const { return *agentPriorityButton_; }
    QLabel& InfoField() const { return *infoField_; }

private:
    // Stores the field's text as the attribute and runs the note, when the text is new.
    void Changed(PlxCodeField& field, std::string const& attribute);

    PlxCodeField* queryField_ = nullptr;
    PlxCodeField* actionField_ = nullptr;
    QLabel* actionLabel_ = nullptr;
    platform::PopUpButton* agentPriorityButton_ = nullptr;
    QLabel* infoField_ = nullptr;
    // Set while the panel writes its own controls: their actions do nothing then.
    bool writing_ = false;
};

}  // namespace plx
