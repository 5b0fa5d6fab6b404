#pragma once

#include "foundation/ArgList.h"

namespace plx {

// An action cut into its statements: an ArgList split with ActionListParser, so that brace
// groups stay whole.
class ActionList : public ArgList {
public:
    explicit ActionList(bool allowEmpty = false);
    ActionList(std::string_view text, char separator = ';', bool allowEmpty = false);
    ActionList(const char* text, char separator = ';', bool allowEmpty = false)
        : ActionList(std::string_view(text ? text : ""), separator, allowEmpty) {}

    void Set(std::string_view text, char separator = ';');
    void Add(std::string_view text, char separator = ';');
    using ArgList::Set;
};

}  // namespace plx
