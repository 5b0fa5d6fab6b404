/*
 * Evaluates two expression nodes that hand work to something outside the expression: one runs a
 * command line and answers its output, the other has a note written out by an installed function.
 * Both compute their operands first and answer kFalse when a required one is absent. Command
 * output is gathered whole in a stream before its line ends are changed. The exporter is a single
 * slot shared by the export nodes, so it has to be filled before one of them is evaluated.
 */
#include "action/AAShellValue.h"

#include <algorithm>
#include <sstream>

#include "action/ActionCatalogue.h"
#include "action/MatchList.h"
#include "action/NodeCode.h"
#include "action/Shell.h"
#include "foundation/Parser.h"
#include "model/DocumentTrust.h"
#include "model/HTPath.h"
#include "model/Node.h"

namespace plx {

namespace {

// Being local to the function, the slot is created on first use, so installing works even during
// static initialisation.
AAExport::Exporter& InstalledExporter() {
    static AAExport::Exporter* exporter = new AAExport::Exporter;  // never destroyed (at exit)
    return *exporter;
}

}  // namespace

AAShellValue::AAShellValue(std::unique_ptr<AAValue> command, Form form)
    : AAUnaryOperator("shell", std::move(command), catalogue::PriorityOf(node::kShellValue)),
      form_(form) {}

AAShellValue::AAShellValue(std::unique_ptr<AAValue> command, std::unique_ptr<AAValue> input)
    : AAUnaryOperator("shell", std::move(command), catalogue::PriorityOf(node::kShellValue)),
      input_(std::move(input)) {}

AAShellValue::~AAShellValue() = default;

std::string AAShellValue::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    std::string command = GetArgument()->Value(note, context);
    // Only one backquote is dropped; a command that was nothing but the backquote is then empty
    // and answers kFalse below.
    if (form_ == Form::kBackquoted && !command.empty() && command.back() == '`') command.pop_back();
    if (command.empty()) return kFalse;
    std::string directory = "~";
    if (input_ && input_->GetNextArgument())
        directory = input_->GetNextArgument()->Value(note, context);
    Shell shell(note ? note->GetHypertext() : nullptr);
    std::ostringstream out;
    {
        // The inner braces end the request as soon as the run is over, before the output is
        // converted.
        DocumentTrust::StRequest request(note, command);
        if (input_)
            shell.Run(command, HandleSpecialCharacters(input_->Value(note, context)), directory,
                      out);
        else
            shell.Run(command, out);
    }
    std::string result = out.str();
    std::replace(result.begin(), result.end(), '\n', '\r');
    return result;
}

std::string AAShellValue::HandleSpecialCharacters(std::string const& text) const {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\r') {
            result += '\n';
        } else if (c == '\\' && i + 1 < text.size()) {
            // Stepping past the escaped character keeps it from being read again: two backslashes
            // and an n give one backslash and a plain n.
            char const next = text[++i];
            result += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        } else {
            result += c;
        }
    }
    return result;
}

// --- exportedString ---

void AAExport::InstallExporter(Exporter exporter) { InstalledExporter() = std::move(exporter); }

AAExport::AAExport(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("export", std::move(arguments), catalogue::PriorityOf(node::kExport)) {}

std::string AAExport::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    path_ = GetArgument()->Value(note, context);
    if (AAValue* second = Argument(1)) templatePath_ = second->Value(note, context);
    Node* exported = HTExportPath(path_).Get(note, context);
    if (!exported) return kFalse;
    Node* templateNote = HTPath::Get(note, templatePath_, context);
    if (!templateNote) return kFalse;
    Exporter const& exporter = InstalledExporter();
    // Calling an empty std::function would throw, so a missing exporter is caught here.
    if (!exporter) return kFalse;
    return Parser::Trim(exporter(exported, templateNote));
}

}  // namespace plx
