/*
 * Lists the builders for date, colour and format nodes, pairing a numeric code with a function
 * that makes the node. One and Two turn a class's constructor into a plain function whose address
 * can stand in the table.
 */
#include "action/AAColorFunctions.h"
#include "action/AADateFunctions.h"
#include "action/AADotFormat.h"
#include "action/AAFormat.h"
#include "action/NodeBuilders.h"

namespace plx::catalogue {
namespace {

// Ownership of the argument passes on to the constructor.
template <class Class>
std::unique_ptr<AAValue> One(std::unique_ptr<AAValue> argument) {
    return std::make_unique<Class>(std::move(argument));
}

template <class Class>
std::unique_ptr<AAValue> Two(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right) {
    return std::make_unique<Class>(std::move(left), std::move(right));
}

}  // namespace

std::vector<NodeBuilder> DateFormatBuilders() {
    // A class built from one value has its function in the second field. One built from two values
    // has null there and its function in the third, so a reader of the table must look at which
    // field is set.
    return {
        {95, &One<AADate>},
        {103, &One<AAYear>},
        {102, &One<AAMonth>},
        {97, &One<AADay>},
        {98, &One<AAHour>},
        {99, &One<AAMinute>},
        {100, &One<AASecond>},
        {101, &One<AAWeekday>},
        {104, &One<AATime>},
        {105, &One<AADays>},
        {107, &One<AAHours>},
        {106, &One<AAMinutes>},
        {109, &One<AASeconds>},
        {110, &One<AAMonths>},
        {108, &One<AAYears>},
        {48, &One<AAFormat>},
        {89, &One<AARed>},
        {91, &One<AAGreen>},
        {90, &One<AABlue>},
        {92, &One<AADotHue>},
        {93, &One<AADotSaturation>},
        {94, &One<AADotBrightness>},
        {42, &One<AARGB>},
        {43, &One<AABrightness>},
        {44, &One<AASaturation>},
        {45, &One<AAHue>},
        {114, nullptr, &Two<AADotFormat>},
        {112, nullptr, &Two<AAPrecision>},
    };
}

}  // namespace plx::catalogue
