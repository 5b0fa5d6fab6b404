#pragma once

// One macro text and its expansion with numbered arguments. Made on the stack for one expansion;
// the document's macros themselves live in MacroList.
//
// In the argument list, item 0 is the macro's name and items 1 and up are the arguments, so $1
// is the first argument and $0 the name. A reference to a missing argument expands to nothing
// when its number is 5 or less (unless a "." follows, as in a price such as $1.50) and stays as
// written otherwise. A backslash before a double quote, "$", an apostrophe or a backslash makes
// that character literal.

#include <string>

namespace plx {

class ArgList;

class Macro {
public:
    explicit Macro(std::string const& text);
    virtual ~Macro();

    // The expanded text.
    virtual std::string Do(ArgList const& args) const;

    std::string const& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace plx
