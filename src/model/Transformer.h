#pragma once

// What a value is compared as when notes are sorted: a string form (lower case, the last word…)
// and the note whose value counts (the note, or an alias's original). Stateless: any thread.

#include <memory>
#include <string>

namespace plx {

class Node;

class Transformer {
public:
    virtual ~Transformer();
    // The transformed copy of a UTF-8 string; the identity here.
    virtual std::string operator()(std::string const& text) const;
    // The note whose value is compared; the note itself here.
    virtual Node* Do(Node* note) const;
    virtual Node const* Do(Node const* note) const;

    // "normal" or "" the identity, "lowercase" and "case-insensitive" lower case, "last word",
    // "original note"; names compare exactly, anything else is the identity.
    static std::unique_ptr<Transformer> Create(std::string const& name);
};

class TransformerLowerCase : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerUpperCase : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

// Each word's first byte upper-cased (ASCII letters only); words joined by single spaces.
class TransformerCapitalize : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerFirstWord : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerLastWord : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerOriginal : public Transformer {
public:
    Node* Do(Node* note) const override;
    Node const* Do(Node const* note) const override;
};

}  // namespace plx
