/*
 * Splits one plot description into a name and its argument text, gathering bytes up to an opening
 * parenthesis and handing the group that starts there to a ParenParser on the same stream.
 */
#include "mapdraw/PlxPlotParser.h"

#include "foundation/ParenParser.h"

namespace plx {

PlxPlotParser::PlxPlotParser(std::istream& stream) : Parser(stream) {}

std::string PlxPlotParser::Token() {
    name_.clear();
    args_.clear();
    char c = 0;
    while (NextCharIsSpace()) ReadRaw(&c);
    if (NextCharIs('(')) {
        ParenParser group(stream_);
        std::string const inner = group.Token();
        if (!group.OK()) Error(group.GetError());
        name_ = "(" + inner + ")";
        return name_;
    }
    std::string collected;
    while (ReadRaw(&c)) {
        if (c == '\\') {
            char escaped = 0;
            if (ReadRaw(&escaped)) collected += escaped;
            continue;
        }
        if (c == '(') {
            name_ = Trim(collected);
            // The parenthesis has been consumed by now, so it goes back for ParenParser to meet
            // the group at its opening mark.
            stream_.unget();
            ParenParser group(stream_);
            args_ = group.Token();
            if (!group.OK()) Error(group.GetError());
            return name_;
        }
        collected += c;
    }
    name_ = Trim(collected);
    return name_;
}

}  // namespace plx
