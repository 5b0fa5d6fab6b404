/*
 * Runs text as a program and carries effects outside the document. AAEval::Value chooses the
 * target note, evaluates the argument into program text and hands it to the virtual Run, which
 * evaluates an expression in AAEval and performs an action in AAAction; AAMacro expands a document
 * macro instead. These share one depth count per thread, held by StIndirect. The remaining classes
 * evaluate their arguments first and then ask OutsideEffects for a service, which may be absent.
 */
#include "action/AAIndirect.h"

#include "action/Action.h"
#include "action/ActionCatalogue.h"
#include "action/HypertextError.h"
#include "action/MatchList.h"
#include "action/NodeCode.h"
#include "action/OutsideEffects.h"
#include "document/Macro.h"
#include "document/MacroList.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "foundation/STime.h"
#include "model/DocumentTrust.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Log.h"

namespace plx {

namespace {

// How deep eval, action and do run inside one another on this thread.
thread_local int indirectDepth = 0;

// Holds one level of nesting for its lifetime, so early returns and exceptions give the level back
// too. Copying is barred because a copy would lower the count on destruction without having raised
// it.
class StIndirect {
public:
    StIndirect() { ++indirectDepth; }
    ~StIndirect() { --indirectDepth; }
    StIndirect(StIndirect const&) = delete;
    StIndirect& operator=(StIndirect const&) = delete;
    // The object has already counted itself: with a limit of 32, the 32nd level still runs and the
    // 33rd is refused.
    bool TooDeep() const { return indirectDepth > AAEval::kMaxNesting; }
};

std::string ValueOf(AAValue* node, Node* note, MatchList& context) {
    return node ? node->Value(note, context) : std::string();
}

}  // namespace

// --- eval and action ---

AAEval::AAEval(std::unique_ptr<AAValue> arguments) : AAEval("eval", std::move(arguments), 36) {}

AAEval::AAEval(std::string name, std::unique_ptr<AAValue> arguments, int code)
    : AAUnaryOperator(std::move(name), std::move(arguments), catalogue::PriorityOf(code)) {}

std::string AAEval::Value(Node* note, MatchList& context) {
    AAValue* text = GetArgument();
    if (!text) return kFalse;
    // Taken before the arguments are evaluated, so an eval inside the path or the text counts as
    // nested as well.
    StIndirect nesting;
    if (nesting.TooDeep()) return kFalse;
    Node* target = note;
    // With two arguments the first is the path and the second the text. An empty path keeps the
    // note itself as target, while a path that finds no note ends the call before the text is
    // evaluated.
    if (AAValue* second = Argument(1)) {
        path_ = text->Value(note, context);
        if (!path_.empty()) {
            target = HTPath::Get(note, path_, context);
            if (!target) return kFalse;
        }
        text = second;
    }
    // Two evaluations happen here: the argument first yields program text for the target, then Run
    // executes that text. An argument whose value is the text 1+2 reaches Run as 1+2 and is parsed
    // there.
    return Run(target, text->Value(target, context), context);
}

// The tree lives just for this call and is parsed anew each time, since the text can differ
// between evaluations.
std::string AAEval::Run(Node* target, std::string const& text, MatchList& context) {
    std::unique_ptr<AAValue> tree = Action::ParseExpression(text, false);
    return tree ? tree->Value(target, context) : std::string();
}

AAAction::AAAction(std::unique_ptr<AAValue> arguments) : AAEval("eval", std::move(arguments), 37) {}

// The answer is the same whatever the action did; its results show in the target and the context.
std::string AAAction::Run(Node* target, std::string const& text, MatchList& context) {
    Action::Do(target, context, text);
    return kFalse;
}

// --- do ---

AAMacro::AAMacro(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("macro", std::move(arguments), catalogue::PriorityOf(node::kMacro)) {}

std::string AAMacro::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    StIndirect nesting;
    if (nesting.TooDeep()) return kFalse;
    ArgList arguments;
    // The name goes in first, at position 0, which makes the next argument $1. For do("m", "x"),
    // the list holds m and then x.
    for (AAValue* item = GetArgument(); item; item = item->GetNextArgument())
        arguments.Add(item->Value(note, context));
    std::string const name = GetArgument()->Value(note, context);
    Hypertext* document = note ? note->GetHypertext() : nullptr;
    MacroList* macros = document ? document->GetMacros() : nullptr;
    if (!macros) return kFalse;
    return Macro(macros->Get(name)).Do(arguments);
}

// --- speak and play ---

AASpeak::AASpeak(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("speak", std::move(arguments), catalogue::PriorityOf(node::kSpeak)) {}

AASpeak::AASpeak(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> voice)
    : AAUnaryOperator("speak", std::move(receiver), catalogue::PriorityOf(node::kSpeak)),
      ownVoice_(std::move(voice)) {}

AASpeak::~AASpeak() = default;

AAValue* AASpeak::Voice() const { return ownVoice_ ? ownVoice_.get() : Argument(1); }

// Gives back the text whether or not it was spoken, so the call can stand inside a larger
// expression. The voice is evaluated even when the text turns out empty, and a refused voice means
// nothing is spoken.
std::string AASpeak::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    std::string const text = GetArgument()->Value(note, context);
    std::string const voice = ValueOf(Voice(), note, context);
    if (text.empty()) return text;
    if (!OutsideEffects::IsPlainName(voice)) {
        platform::Log::Write(platform::Log::Level::Warning, "speak: voice refused: " + voice);
        return text;
    }
    if (auto speech = OutsideEffects::GetSpeech()) speech->Speak(text, voice);
    return text;
}

AAPlay::AAPlay(std::unique_ptr<AAValue> name)
    : AAUnaryOperator("play", std::move(name), catalogue::PriorityOf(node::kPlay)) {}

std::string AAPlay::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    // Quotes come off before the checks, so the bare name is what is tested, played and returned.
    std::string const name = Parser::TrimQuotes(GetArgument()->Value(note, context));
    if (name.empty()) return name;
    if (!OutsideEffects::IsPlainName(name)) {
        platform::Log::Write(platform::Log::Level::Warning, "play: sound refused: " + name);
        return name;
    }
    if (auto sounds = OutsideEffects::GetSounds()) sounds->Play(name);
    return name;
}

// --- notify and twitter ---

AANotify::AANotify(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("notify", std::move(arguments), catalogue::PriorityOf(node::kNotify)) {}

std::string AANotify::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    std::string const title = GetArgument()->Value(note, context);
    std::string const text = ValueOf(Argument(1), note, context);
    std::optional<STime> when;
    if (AAValue* date = Argument(2)) {
        STime const moment = STime::For(date->Value(note, context));
        // A moment already past leaves when empty, and the notification is still delivered,
        // without a time. A date equal to now gives a difference of 0 and is kept.
        if (moment - STime::Now() >= 0) when = moment;
    }
    if (auto notifications = OutsideEffects::GetNotifications())
        notifications->Deliver(title, text, when);
    return kFalse;
}

AATwitter::AATwitter(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("twitter", std::move(arguments), catalogue::PriorityOf(node::kTwitter)) {}

std::string AATwitter::Value(Node* note, MatchList& context) {
    AAValue* account = GetArgument();
    AAValue* status = Argument(1);
    if (!account || !status) return kFalse;
    // Both texts are evaluated before the trust gate is asked, so effects of the arguments happen
    // even if posting is refused.
    std::string const accountText = account->Value(note, context);
    std::string const statusText = status->Value(note, context);
    Hypertext* document = note ? note->GetHypertext() : nullptr;
    {
        // A refusal is reported by the gate, as an error of this note.
        DocumentTrust::StRequest request(note, HypertextError::kPostingStatus);
        // Must be asked while request is in scope; the closing brace ends the request before any
        // posting starts.
        if (!DocumentTrust::Allows(document)) return kFalse;
    }
    // Holding a shared pointer keeps the client alive until Post returns.
    std::shared_ptr<OutsideEffects::StatusPosting> posting = OutsideEffects::GetStatusPosting();
    if (!posting) {
        std::shared_ptr<PlxError> error = PlxError::NotAllowed(HypertextError::kPostingStatus);
        error->SetNode(note);
        HypertextError(document).Add(error);
        return kFalse;
    }
    return posting->Post(accountText, statusText);
}

}  // namespace plx
