#pragma once

// Table tests name their rows by a `label` field, or else by `name` (a row whose `name` is data it
// tests carries a `label`). CaseName gives the rows those names in the tests' names, and the
// printer below shows them when GoogleTest reports a failing row.
//   using test::operator<<;   (in the test file's namespace, for the printer)
//   INSTANTIATE_TEST_SUITE_P(Rows, SomeTest, ::testing::ValuesIn(kRows), test::CaseName());

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace plx::test {

template <class Case>
concept NamedCase = requires(Case const& c) { std::string_view(c.name); };
template <class Case>
concept LabelledCase = requires(Case const& c) { std::string_view(c.label); };

template <class Case>
    requires NamedCase<Case> || LabelledCase<Case>
std::string_view NameOf(Case const& c) {
    if constexpr (LabelledCase<Case>)
        return c.label;
    else
        return c.name;
}

struct CaseName {
    template <class Case>
    std::string operator()(::testing::TestParamInfo<Case> const& info) const {
        return std::string(NameOf(info.param));
    }
};

template <class Case>
    requires NamedCase<Case> || LabelledCase<Case>
std::ostream& operator<<(std::ostream& out, Case const& c) {
    return out << NameOf(c);
}

}  // namespace plx::test
