#include <memory>

#include "action/AAIndirect.h"
#include "action/AALinkFunctions.h"
#include "action/AAShellValue.h"
#include "action/NodeBuilders.h"

namespace plx::catalogue {
namespace {

using Owned = std::unique_ptr<AAValue>;

template <class Class>
Owned One(Owned arguments) {
    return std::make_unique<Class>(std::move(arguments));
}

Owned Backquoted(Owned command) {
    return std::make_unique<AAShellValue>(std::move(command), AAShellValue::Form::kBackquoted);
}

Owned RunCommand(Owned command, Owned input) {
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
        {36, &One<AAEval>},           {37, &One<AAAction>},
        {61, &One<AAMacro>},          {34, &One<AASpeak>, &SpeakDot},
        {35, &One<AAPlay>},           {148, &One<AANotify>},
        {149, &One<AATwitter>},       {52, &One<AALinkedTo>},
        {53, &One<AALinkedFrom>},     {54, &One<AALinkTo>},
        {55, &One<AALinkToOriginal>}, {56, &One<AAUnlinkTo>},
        {57, &One<AALinkFrom>},       {58, &One<AALinkFromOriginal>},
        {59, &One<AAUnlinkFrom>},     {20, &Backquoted, &RunCommand},
        {18, &One<AAExport>},
    };
}

}  // namespace plx::catalogue
