/*
 * Builds the nodes for indirect evaluation, outside effects, links, shell commands and export.
 * LinkEvalBuilders pairs each code with functions that take over the parsed operands and pass them
 * to the node's constructor; two codes, 34 and 20, also have a form for two operands.
 */
#include <memory>

#include "action/AAIndirect.h"
#include "action/AALinkFunctions.h"
#include "action/AAShellValue.h"
#include "action/NodeBuilders.h"

namespace plx::catalogue {
namespace {

using Owned = std::unique_ptr<AAValue>;

template <class Class>
Owned LinkOne(Owned arguments) {
    return std::make_unique<Class>(std::move(arguments));
}

Owned Backquoted(Owned command) {
    return std::make_unique<AAShellValue>(std::move(command), AAShellValue::Form::kBackquoted);
}

Owned RunCommand(Owned command, Owned input) {
    // An empty input selects the function form without input, so the three-way choice for code 20
    // is backquoted, function alone, or function with input.
    if (!input)
        return std::make_unique<AAShellValue>(std::move(command), AAShellValue::Form::kFunction);
    return std::make_unique<AAShellValue>(std::move(command), std::move(input));
}

Owned SpeakDot(Owned receiver, Owned voice) {
    return std::make_unique<AASpeak>(std::move(receiver), std::move(voice));
}

}  // namespace

std::vector<NodeBuilder> LinkEvalBuilders() {
    return {
        {36, &LinkOne<AAEval>},           {37, &LinkOne<AAAction>},
        {61, &LinkOne<AAMacro>},          {34, &LinkOne<AASpeak>, &SpeakDot},
        {35, &LinkOne<AAPlay>},           {148, &LinkOne<AANotify>},
        {149, &LinkOne<AATwitter>},       {52, &LinkOne<AALinkedTo>},
        {53, &LinkOne<AALinkedFrom>},     {54, &LinkOne<AALinkTo>},
        {55, &LinkOne<AALinkToOriginal>}, {56, &LinkOne<AAUnlinkTo>},
        {57, &LinkOne<AALinkFrom>},       {58, &LinkOne<AALinkFromOriginal>},
        {59, &LinkOne<AAUnlinkFrom>},     {20, &Backquoted, &RunCommand},
        {18, &LinkOne<AAExport>},
    };
}

}  // namespace plx::catalogue
