#pragma once

// An export code written in an expression (a caret and the rest of the text): the code's value
// for the note as its export template would write it, trimmed. The export layer, above this one,
// parses and evaluates the code (installed at start-up by InstallCoreServices); without it an
// export code in an expression is empty.

#include <functional>
#include <memory>
#include <string>

#include "action/AAValue.h"

namespace plx {

class AATemplateValue : public AAValue {
public:
    // An export code parsed once; its value for a note is what the note's export template would
    // write there.
    class ExportCode {
    public:
        virtual ~ExportCode() = default;
        virtual std::string ValueFor(Node* note) const = 0;
    };
    // The code of the text; null when it is no code.
    using ExportCodeMaker = std::function<std::unique_ptr<ExportCode>(std::string const& text)>;
    // An empty function uninstalls. Install before expressions are compiled; not synchronised.
    static void InstallExportCodes(ExportCodeMaker maker);

    explicit AATemplateValue(ExpressionToken const& token);
    ~AATemplateValue() override;

    // The code's value without its outer quotation marks (inner backslashes stay).
    std::string Value(Node* note, MatchList& context) override;
    // The code's value trimmed, "false" read as empty, then quoted with inner quotes escaped.
    virtual std::string GetFor(Node* note);
    // Every double or single quotation mark preceded by a backslash.
    virtual std::string EscapeQuotes(std::string const& text) const;

    std::string const& Code() const { return code_; }

private:
    std::string code_;
    // The code parsed once, when the value is made; null when nothing parsed.
    std::unique_ptr<ExportCode> element_;
};

}  // namespace plx
