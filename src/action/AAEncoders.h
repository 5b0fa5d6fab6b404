#pragma once

// The functions that make a text safe inside another format: an identifier, a URL, a quoted XML
// attribute, a JSON string literal (without its quotes), HTML. They work on bytes unless said
// otherwise; a missing argument gives the empty text.

#include <memory>
#include <string>
#include <string_view>

#include "action/AATextFunctions.h"

namespace plx {

// Letters, digits and "_" stay; every run of other bytes becomes one "_"; a leading digit gets
// a "_" before it.
class AAIDEncode : public AATextFunction {
public:
    explicit AAIDEncode(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    static std::string Encode(std::string_view text);
};

// Letters, digits and * + - . / : ? @ _ stay; every other byte is "%" and two lower-case
// hexadecimal digits.
class AAURLEncode : public AATextFunction {
public:
    explicit AAURLEncode(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    static std::string Encode(std::string_view text);
};

// Quotes, apostrophes, ampersands and angle brackets as entities; line feeds and carriage
// returns both as "&#10;".
class AAAttributeEncode : public AATextFunction {
public:
    explicit AAAttributeEncode(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    static std::string Encode(std::string_view text);
};

class AAJSONEncode : public AATextFunction {
public:
    explicit AAJSONEncode(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// Markup characters and lone ampersands encoded, entity references kept, characters outside
// ASCII as character references, double quotes as "&quot;".
class AAEscapeHTML : public AATextFunction {
public:
    explicit AAEscapeHTML(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
