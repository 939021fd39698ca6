#pragma once

// Names the cases of a parameterised test by their name field, so that a failing case shows by
// name rather than by its index in the table.

#include <string>

#include <gtest/gtest.h>

namespace test_support {

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

} // namespace test_support
