/*
 * Shows and edits the query, actions, rule, edict and sorting of the selected notes in four tabs.
 * Update reads the attributes the selection shares into the controls; each control's callback goes
 * the other way, reading the control and writing the attribute to every selected note. Most
 * callbacks then queue another Update through the main queue, so labels and child count follow the
 * change. Callbacks do nothing once the pane is closing. Update and the callbacks must agree on
 * attribute names and on how special values, such as "no sorting", are stored.
 */
#include "inspectors/ActionInspectorController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "model/HypertextFacade.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

// In the order of Priority and of the values below: PriorityTitle, PriorityFor and the pop-up all
// use the position as index, so an entry must be added or moved in all of these together.
std::vector<std::string> const kActionPriorityTitles{"Highest", "Normal", "Low", "Lowest", "Off"};
// By Priority.
constexpr long kActionPriorityValues[] = {0, 1, 4, 10, -1};
// WriteSort stores the chosen title itself in the transform attribute, so rewording an entry also
// changes what is written, and notes holding the old wording would no longer match an entry.
std::vector<std::string> const kActionSortTransforms{"case-sensitive", "case-insensitive", "last word",
                                           "original note"};

}  // namespace

ActionInspectorController::ActionInspectorController()
    : InspectorPaneController("ActionInspectorController"),
      self_(std::make_shared<ActionInspectorController*>(this)) {
    // The order must match the Tab enumeration, whose values TabAt receives as positions below.
    MakeTabs({"query", "action", "rule", "sort"});

    QWidget* query = TabAt(static_cast<int>(Tab::kQuery));
    auto* queryForm = new QFormLayout(query);
    queryField_ = MakeCodeField(query, [this] { ChangeQuery(); });
    queryForm->addRow("Query", queryField_);
    queryCaseSensitiveButton_ =
        MakeCheckbox(query, "Case sensitive", [this] { ChangeCaseSensitive(); });
    queryForm->addRow(queryCaseSensitiveButton_);
    agentPriorityButton_ = MakePopUp(query, [this] { ChangePriority(); });
    FillWith(agentPriorityButton_->Model(), kActionPriorityTitles);
    queryForm->addRow("Priority", agentPriorityButton_);
    childCountField_ = new QLabel("0", query);
    queryForm->addRow("Children", childCountField_);

    QWidget* action = TabAt(static_cast<int>(Tab::kAction));
    auto* actionForm = new QFormLayout(action);
    onAddField_ = MakeCodeField(action, [this] { ChangeOnAdd(); });
    actionForm->addRow("On add", onAddField_);
    onVisitField_ = MakeCodeField(action, [this] { ChangeOnVisit(); });
    actionForm->addRow("On visit", onVisitField_);

    QWidget* rule = TabAt(static_cast<int>(Tab::kRule));
    auto* ruleForm = new QFormLayout(rule);
    ruleField_ = MakeCodeField(rule, [this] { ChangeRule(); });
    ruleForm->addRow("Rule", ruleField_);
    ruleEnabledButton_ = MakeCheckbox(rule, "Enabled", [this] { ChangeRuleEnabled(); });
    ruleInherited_ = new QLabel(rule);
    ruleForm->addRow(ruleEnabledButton_, ruleInherited_);
    edictField_ = MakeCodeField(rule, [this] { ChangeEdict(); });
    ruleForm->addRow("Edict", edictField_);
    edictEnabledButton_ = MakeCheckbox(rule, "Enabled", [this] { ChangeEdictEnabled(); });
    edictInherited_ = new QLabel(rule);
    ruleForm->addRow(edictEnabledButton_, edictInherited_);

    QWidget* sort = TabAt(static_cast<int>(Tab::kSort));
    auto* sortForm = new QFormLayout(sort);
    // All three controls of a sort key share one callback, because WriteSort writes key, transform
    // and direction together.
    sortButton_ = MakePopUp(sort, [this] { ChangeSort(); });
    sortTransformButton_ = MakePopUp(sort, [this] { ChangeSort(); });
    sortReverseButton_ = MakeCheckbox(sort, "Reverse", [this] { ChangeSort(); });
    sortAlsoButton_ = MakePopUp(sort, [this] { ChangeSortAlso(); });
    sortAlsoTransformButton_ = MakePopUp(sort, [this] { ChangeSortAlso(); });
    sortAlsoReverseButton_ = MakeCheckbox(sort, "Reverse", [this] { ChangeSortAlso(); });
    FillWith(sortTransformButton_->Model(), kActionSortTransforms);
    FillWith(sortAlsoTransformButton_->Model(), kActionSortTransforms);
    sortForm->addRow("Sort by", sortButton_);
    sortForm->addRow("Transform", sortTransformButton_);
    sortForm->addRow(sortReverseButton_);
    sortForm->addRow("Then by", sortAlsoButton_);
    sortForm->addRow("Transform", sortAlsoTransformButton_);
    sortForm->addRow(sortAlsoReverseButton_);
}

// A queued refresh holds only a weak pointer to self_. Clearing the pointer as well makes the
// refresh skip the pane even if something still keeps the shared pointer alive.
ActionInspectorController::~ActionInspectorController() { *self_ = nullptr; }

PlxCodeField* ActionInspectorController::MakeCodeField(QWidget* parent,
                                                       std::function<void()> action) {
    auto* field = new PlxCodeField(parent);
    ActOnEdit(field, std::move(action));
    return field;
}

// The null test must come first, since the selection is asked about the note. Changes other than
// to the children never ask for a layout here.
bool ActionInspectorController::IsLayoutNeededFor(Node const* note, ChangeFacet facets) {
    return note && Has(facets, kChangedChildren) && NodeSelection(note).IsSelected();
}

// --- Plain readings ---

long ActionInspectorController::PriorityFor(int entry) {
    // An entry outside the table gives 0, the same value as "Highest"; entry 2 gives 4.
    if (entry < 0 || entry >= static_cast<int>(std::size(kActionPriorityValues))) return 0;
    return kActionPriorityValues[entry];
}

// Maps every stored number to an entry, also those the pop-up cannot write: 3 shows as Low and 7
// as Lowest. Showing them changes nothing; picking Lowest writes 10.
ActionInspectorController::Priority ActionInspectorController::PriorityShown(long priority) {
    if (priority == -1) return Priority::kOff;
    if (priority == 0) return Priority::kHighest;
    if (priority == 1) return Priority::kNormal;
    if (priority >= 5) return Priority::kLowest;
    return Priority::kLow;  // 2 to 4, and other negative numbers
}

std::string ActionInspectorController::PriorityTitle(Priority priority) {
    return kActionPriorityTitles[static_cast<std::size_t>(priority)];
}

// Tells where the shown value comes from. Values are compared before HasImmediateValue is asked,
// so notes that set the default text themselves also read "default". The default is taken from the
// first note and held against all the others.
std::string ActionInspectorController::InheritedLabel(NodeVector const& notes,
                                                      std::string const& attribute) {
    std::string const fallback =
        notes.empty() ? std::string() : NodeDefaults(notes.First()).GetDefaultAsString(attribute);
    bool const allDefault = notes.Every(
        [&](Node* note) { return NodeFacade(note).GetString(attribute) == fallback; });
    if (allDefault) return "default";
    if (!notes.HasImmediateValue(attribute)) return "inherited";
    return {};
}

// --- Refresh ---

void ActionInspectorController::Update() {
    if (!HasHypertext()) return;
    // Lives to the end of the method and so spans every change to a control below.
    Writing writing(*this);
    for (PlxCodeField* field : {queryField_, ruleField_, edictField_, onAddField_, onVisitField_})
        field->SetHypertext(GetHypertext());
    NodeVector const notes = SelectedCells();
    bool const agents = notes.Any([](Node* note) { return NodeFacade(note).IsAgent(); });
    // One matching note in the selection is enough. Adornments have queries too, so they enable
    // the query field and its case box, but the priority needs an agent.
    bool const queries = notes.Any([](Node* note) {
        NodeFacade const facade(note);
        return facade.IsAgent() || facade.IsAdornment();
    });
    SetLabel(queryField_, notes.SharedValue("AgentQuery"));
    SetCheckbox(queryCaseSensitiveButton_, notes.SharedBoolean("AgentCaseSensitive") != 0);
    queryField_->setEnabled(queries);
    queryCaseSensitiveButton_->setEnabled(queries);
    agentPriorityButton_->Model().EnableControl(agents);
    queryField_->setPlaceholderText(queries ? "query" : "no agent selected");
    agentPriorityButton_->Model().SetCurrentItem(
        static_cast<int>(PriorityShown(notes.SharedNumber("AgentPriority"))));
    // One field serves two attributes: the agents' action is shown if there is one, else OnAdd.
    // ChangeOnAdd makes the matching split when writing.
    std::string onAdd = notes.SharedValue("AgentAction");
    if (onAdd.empty()) onAdd = notes.SharedValue("OnAdd");
    SetLabel(onAddField_, onAdd);
    SetLabel(ruleField_, notes.SharedValue("Rule"));
    SetLabel(edictField_, notes.SharedValue("Edict"));
    SetLabel(onVisitField_, notes.SharedValue("OnVisit"));
    SetLabel(edictInherited_, InheritedLabel(notes, "Edict"));
    SetLabel(ruleInherited_, InheritedLabel(notes, "Rule"));
    // The attribute says "disabled" and the box says "enabled", so the box is checked only when
    // the shared value is 0. ChangeRuleEnabled and ChangeEdictEnabled turn it round again.
    SetCheckbox(ruleEnabledButton_, notes.SharedBoolean("RuleDisabled") == 0);
    SetCheckbox(edictEnabledButton_, notes.SharedBoolean("EdictDisabled") == 0);
    ShowSort(sortButton_, sortTransformButton_, sortReverseButton_, notes, "Sort",
             "SortTransform", "SortBackward");
    ShowSort(sortAlsoButton_, sortAlsoTransformButton_, sortAlsoReverseButton_, notes, "SortAlso",
             "SortAlsoTransform", "SortBackwardAlso");
    UpdateChildCount();
}

void ActionInspectorController::ShowSort(platform::PopUpButton* sort,
                                         platform::PopUpButton* transform, QCheckBox* reverse,
                                         NodeVector const& notes, char const* sortName,
                                         char const* transformName, char const* reverseName) {
    // The menu is built from the current document's attributes, so it must be refilled before an
    // entry is selected. An empty key selects the "don't sort" entry and an empty transform the
    // default one.
    Refill(sort, [this](SMenu& menu) { AttributeInfo(GetHypertext()).BuildSortMenu(menu, false); });
    std::string const key = notes.SharedValue(sortName);
    SelectTitle(sort->Model(), key.empty() ? Props::kDontSort : key);
    SetCheckbox(reverse, notes.SharedBoolean(reverseName) != 0);
    std::string const how = notes.SharedValue(transformName);
    SelectTitle(transform->Model(), how.empty() ? kDefaultTransform : how);
}

void ActionInspectorController::UpdateChildCount() {
    if (IsClosing()) return;
    Node* first = SelectedCell();
    // Counts the children of a single cell, not of the whole selection; with nothing selected the
    // label shows 0.
    long const children = first ? static_cast<long>(NodeFacade(first).ChildCount()) : 0;
    SetLabel(childCountField_, std::to_string(children));
}

// The refresh runs later from the main queue, when the pane may be gone, so the block locks the
// weak pointer and tests the pane itself before using it.
void ActionInspectorController::UpdateOnMainThread() {
    std::weak_ptr<ActionInspectorController*> weak = self_;
    platform::MainQueue::Get().Async([weak] {
        if (auto pane = weak.lock(); pane && *pane) (*pane)->Update();
    });
}

void ActionInspectorController::UpdateAgentNow() {
    if (IsClosing()) return;
    // The agents run before the refresh is queued, so the child count it shows already reflects
    // the new query.
    SelectedCells().UpdateAgentsNow();
    UpdateOnMainThread();
}

// --- Actions ---

void ActionInspectorController::Write(std::function<void(NodeVector&)> const& change) {
    // The selection is fetched at the time of the change, so the edit goes to the notes selected
    // now, not to those of the last Update.
    NodeVector notes = SelectedCells();
    change(notes);
}

void ActionInspectorController::ChangeQuery() {
    if (IsClosing()) return;
    std::string const query = GetText(queryField_);
    Write([&](NodeVector& notes) { notes.Set("AgentQuery", query); });
    UpdateAgentNow();
}

void ActionInspectorController::ChangeCaseSensitive() {
    if (IsClosing()) return;
    bool const on = GetCheckbox(queryCaseSensitiveButton_);
    Write([&](NodeVector& notes) { notes.SetBoolean("AgentCaseSensitive", on); });
    UpdateOnMainThread();
}

void ActionInspectorController::ChangePriority() {
    if (IsClosing()) return;
    long const priority = PriorityFor(agentPriorityButton_->Model().GetCurrentItem());
    Write([&](NodeVector& notes) { notes.SetLong("AgentPriority", priority); });
    // Refreshes at once instead of through the queue.
    Update();
}

void ActionInspectorController::ChangeOnAdd() {
    if (IsClosing()) return;
    std::string const action = GetText(onAddField_);
    NodeVector const notes = SelectedCells();
    // An agent's action runs on what it gathers; any other note's runs on what is added to it.
    NodeVector agents = notes.Collect([](Node* note) { return NodeFacade(note).IsAgent(); });
    // Together with the agents above this covers each selected note exactly once, so a mixed
    // selection gets the same text in AgentAction for some and OnAdd for the rest.
    NodeVector others = notes.Collect([](Node* note) { return !NodeFacade(note).IsAgent(); });
    agents.Set("AgentAction", action);
    others.Set("OnAdd", action);
    // Only queued here: called on the main thread, it runs after this method has returned and the
    // agents below are up to date.
    UpdateOnMainThread();
    agents.UpdateAgentsNow();
}

void ActionInspectorController::ChangeRule() {
    if (IsClosing()) return;
    std::string const rule = GetText(ruleField_);
    Write([&](NodeVector& notes) { notes.Set("Rule", rule); });
    UpdateOnMainThread();
    // Must follow the write, so that the new rule is the one that runs.
    SelectedCells().UpdateRulesNow();
}

void ActionInspectorController::ChangeRuleEnabled() {
    if (IsClosing()) return;
    bool const disabled = !GetCheckbox(ruleEnabledButton_);
    Write([&](NodeVector& notes) { notes.SetBoolean("RuleDisabled", disabled); });
    UpdateOnMainThread();
}

void ActionInspectorController::ChangeEdict() {
    if (IsClosing()) return;
    std::string const edict = GetText(edictField_);
    Write([&](NodeVector& notes) { notes.Set("Edict", edict); });
    UpdateOnMainThread();
}

void ActionInspectorController::ChangeEdictEnabled() {
    if (IsClosing()) return;
    bool const disabled = !GetCheckbox(edictEnabledButton_);
    Write([&](NodeVector& notes) { notes.SetBoolean("EdictDisabled", disabled); });
    UpdateOnMainThread();
}

void ActionInspectorController::ChangeOnVisit() {
    if (IsClosing()) return;
    std::string const action = GetText(onVisitField_);
    // No refresh is queued, as no other control in the pane depends on OnVisit.
    Write([&](NodeVector& notes) { notes.Set("OnVisit", action); });
}

// The reverse of ShowSort. Writes nothing when the selection is empty or its document is no longer
// valid. The transform is stored by its title even when it is the default one, so changing only
// the direction also fills in an empty transform.
void ActionInspectorController::WriteSort(platform::PopUpButton* sort,
                                          platform::PopUpButton* transform, QCheckBox* reverse,
                                          char const* sortName, char const* transformName,
                                          char const* reverseName) {
    if (IsClosing()) return;
    NodeVector notes = SelectedCells();
    if (notes.empty() || !HypertextFacade(NodeFacade(notes.First()).GetHypertext()).Valid())
        return;
    // All three controls are read before the first attribute is written, so a refresh in between
    // could not mix old and new settings.
    std::string key = sort->Model().Current();
    // "Don't sort" is stored as an empty key, which ShowSort turns back into that entry.
    if (key == Props::kDontSort) key.clear();
    std::string const how = transform->Model().Current();
    bool const backward = GetCheckbox(reverse);
    notes.Set(sortName, key);
    notes.Set(transformName, how);
    notes.SetBoolean(reverseName, backward);
    UpdateOnMainThread();
}

void ActionInspectorController::ChangeSort() {
    WriteSort(sortButton_, sortTransformButton_, sortReverseButton_, "Sort", "SortTransform",
              "SortBackward");
}

// The names must be those Update passes to ShowSort; note that "Also" stands last in
// "SortBackwardAlso" but in the middle of "SortAlsoTransform".
void ActionInspectorController::ChangeSortAlso() {
    WriteSort(sortAlsoButton_, sortAlsoTransformButton_, sortAlsoReverseButton_, "SortAlso",
              "SortAlsoTransform", "SortBackwardAlso");
}

}  // namespace plx
