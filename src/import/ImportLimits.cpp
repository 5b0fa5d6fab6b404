/*
 * Turns a reached import bound into an error that is tied to the target note and added through it;
 * without a target nothing is reported.
 */
#include "import/ImportLimits.h"

#include <memory>
#include <string>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "model/NestingLimit.h"
#include "model/Node.h"

namespace plx {

void ImportLimits::ReportNesting(NestingLimit const& nesting, Node* target) {
    // A walk that stayed within the limit adds nothing, so callers need not test first.
    if (!nesting.Reached() || !target) return;
    std::shared_ptr<PlxError> error =
        PlxError::ImportFlattened(std::to_string(NestingLimit::kDeepest));
    error->SetNode(target);
    HypertextError(target).Add(error);
}

void ImportLimits::ReportFolderCut(Node* target, int64_t entries) {
    if (!target) return;
    std::shared_ptr<PlxError> error = PlxError::ImportCut(std::to_string(entries));
    error->SetNode(target);
    HypertextError(target).Add(error);
}

}  // namespace plx
