/*
 * Checks the text formatter with tables of pattern, arguments and expected text. Well-formed
 * patterns go through one parameterised test, which also demands that nothing is logged; malformed
 * ones go through another, which demands a warning. In both, the log capture has to exist before
 * the formatter is called, because it sees only lines written while it lives. Two plain tests at
 * the end cover the variadic front end and round_half_even, whose rule for ties differs from that
 * of the F codes.
 */
#include "engine/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace {

using engine::FormatArg;

// gtest stores the rows and runs them later, so pattern and expected must point at text that lives
// on, such as literals.
struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Case. Without
// it a failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" → " << c.expected;
}

class FormatFills : public ::testing::TestWithParam<Case> {};

TEST_P(FormatFills, Placeholder) {
    const Case& c = GetParam();
    engine::log::Capture capture;
    EXPECT_EQ(engine::format_args(c.pattern, c.args), c.expected);
    // The right text alone is not enough: a well-formed pattern must not cause a warning either.
    EXPECT_TRUE(capture.lines().empty());
}

// Arguments may be used out of order and more than once. A doubled brace stands for one literal
// brace, so with 5 the pattern {{{0}}} reads as a literal {, the placeholder {0} and a literal },
// giving {5}.
INSTANTIATE_TEST_SUITE_P(
    Plain, FormatFills,
    ::testing::Values(Case{"{0}", {std::int64_t{42}}, "42"}, Case{"{0}", {std::int64_t{-7}}, "-7"},
                      Case{"{1}{0}{1}", {std::int64_t{1}, std::string("乙")}, "乙1乙"},
                      Case{"{0}", {std::string("气血")}, "气血"},
                      Case{
                          "{0:F1}", {std::string("气血")}, "气血"},  // texts ignore the format code
                      Case{"{{0}} {{{0}}}", {std::int64_t{5}}, "{0} {5}"},
                      Case{"no placeholders", {}, "no placeholders"}));

// Without a format code: the shortest text that reads back as the same number.
INSTANTIATE_TEST_SUITE_P(
    Shortest, FormatFills,
    ::testing::Values(Case{"{0}", {2.5}, "2.5"}, Case{"{0}", {3.0}, "3"},
                      Case{"{0}", {-1.25}, "-1.25"}, Case{"{0}", {0.1}, "0.1"},
                      Case{"{0}", {0.1f}, "0.1"}, Case{"{0}", {1.0f / 3}, "0.33333334"},
                      Case{"{0}", {1.0 / 3}, "0.3333333333333333"}, Case{"{0}", {-0.0}, "0"},
                      Case{"{0}", {0.0001}, "0.0001"}, Case{"{0}", {0.00001}, "1E-05"},
                      Case{"{0}", {123456789012345.0}, "123456789012345"},
                      Case{"{0}", {1e15}, "1E+15"}, Case{"{0}", {1234567.0f}, "1234567"},
                      Case{"{0}", {1e7f}, "1E+07"}, Case{"{0}", {2.5e-7}, "2.5E-07"},
                      Case{"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
                      Case{"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"}));

// Fixed point rounds halves away from zero, judged on the exact binary value.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatFills,
    ::testing::Values(
        Case{"{0:F0}", {2.5}, "3"}, Case{"{0:F0}", {-2.5}, "-3"}, Case{"{0:F0}", {0.5}, "1"},
        Case{"{0:F2}", {0.125}, "0.13"}, Case{"{0:F1}", {2.25}, "2.3"},
        Case{"{0:F2}", {1.005}, "1.00"},  // 1.005 is stored just below the half
        Case{"{0:F1}", {0.15}, "0.1"},    // so is 0.15
        Case{"{0:F1}", {0.15f}, "0.2"},   // but 0.15f is stored just above it
        Case{"{0:F2}", {9.999}, "10.00"}, Case{"{0:F0}", {99.5}, "100"},
        Case{"{0:F1}", {-0.04}, "0.0"}, Case{"{0:F0}", {-0.0}, "0"},
        Case{"{0:F3}", {1e-300}, "0.000"}, Case{"{0:F1}", {1e20}, "100000000000000000000.0"},
        Case{"{0:F}", {1.0}, "1.00"}, Case{"{0:F1}", {std::int64_t{5}}, "5.0"},
        Case{"{0:F0}", {std::int64_t{-5}}, "-5"},
        Case{"幻境剩余时间:{0:f0}", {349.5f}, "幻境剩余时间:350"},
        Case{"{0}/{1}({2:F1}%)", {std::int64_t{30}, std::int64_t{120}, 25.0f}, "30/120(25.0%)"},
        Case{"  {0}: {1:F2}%", {std::string("良品"), 100.0 / 3}, "  良品: 33.33%"}));

// Needs a class of its own: gtest runs each TEST_P of a fixture on every row given to that
// fixture, so sharing FormatFills would send malformed rows through the test that forbids
// warnings.
class FormatRejects : public ::testing::TestWithParam<Case> {};

TEST_P(FormatRejects, LeavesThePlaceholderAndWarns) {
    const Case& c = GetParam();
    engine::log::Capture capture;
    EXPECT_EQ(engine::format_args(c.pattern, c.args), c.expected);
    EXPECT_TRUE(capture.contains(engine::log::Level::warning, c.pattern));
}

// One bad placeholder does not spoil its neighbours: a{1}b{0} with the single argument 1 has no
// argument for {1}, which stays as written, while {0} is filled, giving a{1}b1.
INSTANTIATE_TEST_SUITE_P(Malformed, FormatRejects,
                         ::testing::Values(Case{"{0", {std::int64_t{1}}, "{0"},
                                           Case{"{0} and {", {std::int64_t{1}}, "1 and {"},
                                           Case{"a{1}b{0}", {std::int64_t{1}}, "a{1}b1"},
                                           Case{"{-1}", {2.0}, "{-1}"}, Case{"{x}", {2.0}, "{x}"},
                                           Case{"{}", {2.0}, "{}"}, Case{"{0:N2}", {2.0}, "{0:N2}"},
                                           Case{"{0:F1x}", {2.0}, "{0:F1x}"},
                                           Case{"a}b", {}, "a}b"}));

TEST(Format, VariadicArgumentsKeepTheirKind) {
    // A float must stay a float: widened to double, 0.1f would need many more digits than 0.1 to
    // read back. Likewise a bool prints as a word, and a char pointer must not turn into a bool.
    EXPECT_EQ(engine::format("{0}|{1}|{2}|{3}|{4}", 0.1f, 7u, true, "甲", std::string("乙")),
              "0.1|7|True|甲|乙");
    EXPECT_EQ(engine::format("{0:F1}", 0.05f), "0.1");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // A tie goes to the even side, so 2.5 gives 2 but 3.5 gives 4. The last value is the largest
    // double below one half; adding 0.5 and rounding down would wrongly give 1. 1e300 fits no
    // integer type, so a detour through one would fail.
    const std::pair<double, double> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {-0.5, 0},      {1.5, 2},
        {1.4, 1}, {1.6, 2}, {-1.6, -2}, {2.0, 2}, {1e300, 1e300}, {0.49999999999999994, 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(engine::round_half_even(value), expected) << value;
    // NaN is unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(engine::round_half_even(std::nan(""))));
}

}  // namespace
