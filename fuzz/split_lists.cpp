// Feeds arbitrary bytes to the separator-split lists: the first byte picks the separator, the rest
// is the text. The joined forms must split again without trouble.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/ActionList.h"
#include "foundation/ArgList.h"
#include "foundation/JsonParser.h"
#include "foundation/SetList.h"
#include "foundation/UnicodeString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char kSeparators[] = {';', ',', '|', ':', ' ', '\t'};
    char separator = kSeparators[data[0] % sizeof kSeparators];
    bool allowEmpty = (data[0] & 0x80) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    plx::ArgList args(text, separator, allowEmpty);
    plx::ArgList again(args.ToString(std::string(1, separator)), separator, allowEmpty);
    plx::ActionList actions(text, separator, allowEmpty);
    actions.Toggle(text);

    plx::SetList set(text, separator);
    set.Toggle(text, separator);
    set.Add(text, separator);
    plx::SetList reread(set.ToString(std::string(1, separator)), separator);
    (void)set.Intersection(reread);

    // What ToJson writes is read back as an array of the same size.
    std::istringstream json(set.ToJson());
    plx::JsonToken array = plx::JsonParser(json).Parse();
    if (!array.IsArray() || array.Length() != set.size()) __builtin_trap();
    for (int i = 0; i < set.size(); ++i)
        if (array[i].Value() != plx::UnicodeString(set.GetList()[size_t(i)]).UTF8())
            __builtin_trap();
    return 0;
}
