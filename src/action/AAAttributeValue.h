#pragma once

// $Name, or $Name(path) for the attribute of the note the path designates: the attribute's value
// as text (dates in their short written form). A name the document does not declare reads as the
// reference itself and makes the node invalid.

#include <string>

#include "action/AAValue.h"
#include "action/AttributeBinding.h"

namespace plx {

class Attribute;

class AAAttributeValue : public AAValue {
public:
    AAAttributeValue(ExpressionToken const& token, std::string path);

    std::string Value(Node* note, MatchList& context) override;
    // The same answers as reading Value, without writing the text where the value has it ready.
    double AsOperandNumber(Node* note, MatchList& context) override;
    bool AsTruth(Node* note, MatchList& context) override;
    std::string_view TextFor(Node* note, MatchList& context, std::string& scratch) override;
    // Without a path, a read of the note's own value.
    bool ReadsOnly() const override { return path_.empty(); }
    STime GetDate(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // The note's document declares the name; otherwise "No attribute named $Name".
    bool IsValid(Node const* note) const override;

    std::string const& Name() const { return binding_.Name(); }
    std::string const& Path() const { return path_; }

private:
    // The note read: the note itself, or the one the path designates; null when none.
    Node* Source(Node* note, MatchList& context) const;
    // The note whose value is read when the node reads the source's own value as it stands (not
    // as a date), and its declaration: null when Value answers otherwise (nothing, "$Name", a
    // date's short form).
    Node* PlainReadOf(Node* note, MatchList& context, Attribute const*& attribute) const;
    // Whose hold keeps a borrowed value valid: this read's own, or one the caller holds already.
    enum class Holding { kOwn, kCallers };
    // The plain read's value handed to `use`, borrowed under the note's model lock (null when
    // the note has none); `otherwise()` when the node reads no plain value for the note, or the
    // caller was to hold the lock and does not.
    template <class Use, class Otherwise>
    auto WithPlainValue(Node* note, MatchList& context, Holding holding, Use use,
                        Otherwise otherwise) const;

    std::string path_;
    AttributeBinding binding_;
    // $Name of an alias reads its original's name.
    bool readsOriginal_;
};

}  // namespace plx
