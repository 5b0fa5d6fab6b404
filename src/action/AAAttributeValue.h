#pragma once

// $Name, or $Name(path) for the attribute of the note the path designates: the attribute's value
// as text (dates in their short written form). A name the document does not declare reads as the
// reference itself and makes the node invalid.

#include <string>

#include "action/AAValue.h"
#include "action/AttributeBinding.h"

namespace plx {

class AAAttributeValue : public AAValue {
public:
    AAAttributeValue(ExpressionToken const& token, std::string path);

    std::string Value(Node* note, MatchList& context) override;
    STime GetDate(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // The note's document declares the name; otherwise "No attribute named $Name".
    bool IsValid(Node const* note) const override;

    std::string const& Name() const { return binding_.Name(); }
    std::string const& Path() const { return path_; }

private:
    // The note read: the note itself, or the one the path designates; null when none.
    Node* Source(Node* note, MatchList& context) const;

    std::string path_;
    AttributeBinding binding_;
    // $Name of an alias reads its original's name.
    bool readsOriginal_;
};

}  // namespace plx
