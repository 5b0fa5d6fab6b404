#pragma once

// The functions that take one text and give back another: case changes, first and last word,
// the pass-through utf8, and the two book-number forms. A missing argument gives the empty text.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class Transformer;

// The base of the one-argument functions that give text.
class AATextFunction : public AAUnaryOperator {
public:
    // code: the node code whose catalogue row gives the parser's priority.
    AATextFunction(std::string name, int code, std::unique_ptr<AAValue> argument);
    int ResultType(Node* note, MatchList& context) const override;

protected:
    // The argument's value through the transformer; an empty value comes back as it is.
    std::string Transformed(Node* note, MatchList& context, Transformer const& transformer);
    // The argument's value; the empty text without an argument.
    std::string ArgumentText(Node* note, MatchList& context);
};

// Unicode case mapping in the user's locale.
class AAUppercase : public AATextFunction {
public:
    explicit AAUppercase(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

class AALowercase : public AATextFunction {
public:
    explicit AALowercase(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// Each word's first letter raised when it is an ASCII letter (other first characters stay as
// they are); words joined by single spaces.
class AACapitalize : public AATextFunction {
public:
    explicit AACapitalize(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

class AAFirstWord : public AATextFunction {
public:
    explicit AAFirstWord(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

class AALastWord : public AATextFunction {
public:
    explicit AALastWord(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// The argument unchanged: all text is UTF-8 already.
class AAUTF8 : public AATextFunction {
public:
    explicit AAUTF8(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// The ten- and thirteen-digit forms of a book number; the empty text for no valid number.
class AAISBN10 : public AATextFunction {
public:
    explicit AAISBN10(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

class AAISBN13 : public AATextFunction {
public:
    explicit AAISBN13(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
