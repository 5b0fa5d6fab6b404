#include "action/AAEncoders.h"
#include "action/AAListOperators.h"
#include "action/AALocale.h"
#include "action/AANumFun.h"
#include "action/AANumberFunctions.h"
#include "action/AASetFun.h"
#include "action/AASort.h"
#include "action/AASubstring.h"
#include "action/AATextFunctions.h"
#include "action/NodeBuilders.h"

namespace plx::catalogue {
namespace {

template <class Node>
std::unique_ptr<AAValue> One(std::unique_ptr<AAValue> argument) {
    return std::make_unique<Node>(std::move(argument));
}

template <class Node>
std::unique_ptr<AAValue> Two(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right) {
    return std::make_unique<Node>(std::move(left), std::move(right));
}

}  // namespace

std::vector<NodeBuilder> ListNumberBuilders() {
    return {
        // Text.
        {21, &One<AAURLEncode>},
        {22, &One<AAAttributeEncode>},
        {23, &One<AAJSONEncode>},
        {24, &One<AAEscapeHTML>},
        {25, &One<AALocale>},
        {26, &One<AAUTF8>},
        {27, &One<AAIDEncode>},
        {28, &One<AALastWord>},
        {29, &One<AAFirstWord>},
        {30, &One<AAUppercase>},
        {31, &One<AALowercase>},
        {32, &One<AACapitalize>},
        {33, &One<AASubstring>},
        {131, nullptr, &Two<AADotSubstring>},
        {85, &One<AAISBN10>},
        {86, &One<AAISBN13>},
        // Lists and sets.
        {68, &One<AACount>},
        {69, &One<AAMax>},
        {70, &One<AAMin>},
        {87, &One<AAReverse>},
        {115, nullptr, &Two<AADotMax>},
        {116, nullptr, &Two<AADotMin>},
        {117, nullptr, &Two<AADotCount>},
        {125, nullptr, &Two<AAAt>},
        {126, nullptr, &Two<AASort>},
        {127, nullptr, &Two<AASortCaseInsensitive>},
        {128, nullptr, &Two<AASortNumeric>},
        {129, nullptr, &Two<AAUnique>},
        {146, nullptr, &Two<AAIntersect>},
        // Numbers and measures.
        {66, &One<AABetween>},
        {67, &One<AAPower>},
        {71, &One<AALog>},
        {72, &One<AASqrt>},
        {73, &One<AAAbs>},
        {74, &One<AASin>},
        {75, &One<AACos>},
        {76, &One<AATan>},
        {77, &One<AAArcTan>},
        {78, &One<AARadians>},
        {79, &One<AADegrees>},
        {80, &One<AAExp>},
        {81, &One<AARound>},
        {82, &One<AAFloor>},
        {83, &One<AACeil>},
        {84, &One<AARand>},
        {147, &One<AADistance>},
        {150, &One<AAInterval>},
    };
}

}  // namespace plx::catalogue
