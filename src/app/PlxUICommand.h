#pragma once

// The commands of a received document URL's query: "+"-separated terms, each a bare command name
// or key=value. The query is percent-decoded here, once (so "%2525" stands for "%25"), and
// split after decoding. The last "select", "inspect" and "view" values are kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plx {

class PlxUICommand {
public:
    // The query as it came in the URL, still encoded; none for a URL without one.
    explicit PlxUICommand(std::optional<std::string> const& encoded);

    bool HasCommand(std::string_view name) const;
    // Absent when there was no query or its escapes did not decode.
    std::optional<std::string> const& Query() const { return query_; }
    std::vector<std::string> const& Commands() const { return commands_; }
    std::string const& Selection() const { return selection_; }
    std::string const& Pane() const { return pane_; }
    std::string const& View() const { return view_; }

private:
    void Parse(std::string const& decoded);
    void ParseTerm(std::string_view term);

    std::optional<std::string> query_;
    std::vector<std::string> commands_;
    std::string selection_;
    std::string pane_;
    std::string view_;
};

}  // namespace plx
