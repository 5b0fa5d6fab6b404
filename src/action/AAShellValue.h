#pragma once

// runCommand(command[, input[, directory]]) and the backquoted command: the command line run by
// the document's Shell (so only for a document the trust gate allows; a refusal is the gate's
// document error, naming the command), answering what it printed with line feeds turned into
// carriage returns. A backquoted command loses the closing backquote the user wrote.
//
// exportedString(path[, template]): the note the path names, written through the template note
// by the installed exporter (the export layer's HTML exporter, installed at start-up; tests may
// install their own); the empty text without either, or without an exporter.

#include <functional>
#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAShellValue : public AAUnaryOperator {
public:
    enum class Form { kFunction, kBackquoted };

    AAShellValue(std::unique_ptr<AAValue> command, Form form);
    // runCommand with an input; the directory follows the input on its chain.
    AAShellValue(std::unique_ptr<AAValue> command, std::unique_ptr<AAValue> input);
    ~AAShellValue() override;

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return 0; }

    // Carriage returns become line feeds; \t, \r and \n their characters, a backslash before
    // anything else that character; a backslash at the end stays.
    virtual std::string HandleSpecialCharacters(std::string const& text) const;
    // The input, the directory on its chain; null without.
    AAValue const* Input() const { return input_.get(); }

private:
    std::unique_ptr<AAValue> input_;
    Form form_ = Form::kFunction;
};

class AAExport : public AAUnaryOperator {
public:
    // The text of the note written through the template note.
    using Exporter = std::function<std::string(Node* note, Node* templateNote)>;
    // An empty function uninstalls. Install before documents run; not synchronised.
    static void InstallExporter(Exporter exporter);

    explicit AAExport(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return 0; }

    std::string const& Path() const { return path_; }
    std::string const& TemplatePath() const { return templatePath_; }

private:
    std::string path_;
    std::string templatePath_;
};

}  // namespace plx
