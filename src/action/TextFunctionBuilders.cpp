/*
 * Supplies the table that ties operator numbers to functions building the text operators' nodes.
 * The small templates adapt the node classes to three common signatures: receiver alone, receiver
 * with argument, and both with a case flag. Operands are moved along, so the new node's
 * constructor receives their ownership.
 */
#include <memory>

#include "action/AADotBeginsWith.h"
#include "action/AADotContains.h"
#include "action/AADotCountOccurrencesOf.h"
#include "action/AADotEndsWith.h"
#include "action/AADotFind.h"
#include "action/AAEmpty.h"
#include "action/AAParagraphs.h"
#include "action/AAReplace.h"
#include "action/AASize.h"
#include "action/AASplit.h"
#include "action/AAToNumber.h"
#include "action/AATr.h"
#include "action/AAWords.h"
#include "action/NodeBuilders.h"

namespace plx::catalogue {
namespace {

using Owned = std::unique_ptr<AAValue>;

// Class appears only in the body and cannot be deduced, so the table names it, as in
// TextOne<AASize>.
template <class Class>
Owned TextOne(Owned receiver) {
    return std::make_unique<Class>(std::move(receiver));
}

template <class Class>
Owned TextTwo(Owned receiver, Owned argument) {
    return std::make_unique<Class>(std::move(receiver), std::move(argument));
}

// The searching operators share the case flag's family; only contains reads the flag.
template <class Class>
Owned TextIgnoringCase(Owned receiver, Owned argument, bool) {
    // The flag is accepted to fit the signature and dropped here.
    return std::make_unique<Class>(std::move(receiver), std::move(argument));
}

Owned TextContains(Owned receiver, Owned argument, bool caseSensitive) {
    return std::make_unique<AADotContains>(std::move(receiver), std::move(argument), caseSensitive);
}

}  // namespace

std::vector<NodeBuilder> TextFunctionBuilders() {
    // A builder's place in its row must match its operands: right after the number for one, after
    // one nullptr for two, after two for the flagged form. The rows are not in number order.
    return {
        {111, nullptr, nullptr, &TextContains},
        {118, nullptr, nullptr, &TextIgnoringCase<AADotBeginsWith>},
        {119, nullptr, nullptr, &TextIgnoringCase<AADotEndsWith>},
        {120, nullptr, nullptr, &TextIgnoringCase<AADotCountOccurrencesOf>},
        {121, nullptr, nullptr, &TextIgnoringCase<AADotFind>},
        {122, nullptr, &TextTwo<AASplit>},
        {123, nullptr, &TextTwo<AAParagraphs>},
        {124, nullptr, &TextTwo<AAWords>},
        {130, nullptr, &TextTwo<AAReplace>},
        {113, nullptr, &TextTwo<AATr>},
        {88, &TextOne<AASize>},
        {46, &TextOne<AAEmpty>},
        {47, &TextOne<AAToNumber>},
    };
}

}  // namespace plx::catalogue
