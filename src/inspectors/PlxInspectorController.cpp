/*
 * Fills two tabs of labels and progress strips from the current document and keeps them current.
 * Update walks the notes once under the model lock, writes the tallies to the labels after
 * releasing it, then hands the document to the strips and the sync indicator and rewrites the
 * summaries. Between refreshes progress arrives by notification: DidInstall subscribes, each
 * notification is copied to the main queue, and the handlers there drop it unless IsAbout matches
 * the document. self_ ties the queued blocks to the pane's lifetime, and StopObserving ends the
 * subscriptions.
 */
#include "inspectors/PlxInspectorController.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "action/AgentManager.h"
#include "action/PlxDispatcher.h"
#include "action/RuleManager.h"
#include "attributes/AttributeInfo.h"
#include "foundation/STime.h"
#include "inspectors/RunProgress.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeInheritance.h"
#include "model/NodeText.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "widgets/PlxNetworkStatusView.h"

namespace plx {

namespace {

// Heights of the strips and of the sync indicator, in points.
constexpr int kProgressHeight = 18;
constexpr int kStatusSize = 24;

QLabel* MakeFigure(QFormLayout* form, QWidget* tab, char const* title) {
    auto* field = new QLabel(QStringLiteral("0"), tab);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromUtf8(title), field);
    return field;
}

QLabel* MakeSummary(QVBoxLayout* column, QWidget* tab) {
    auto* label = new QLabel(tab);
    column->addWidget(label);
    return label;
}

// With singularBelowTwo both 0 and 1 take the singular, giving "0 agent" and "1 agent"; without it
// only 1 does, giving "0 edicts", "1 edict" and "2 edicts".
std::string Counted(long count, char const* one, char const* many, bool singularBelowTwo) {
    bool const singular = singularBelowTwo ? count < 2 : count == 1;
    return std::to_string(count) + " " + (singular ? one : many);
}

}  // namespace

// self_ holds a pointer to the pane and not the pane itself, so a block that locks it learns
// whether the pane still exists without prolonging its life.
PlxInspectorController::PlxInspectorController(RunProgress::Maker const& runProgress)
    : InspectorPaneController("PlxInspectorController"),
      self_(std::make_shared<PlxInspectorController*>(this)) {
    // The titles stand in the order of the Tab values, since TabAt is given those values as
    // indexes: kInfo is 0 and kAgentsAndRules is 1.
    MakeTabs({"plenthorn info", "agents and rules"});

    QWidget* info = TabAt(static_cast<int>(Tab::kInfo));
    auto* form = new QFormLayout(info);
    totalField_ = MakeFigure(form, info, "Notes:");
    noteField_ = MakeFigure(form, info, "Plain notes:");
    aliasField_ = MakeFigure(form, info, "Aliases:");
    agentField_ = MakeFigure(form, info, "Agents:");
    adornmentCountField_ = MakeFigure(form, info, "Adornments:");
    prototypeField_ = MakeFigure(form, info, "Prototypes:");
    templateField_ = MakeFigure(form, info, "Templates:");
    linkField_ = MakeFigure(form, info, "Links:");
    attributeField_ = MakeFigure(form, info, "Attributes:");
    wordCountField_ = MakeFigure(form, info, "Words:");
    simplenoteStatus_ = new PlxNetworkStatusView(info);
    simplenoteStatus_->setFixedSize(kStatusSize, kStatusSize);
    form->addRow(QStringLiteral("Note sync:"), simplenoteStatus_);

    QWidget* runs = TabAt(static_cast<int>(Tab::kAgentsAndRules));
    auto* column = new QVBoxLayout(runs);
    agentLabel_ = MakeSummary(column, runs);
    agentProgress_ = RunProgress::Make(runProgress, runs);
    agentProgress_->Widget()->setFixedHeight(kProgressHeight);
    column->addWidget(agentProgress_->Widget());
    column->addSpacing(8);
    ruleLabel_ = MakeSummary(column, runs);
    ruleProgress_ = RunProgress::Make(runProgress, runs);
    ruleProgress_->Widget()->setFixedHeight(kProgressHeight);
    column->addWidget(ruleProgress_->Widget());
    column->addSpacing(8);
    edictField_ = MakeSummary(column, runs);
    edictTimeField_ = MakeSummary(column, runs);
    column->addStretch(1);
}

// Ends the subscriptions first so that no new block is queued, then drops self_ so that blocks
// already queued find it expired before the members and the base class are torn down.
PlxInspectorController::~PlxInspectorController() {
    StopObserving();
    self_.reset();
}

// --- Refresh ---

void PlxInspectorController::Update() {
    platform::AssertMainThread();
    Hypertext* document = GetHypertext();
    AttributeInfo info(document);
    if (info.Invalid()) return;

    long agents = 0, aliases = 0, adornments = 0, notes = 0;
    long prototypes = 0, templates = 0, edicts = 0;
    long total = 0, links = 0, attributes = 0, words = 0;
    {
        // One hold covers these reads, so the figures describe a single state of the document; it
        // ends before the labels are written, so the widgets are updated without the lock.
        ModelHold hold(document->Lock());
        total = info.CellCount() - 1;
        links = info.LinkCount();
        attributes = info.GetCount();
        words = NodeText(info.Root()).RecursiveWordCount();
        Node* root = info.Root();
        // The kinds are tested in order and the first match wins, so the four tallies add up to
        // the notes walked. A note that was both agent and alias would count as an agent and still
        // be skipped by the alias test below.
        for (Node* note = root ? root->Next() : nullptr; note; note = note->Next()) {
            NodeFacade const facade(note);
            if (facade.IsAgent())
                ++agents;
            else if (facade.IsAlias())
                ++aliases;
            else if (facade.IsAdornment())
                ++adornments;
            else
                ++notes;
            // An alias stands for its original, which is counted itself.
            if (facade.IsAlias()) continue;
            if (NodeInheritance(note).CanBePrototype()) ++prototypes;
            if (facade.IsTemplate()) ++templates;
            if (NodeActions(note).HasEdict()) ++edicts;
        }
    }

    SetLabelWithInteger(totalField_, total);
    SetLabelWithInteger(linkField_, links);
    SetLabelWithInteger(attributeField_, attributes);
    SetLabelWithInteger(wordCountField_, words);
    SetLabelWithInteger(agentField_, agents);
    SetLabelWithInteger(aliasField_, aliases);
    SetLabelWithInteger(adornmentCountField_, adornments);
    SetLabelWithInteger(noteField_, notes);
    SetLabelWithInteger(prototypeField_, prototypes);
    SetLabelWithInteger(templateField_, templates);

    // A plain bar clears its title and value only when the document differs, so a refresh in the
    // middle of a run keeps the progress shown.
    agentProgress_->UsingHypertext(document);
    ruleProgress_->UsingHypertext(document);
    simplenoteStatus_->UsingHypertext(document);
    // Looked up here only while the view has no status; later changes come through Simplenote.
    if (!simplenoteStatus_->Status())
        simplenoteStatus_->Set(NoteSyncStatus::ForDocument(NoteSyncStatus::Identity(document)));

    UpdateEdictLabel(edicts);
    UpdateAgentLabel();
    UpdateRuleLabel();
}

// The note is not looked at: one of these facets on any note is enough, because the figures cover
// the whole document.
bool PlxInspectorController::IsLayoutNeededFor(Node const*, ChangeFacet facets) {
    return Has(facets, kChangedNode) || Has(facets, kChangedChildren) ||
           Has(facets, kChangedContent) || Has(facets, kChangedLink) || Has(facets, kDeletedNode) ||
           Has(facets, kChangedDefinitions);
}

// Three agents, one of them with priority -1, and one smart adornment give "3 agents (2 active), 1
// smart adornment"; the last part is left out when there are none.
void PlxInspectorController::UpdateAgentLabel() {
    platform::AssertMainThread();
    Hypertext* document = GetHypertext();
    if (!document) return;
    HypertextFacade const facade(document);
    long agents = 0, active = 0, smart = 0;
    {
        ModelHold hold(document->Lock());
        agents = facade.Count([](Node* note) { return NodeFacade(note).IsAgent(); });
        // A negative priority switches an agent off.
        active = facade.Count([](Node* note) {
            return NodeFacade(note).IsAgent() && NodeFacade(note).GetLong("AgentPriority") >= 0;
        });
        smart = facade.Count([](Node* note) { return NodeFacade(note).IsSmartAdornment(); });
    }
    std::string text =
        Counted(agents, "agent", "agents", true) + " (" + std::to_string(active) + " active)";
    if (smart > 0) text += ", " + Counted(smart, "smart adornment", "smart adornments", true);
    SetLabel(agentLabel_, text);
}

void PlxInspectorController::UpdateRuleLabel() {
    platform::AssertMainThread();
    Hypertext* document = GetHypertext();
    if (!document) return;
    long rules = 0;
    {
        ModelHold hold(document->Lock());
        rules = HypertextFacade(document).Count(
            [](Node* note) { return !NodeFacade(note).GetString("Rule").empty(); });
    }
    // Always the plural: the label reads as a heading over the run below it.
    SetLabel(ruleLabel_, std::to_string(rules) + " rules");
}

// The count comes from the caller's walk. With no edicts the time field is emptied, so that a time
// from an earlier refresh does not stay on show.
void PlxInspectorController::UpdateEdictLabel(long edicts) {
    platform::AssertMainThread();
    SetLabel(edictField_, Counted(edicts, "edict", "edicts", false));
    if (edicts == 0) {
        SetLabel(edictTimeField_, "");
        return;
    }
    SetLabel(edictTimeField_,
             EdictTimeText(HypertextFacade(GetHypertext()).LastEdictUpdate(), STime::Now()));
}

// Each unit serves until two of the next are reached: 90 seconds read as seconds, 300 as 5
// minutes, 7200 as 2 hours, and 48 hours or more as no recent updates. Minutes and hours therefore
// start at 2, and the plural fits.
std::string PlxInspectorController::EdictTimeText(STime const& last, STime const& now) {
    double const seconds = now.SecondsSince(last);
    double const minutes = seconds / 60.0;
    double const hours = minutes / 60.0;
    if (seconds < 120.0) return "updated " + number_text::FormatFixed(seconds, 0) + " seconds ago";
    if (minutes < 120.0) return "updated " + number_text::FormatFixed(minutes, 0) + " minutes ago";
    if (hours < 48.0) return "updated " + number_text::FormatFixed(hours, 0) + " hours ago";
    return "no recent updates";
}

// --- Run notifications ---

void PlxInspectorController::DidInstall() {
    InspectorPaneController::DidInstall();
    StopObserving();
    auto& center = platform::NotificationCenter::Default();
    std::weak_ptr<PlxInspectorController*> weak = self_;
    // The handlers touch nothing of the pane on the posting thread: they read the notification
    // and hand the rest to the main queue, where the pane may be gone.
    auto on = [weak](void (PlxInspectorController::*handler)(platform::Notification const&)) {
        return [weak, handler](platform::Notification const& notification) {
            // The notification is captured by value because the block runs later, when the
            // poster's own object may be gone. The weak pointer is locked inside the block and not
            // at posting time, since the pane can go in between.
            platform::DispatchQueue::Main()->Async([weak, handler, notification] {
                std::shared_ptr<PlxInspectorController*> alive = weak.lock();
                if (alive) ((*alive)->*handler)(notification);
            });
        };
    };
    agentObservation_ = platform::Observation(center, AgentManager::AgentNotification(),
                                              on(&PlxInspectorController::Agent));
    ruleObservation_ = platform::Observation(center, RuleManager::RuleNotification(),
                                             on(&PlxInspectorController::Rule));
    simplenoteObservation_ = platform::Observation(center, NoteSyncStatus::kNotification,
                                                   on(&PlxInspectorController::Simplenote));
}

void PlxInspectorController::DidUninstall() {
    InspectorPaneController::DidUninstall();
    StopObserving();
}

void PlxInspectorController::StopObserving() {
    agentObservation_.Reset();
    ruleObservation_.Reset();
    simplenoteObservation_.Reset();
}

// Both numbers are converted before the division, so 3 of 4 gives 0.75 where whole-number division
// would give 0.
double PlxInspectorController::RatioOf(platform::Notification const& notification) {
    int64_t const* number = notification.Get<int64_t>("number");
    int64_t const* max = notification.Get<int64_t>("max");
    if (!number || !max || *max == 0) return 0.0;
    return static_cast<float>(*number) / static_cast<float>(*max);
}

// False when the notification carries no document or the pane has none; otherwise two identity
// numbers are compared, and no pointer from the poster is followed.
bool PlxInspectorController::IsAbout(platform::Notification const& notification) const {
    uint64_t const* document = notification.Get<uint64_t>("hypertext");
    return document && GetHypertext() && *document == NoteSyncStatus::Identity(GetHypertext());
}

void PlxInspectorController::Agent(platform::Notification const& notification) {
    Progress(Run::kAgent, notification);
}

void PlxInspectorController::Rule(platform::Notification const& notification) {
    Progress(Run::kRule, notification);
}

void PlxInspectorController::Progress(Run run, platform::Notification const& notification) {
    platform::AssertMainThread();
    if (!IsAbout(notification)) return;
    std::string const* name = notification.Get<std::string>("name");
    RunProgress& progress = run == Run::kAgent ? *agentProgress_ : *ruleProgress_;
    // A notification without a name moves the bar and leaves the title; one with a name replaces
    // both.
    progress.Set(name ? *name : std::string(RunProgress::kKeepTitle), RatioOf(notification));
}

void PlxInspectorController::Simplenote(platform::Notification const& notification) {
    platform::AssertMainThread();
    if (!IsAbout(notification)) return;
    // The status is looked up anew and not taken from the notification, so a block that runs late
    // still shows the state at that time.
    simplenoteStatus_->Set(NoteSyncStatus::ForDocument(NoteSyncStatus::Identity(GetHypertext())));
}

}  // namespace plx
