// The console views: the board display and the time prompt's number reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "interface/interface.h"
#include "test_board.h"
#include "test_stdin.h"

namespace {

// The placement string is read rank 8 first, and the picture keeps that order: rank 8 is drawn on
// top and rank 1 just above the file letters. For example, "4r2k" leaves a8 to d8 blank, puts r on
// e8, leaves f8 and g8 blank and puts k on h8. Each square is a five-character cell between bars,
// and a dashed line comes before every rank and after rank 1.
TEST(PrintBoard, DrawsRankEightFirstWithEachSquareBetweenBars) {
    set_placement("4r2k/qp4pp/8/6N1/4P3/PQ1P4/2P3P1/7K");
    testing::internal::CaptureStdout();
    EXPECT_EQ(print_board(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "   --------------------------------------------------\n"
              "8  |     |     |     |     |  r  |     |     |  k  |\n"
              "   --------------------------------------------------\n"
              "7  |  q  |  p  |     |     |     |     |  p  |  p  |\n"
              "   --------------------------------------------------\n"
              "6  |     |     |     |     |     |     |     |     |\n"
              "   --------------------------------------------------\n"
              "5  |     |     |     |     |     |     |  N  |     |\n"
              "   --------------------------------------------------\n"
              "4  |     |     |     |     |  P  |     |     |     |\n"
              "   --------------------------------------------------\n"
              "3  |  P  |  Q  |     |  P  |     |     |     |     |\n"
              "   --------------------------------------------------\n"
              "2  |     |     |  P  |     |     |     |  P  |     |\n"
              "   --------------------------------------------------\n"
              "1  |     |     |     |     |     |     |     |  K  |\n"
              "   --------------------------------------------------\n"
              "      A     B     C     D     E     F     G     H\n");
}

// Comparing whole rank lines checks each letter's column as well as its case, with upper case for
// White and lower case for Black.
TEST(PrintBoard, ShowsEveryPieceLetter) {
    set_placement("kqrbnp2/8/8/8/8/8/8/PNBRQK2");
    testing::internal::CaptureStdout();
    print_board();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("8  |  k  |  q  |  r  |  b  |  n  |  p  |     |     |\n"), std::string::npos);
    EXPECT_NE(out.find("1  |  P  |  N  |  B  |  R  |  Q  |  K  |     |     |\n"), std::string::npos);
}

// Only the line count and the first 30 and last 42 characters are fixed, so the text in between
// can change without failing this test.
TEST(PrintIntro, PrintsFiveLines) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(print_intro(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
    EXPECT_EQ(out.substr(0, 30), "This is just a buggy program w");
    EXPECT_EQ(out.substr(out.size() - 42), "Now, enjoy this buggy thing, have fun :-)\n");
}

// Leading blanks and newlines are skipped and one sign is allowed. A leading 0 reads octal (017 is
// 1*8+7 = 15), and 0x or 0X reads hex (0x1F is 16+15 = 31). Reading stops at the first digit the
// base rejects, so "09" and "0xg" give 0. Values out of range clamp to INT32_MAX or INT32_MIN.
// Input with no digits leaves time_per_move as it was.
TEST(AskTimePerMove, ReadsOneIntegerInTheBaseItsPrefixNames) {
    struct ask_case {
        const char* input;
        std::int32_t time; // 77 when nothing was read
    };
    const ask_case cases[] = {
        {"12\n", 12},          {"  \n\t-3\n", -3},       {"+8", 8},
        {"017\n", 15},         {"0x1F\n", 31},           {"0X1f\n", 31},
        {"0\n", 0},            {"09\n", 0},              {"0xg\n", 0},
        {"99999999999\n", INT32_MAX},                    {"-99999999999\n", INT32_MIN},
        {"-2147483648\n", INT32_MIN},                    {"abc\n", 77},
        {"", 77},              {"-\n", 77},              {"x12\n", 77},
    };
    for (const ask_case& c : cases) {
        feed_stdin(c.input);
        // The preset of 77 makes a case that reads nothing show up as 77, whatever an earlier case
        // left behind.
        time_per_move = 77;
        testing::internal::CaptureStdout();
        EXPECT_EQ(ask_time_per_move(), 0);
        // The prompt is printed once for each call, with no newline, whether or not a number is
        // read.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "time per move in seconds: ");
        EXPECT_EQ(time_per_move, c.time) << c.input;
    }
}

} // namespace
