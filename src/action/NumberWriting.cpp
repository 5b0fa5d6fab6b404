/*
 * Sends both kinds of number through one formatter, so their texts differ only in precision.
 */
#include "action/NumberWriting.h"

#include "platform/core/NumberText.h"

namespace plx {

std::string OperatorNumberText(double value) { return number_text::FormatGeneral(value, 16); }

std::string FunctionNumberText(double value) { return number_text::FormatGeneral(value, 6); }

}  // namespace plx
