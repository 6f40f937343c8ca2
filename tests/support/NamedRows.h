#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <tuple>

// Table rows carry a `name`: it names the test case and is what GoogleTest prints for the row.
// A test file makes PrintTo visible to its rows with `using testsupport::PrintTo;`.
namespace testsupport {

template <class Row>
concept NamedRow = requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string>;
};

template <NamedRow Row> void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The row's name, or the names of a combination's rows joined by '_'.
struct RowName {
    template <NamedRow Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
    template <NamedRow... Rows>
    std::string operator()(const testing::TestParamInfo<std::tuple<Rows...>>& info) const {
        return std::apply(
            [](const auto& first, const auto&... rest) {
                std::string name = first.name;
                ((name += std::string("_") + rest.name), ...);
                return name;
            },
            info.param);
    }
};

} // namespace testsupport
