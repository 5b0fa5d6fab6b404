/*
 * Shows and edits the query, action and priority of one note, and is active only for an agent or
 * an adornment. Update copies the note's values into the controls with writing_ set, which the
 * edit handlers test so that a refresh is not taken for typing. Edits go through Changed or
 * ChangePriority, which write under the note's model lock and then call Update. Model access is
 * kept in short locked blocks, with most work on the controls outside them.
 */
#include "inspectors/PlxAgentInfoController.h"

#include <QFormLayout>

#include <utility>

#include "inspectors/ActionInspectorController.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

constexpr char kQuery[] = "AgentQuery";
constexpr char kPriority[] = "AgentPriority";
constexpr char kAgentAction[] = "AgentAction";
constexpr char kOnAdd[] = "OnAdd";

using Priority = ActionInspectorController::Priority;
// The order fixes the pop-up's positions. UpdateAgentPriority selects by the number of the shown
// Priority and ChangePriority passes a position to PriorityFor, so this list must stay in step
// with both.
constexpr Priority kPriorities[] = {Priority::kHighest, Priority::kNormal, Priority::kLow,
                                    Priority::kLowest, Priority::kOff};

}  // namespace

PlxAgentInfoController::PlxAgentInfoController(InfoHost* host, QWidget* parent)
    : PlxInfoPanelController(host, parent) {
    setObjectName(QStringLiteral("PlxAgentInfoController"));
    auto* form = new QFormLayout(this);
    queryField_ = new PlxCodeField(this);
    form->addRow(QStringLiteral("Query"), queryField_);
    actionLabel_ = new QLabel(QString::fromUtf8(kAgentAction), this);
    actionField_ = new PlxCodeField(this);
    form->addRow(actionLabel_, actionField_);
    agentPriorityButton_ = new platform::PopUpButton(nullptr, this);
    for (Priority priority : kPriorities)
        agentPriorityButton_->Model().AddAllowingDuplicates(
            ActionInspectorController::PriorityTitle(priority));
    form->addRow(QStringLiteral("Priority"), agentPriorityButton_);
    infoField_ = new QLabel(this);
    form->addRow(QString(), infoField_);
    SetInitialKeyView(queryField_);

    connect(queryField_, &QLineEdit::editingFinished, this, [this] { ChangedQuery(); });
    connect(actionField_, &QLineEdit::editingFinished, this, [this] { ChangedAction(); });
    // A click reported while a refresh sets the pop-up must not be written back to the note.
    agentPriorityButton_->Model().SetClickHandler([this] {
        if (!writing_) ChangePriority();
    });
}

PlxAgentInfoController::~PlxAgentInfoController() = default;

bool PlxAgentInfoController::IsActive() const {
    Node* note = GetNode();
    if (!note) return false;
    NodeFacade const facade(note);
    return facade.IsAgent() || facade.IsAdornment();
}

std::string PlxAgentInfoController::ActionAttribute() const {
    // One field serves both kinds of note: it edits AgentAction on an agent and OnAdd on an
    // adornment. Update shows the name in use as the field's label.
    return NodeFacade(GetNode()).IsAgent() ? kAgentAction : kOnAdd;
}

void PlxAgentInfoController::Update() {
    platform::AssertMainThread();
    // The old value is kept and put back instead of plain false, so the nested UpdateAgentPriority
    // call does not lift the guard while Update is still running.
    bool const writing = std::exchange(writing_, true);
    bool const active = IsActive();
    if (!active) {
        for (PlxCodeField* field : {queryField_, actionField_}) {
            field->clear();
            field->setEnabled(false);
        }
        agentPriorityButton_->Model().EnableControl(false);
        writing_ = writing;
        return;
    }
    Node* note = GetNode();
    for (PlxCodeField* field : {queryField_, actionField_}) {
        field->SetHypertext(GetHypertext());
        field->setEnabled(true);
    }
    agentPriorityButton_->Model().EnableControl(true);
    std::string const action = ActionAttribute();
    long children = 0;
    {
        // Held just for the reads; UpdateAgentPriority takes the lock again for its own.
        ModelHold hold(note->Lock());
        NodeFacade const facade(note);
        queryField_->setText(QString::fromStdString(facade.GetNSString(kQuery)));
        actionField_->setText(QString::fromStdString(facade.GetNSString(action)));
        children = long(NodeActions(note).ChildCount());
    }
    actionLabel_->setText(QString::fromStdString(action));
    UpdateAgentPriority();
    infoField_->setText(QString::fromStdString(std::to_string(children) + " notes"));
    writing_ = writing;
}

void PlxAgentInfoController::UpdateAgentPriority() {
    Node* note = GetNode();
    if (!note) return;
    long priority = 0;
    {
        ModelHold hold(note->Lock());
        priority = NodeVector(note).SharedNumber(kPriority);
    }
    bool const writing = std::exchange(writing_, true);
    agentPriorityButton_->Model().SetCurrentItem(
        static_cast<int>(ActionInspectorController::PriorityShown(priority)));
    writing_ = writing;
}

void PlxAgentInfoController::Changed(PlxCodeField& field, std::string const& attribute) {
    platform::AssertMainThread();
    Node* note = GetNode();
    // IsActive is false without a note, so note is not null past this line.
    if (writing_ || !IsActive()) return;
    std::string const typed = field.text().toStdString();
    {
        ModelHold hold(note->Lock());
        // Finishing an edit without a change, such as leaving the field, stops here: no write, no
        // action run and no refresh.
        if (typed == NodeFacade(note).GetString(attribute)) return;
        NodeFacade(note).SetString(attribute, typed);
    }
    // Runs after the block has released the lock taken for the write.
    NodeActions(note).Do();
    Update();
}

void PlxAgentInfoController::ChangedQuery() { Changed(*queryField_, kQuery); }

void PlxAgentInfoController::ChangedAction() { Changed(*actionField_, ActionAttribute()); }

void PlxAgentInfoController::ChangePriority() {
    platform::AssertMainThread();
    if (!IsActive()) return;
    // Read before the text fields are handled, because either call may run Update, which sets the
    // pop-up back to the stored priority. With "normal" stored and position 2 picked, the pop-up
    // could be back at "normal" by the time the priority is written.
    int const chosen = agentPriorityButton_->Model().GetCurrentItem();
    ChangedQuery();
    ChangedAction();
    Node* note = GetNode();
    {
        ModelHold hold(note->Lock());
        NodeVector(note).SetLong(kPriority, ActionInspectorController::PriorityFor(chosen));
    }
    Update();
}

void PlxAgentInfoController::OnAgentQueue(std::function<void()> block) const {
    // The block is moved on to the document's facade; no model lock is taken here on its behalf.
    HypertextFacade(GetHypertext()).OnAgentQueue(std::move(block));
}

}  // namespace plx
