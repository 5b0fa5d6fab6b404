/*
 * Builds the nodes of the text, list, set, number and measure functions. Two templates do all the
 * construction, one for a single operand and one for a pair, and the table binds an instance of
 * one of them to each code.
 */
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

// Every instance has the same signature whatever its Node, so a code paired with the wrong class
// still compiles; check the number against the class when adding a row.
template <class Node>
std::unique_ptr<AAValue> ListOne(std::unique_ptr<AAValue> argument) {
    return std::make_unique<Node>(std::move(argument));
}

// Both operands are moved into the node, which leaves the caller's pointers empty.
template <class Node>
std::unique_ptr<AAValue> ListTwo(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right) {
    return std::make_unique<Node>(std::move(left), std::move(right));
}

}  // namespace

std::vector<NodeBuilder> ListNumberBuilders() {
    // Fields fill in declaration order, so a two-operand row needs the explicit nullptr to skip
    // the first builder: 69 sets only the one-operand builder for AAMax, while 115 sets only the
    // two-operand builder for AADotMax.
    return {
        // Text.
        {21, &ListOne<AAURLEncode>},
        {22, &ListOne<AAAttributeEncode>},
        {23, &ListOne<AAJSONEncode>},
        {24, &ListOne<AAEscapeHTML>},
        {25, &ListOne<AALocale>},
        {26, &ListOne<AAUTF8>},
        {27, &ListOne<AAIDEncode>},
        {28, &ListOne<AALastWord>},
        {29, &ListOne<AAFirstWord>},
        {30, &ListOne<AAUppercase>},
        {31, &ListOne<AALowercase>},
        {32, &ListOne<AACapitalize>},
        {33, &ListOne<AASubstring>},
        {131, nullptr, &ListTwo<AADotSubstring>},
        {85, &ListOne<AAISBN10>},
        {86, &ListOne<AAISBN13>},
        // Lists and sets.
        {68, &ListOne<AACount>},
        {69, &ListOne<AAMax>},
        {70, &ListOne<AAMin>},
        {87, &ListOne<AAReverse>},
        {115, nullptr, &ListTwo<AADotMax>},
        {116, nullptr, &ListTwo<AADotMin>},
        {117, nullptr, &ListTwo<AADotCount>},
        {125, nullptr, &ListTwo<AAAt>},
        {126, nullptr, &ListTwo<AASort>},
        {127, nullptr, &ListTwo<AASortCaseInsensitive>},
        {128, nullptr, &ListTwo<AASortNumeric>},
        {129, nullptr, &ListTwo<AAUnique>},
        {146, nullptr, &ListTwo<AAIntersect>},
        // Numbers and measures.
        {66, &ListOne<AABetween>},
        {67, &ListOne<AAPower>},
        {71, &ListOne<AALog>},
        {72, &ListOne<AASqrt>},
        {73, &ListOne<AAAbs>},
        {74, &ListOne<AASin>},
        {75, &ListOne<AACos>},
        {76, &ListOne<AATan>},
        {77, &ListOne<AAArcTan>},
        {78, &ListOne<AARadians>},
        {79, &ListOne<AADegrees>},
        {80, &ListOne<AAExp>},
        {81, &ListOne<AARound>},
        {82, &ListOne<AAFloor>},
        {83, &ListOne<AACeil>},
        {84, &ListOne<AARand>},
        {147, &ListOne<AADistance>},
        {150, &ListOne<AAInterval>},
    };
}

}  // namespace plx::catalogue
