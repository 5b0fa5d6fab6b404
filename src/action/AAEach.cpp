/*
 * Runs the body once per item of a list that is evaluated and split before the loop, so the body
 * cannot change which items are visited.
 */
#include "action/AAEach.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/LoopBudget.h"
#include "action/MatchList.h"
#include "foundation/ArgList.h"

namespace plx {

AAEach::AAEach(std::unique_ptr<AAValue> list, std::string variable, std::unique_ptr<Action> body)
    : list_(std::move(list)), variable_(std::move(variable)), body_(std::move(body)) {}

AAEach::~AAEach() = default;

void AAEach::Apply(Node* note, MatchList& context) {
    if (!list_) return;
    ArgList const items(list_->Value(note, context));
    // The copy must be taken before the first Bind, or the loop variable would survive the
    // restore.
    MatchList saved = context;
    LoopBudget budget;
    for (std::string const& item : items) {
        if (!budget.Step()) break;
        context.Bind(variable_, item, AAValue::kNoType);
        if (body_) body_->Apply(note, context);
    }
    // Only names known before the loop are copied back: a total raised from 0 to 3 stays 3, while
    // names first bound inside disappear. This also runs when the budget ends the loop early.
    for (std::string const& name : saved.Variables()) saved.Set(name, context.Lookup(name));
    context = saved;
}

}  // namespace plx
