#pragma once

// Functions that run text as a program, and those that act outside the document.
//
// eval(text) / eval(path, text): the text, evaluated for the target note (the note the path
// names, the note itself without a path), parsed as an expression and evaluated for the target.
// action(...) runs the text as an action on the target and answers the empty text. do(name, ...)
// expands the document's macro of that name, $1 the first argument after the name.
//
// Texts come from documents: eval, action and do running inside one another more than
// kMaxNesting deep answer the empty text, so a text that evaluates itself ends; a text that does
// not parse evaluates to the empty text.
//
// speak, play, notify and twitter go through the installed outside services
// (action/OutsideEffects.h); twitter asks the document's trust gate first, and a status with no
// client to post it is a document error.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class MatchList;

class AAEval : public AAUnaryOperator {
public:
    static constexpr int kMaxNesting = 32;

    explicit AAEval(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return kNoType; }
    std::string const& Path() const { return path_; }

protected:
    AAEval(std::string name, std::unique_ptr<AAValue> arguments, int code);
    // Runs the text for the target.
    virtual std::string Run(Node* target, std::string const& text, MatchList& context);

private:
    std::string path_;
};

class AAAction : public AAEval {
public:
    explicit AAAction(std::unique_ptr<AAValue> arguments);

protected:
    std::string Run(Node* target, std::string const& text, MatchList& context) override;
};

class AAMacro : public AAUnaryOperator {
public:
    explicit AAMacro(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return kNoType; }
};

class AASpeak : public AAUnaryOperator {
public:
    // The function form: text, then the voice on the chain.
    explicit AASpeak(std::unique_ptr<AAValue> arguments);
    // The dot form: the receiver's text, in the voice given after the dot.
    AASpeak(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> voice);
    ~AASpeak() override;

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return 0; }
    // The dot form's voice; null for the function form.
    AAValue const* OwnVoice() const { return ownVoice_.get(); }

private:
    AAValue* Voice() const;
    // The dot form's voice, which is on no argument chain.
    std::unique_ptr<AAValue> ownVoice_;
};

class AAPlay : public AAUnaryOperator {
public:
    explicit AAPlay(std::unique_ptr<AAValue> name);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return 0; }
};

class AANotify : public AAUnaryOperator {
public:
    explicit AANotify(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return kNoType; }
};

class AATwitter : public AAUnaryOperator {
public:
    explicit AATwitter(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return kNoType; }
};

}  // namespace plx
