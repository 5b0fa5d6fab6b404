#pragma once

// The document statistics pane, the inspector's first: how many notes, aliases, agents,
// adornments, prototypes, templates, links, attributes and words the document holds
// ("plenthorn info"), and how many agents, rules and edicts it has, how far the current agent
// and rule runs have got and when the edicts last ran ("agents and rules"), with the state of
// note sync. It edits nothing, and keeps no figures between refreshes.
//
// Threads: refreshes on the main thread. While installed the pane hears the agent, rule and
// note-sync notifications on whatever thread posts them; a handler reads the notification there
// and hands the rest to the main queue, holding the pane weakly, so a block that arrives after
// the pane was uninstalled or went does nothing. A notification for another document is ignored.

#include <QLabel>

#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"
#include "inspectors/RunProgress.h"
#include "platform/core/NotificationCenter.h"

namespace plx {

class PlxNetworkStatusView;
class STime;

class PlxInspectorController : public InspectorPaneController {
public:
    enum class Tab { kInfo, kAgentsAndRules };

    // The run strips are made with runProgress (empty: plain bars).
    explicit PlxInspectorController(RunProgress::Maker const& runProgress = {});
    ~PlxInspectorController() override;

    // It describes the document, whose name the inspector's label then shows.
    bool HasNameLabel() const override { return false; }
    void Update() override;
    void DidInstall() override;
    void DidUninstall() override;
    // Any change the figures count: notes made, deleted or changed, texts, links, declarations.
    bool IsLayoutNeededFor(Node const* note, ChangeFacet facets) override;

    void UpdateAgentLabel();
    void UpdateRuleLabel();
    void UpdateEdictLabel(long edicts);
    // The text of the edict time field for a run at `last`, seen at `now`.
    static std::string EdictTimeText(STime const& last, STime const& now);
    // "number" over "max", in single precision; 0 without either or with "max" 0.
    static double RatioOf(platform::Notification const& notification);

    // The observers, on the posting thread.
    void Agent(platform::Notification const& notification);
    void Rule(platform::Notification const& notification);
    void Simplenote(platform::Notification const& notification);

    QLabel* TotalField() const { return totalField_; }
    QLabel* NoteField() const { return noteField_; }
    QLabel* AliasField() const { return aliasField_; }
    QLabel* AgentField() const { return agentField_; }
    QLabel* AdornmentCountField() const { return adornmentCountField_; }
    QLabel* PrototypeField() const { return prototypeField_; }
    QLabel* TemplateField() const { return templateField_; }
    QLabel* LinkField() const { return linkField_; }
    QLabel* AttributeField() const { return attributeField_; }
    QLabel* WordCountField() const { return wordCountField_; }
    QLabel* EdictField() const { return edictField_; }
    QLabel* EdictTimeField() const { return edictTimeField_; }
    QLabel* AgentLabel() const { return agentLabel_; }
    QLabel* RuleLabel() const { return ruleLabel_; }
    RunProgress& AgentProgress() const { return *agentProgress_; }
    RunProgress& RuleProgress() const { return *ruleProgress_; }
    PlxNetworkStatusView* SimplenoteStatus() const { return simplenoteStatus_; }

private:
    enum class Run { kAgent, kRule };
    // The notification names the pane's document.
    bool IsAbout(platform::Notification const& notification) const;
    void Progress(Run run, platform::Notification const& notification);
    void StopObserving();

    QLabel* totalField_ = nullptr;
    QLabel* noteField_ = nullptr;
    QLabel* aliasField_ = nullptr;
    QLabel* agentField_ = nullptr;
    QLabel* adornmentCountField_ = nullptr;
    QLabel* prototypeField_ = nullptr;
    QLabel* templateField_ = nullptr;
    QLabel* linkField_ = nullptr;
    QLabel* attributeField_ = nullptr;
    QLabel* wordCountField_ = nullptr;
    QLabel* edictField_ = nullptr;
    QLabel* edictTimeField_ = nullptr;
    QLabel* agentLabel_ = nullptr;
    QLabel* ruleLabel_ = nullptr;
    std::unique_ptr<RunProgress> agentProgress_;
    std::unique_ptr<RunProgress> ruleProgress_;
    PlxNetworkStatusView* simplenoteStatus_ = nullptr;
    platform::Observation agentObservation_;
    platform::Observation ruleObservation_;
    platform::Observation simplenoteObservation_;
    // What the handlers' blocks hold weakly: gone with the pane.
    std::shared_ptr<PlxInspectorController*> self_;
};

}  // namespace plx
