// The benchmark commands: the perft rate arithmetic, perft's depth handling and
// evalperft's duration handling.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "interface/interface.h"
#include "test_board.h"

namespace {

constexpr const char* POSITION_4 = "4r2k/qp4pp/8/6N1/4P3/PQ1P4/2P3P1/7K";

std::string run(const char* line) {
    testing::internal::CaptureStdout();
    run_line(line);
    return testing::internal::GetCapturedStdout();
}

TEST(PerftRate, DividesByTheElapsedSecondsPlusADoubleHundredth) {
    struct rate_case {
        std::int64_t counted, elapsed, rate;
    };
    const rate_case cases[] = {
        {20, 0, 1999},           // the double 0.01 lies just above one hundredth
        {1, 0, 99},
        {8902, 0, 890199},
        {4896998, 0, 489699799},
        {3000000000LL, 0, 299999999999LL}, // beyond 32 bits
        {1000, 1, 990},
        {20, 1, 19},
        {8902, 2, 4428},
        {0, 0, 0},
        {0, 5, 0},
        {INT64_MAX, 0, 9200000000000000000LL}, // held inside the 64-bit range
    };
    for (const rate_case& c : cases)
        EXPECT_EQ(perft_rate(c.counted, c.elapsed), c.rate) << c.counted << " in " << c.elapsed;
}

class Benchmarks : public ::testing::Test {
protected:
    void SetUp() override {
        set_placement(START);
        side_to_move = WHITE;
        plies_played = 0;
        command_number = 0;
        force_mode = 1;
    }
};

TEST_F(Benchmarks, PerftCountsFromTheBoardWithWhiteFirst) {
    const std::string out = run("perft 1\n");
    ASSERT_EQ(out.substr(0, out.find('\n') + 1), "movegen() to depth 1 -> 20 nodes\n");
    // 20 moves within one second, or spread over two readings.
    EXPECT_TRUE(out.substr(out.find('\n') + 1) == "1999 nodes per second\n" ||
                out.substr(out.find('\n') + 1) == "19 nodes per second\n")
        << out;
    EXPECT_TRUE(command_number == 1999 || command_number == 19);
    // "time" without a number takes the rate.
    const std::int32_t rate = command_number;
    run("time\n");
    EXPECT_EQ(time_per_move, rate / 4000);

    side_to_move = BLACK;
    EXPECT_EQ(run("perft 3\n").substr(0, 34), "movegen() to depth 3 -> 8902 nodes");
    EXPECT_EQ(placement(), START);
    EXPECT_EQ(side_to_move, BLACK);
}

TEST_F(Benchmarks, PerftDepthZeroOrMissingCountsOnePly) {
    EXPECT_EQ(run("perft\n").substr(0, 33), "movegen() to depth 1 -> 20 nodes\n");
    command_number = 0;
    EXPECT_EQ(run("perft 0\n").substr(0, 33), "movegen() to depth 1 -> 20 nodes\n");
}

TEST_F(Benchmarks, PerftOutsideDepthsOneTo99CountsAndPrintsNothing) {
    const struct {
        const char* line;
        std::int32_t number;
    } cases[] = {{"perft 100\n", 100},
                 {"perft -1\n", -1},
                 {"perft 99999999999\n", INT32_MAX},
                 {"perft -99999999999\n", INT32_MIN}};
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.line), "") << c.line;
        EXPECT_EQ(command_number, c.number) << c.line;
    }
    // Without a number the last one stands, here the rate of an earlier count.
    command_number = 890199;
    EXPECT_EQ(run("perft\n"), "");
    EXPECT_EQ(command_number, 890199);
    EXPECT_EQ(placement(), START);
}

TEST_F(Benchmarks, EvalperftWithANegativeDurationRunsOneSecond) {
    const std::string out = run("evalperft -5\n");
    // The eval command runs first, on the board as it was.
    const std::string first = "eval() to current position: -45\n";
    ASSERT_EQ(out.substr(0, first.size()), first);
    long long calls = 0, rate = 0;
    int elapsed = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + first.size(), "%lld eval() calls in %d seconds: %lld evals/sec",
                          &calls, &elapsed, &rate),
              3)
        << out;
    EXPECT_GE(elapsed, 1);
    EXPECT_LE(elapsed, 2);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(rate, calls / elapsed);
    EXPECT_NE(out.find("\neval() of test position 4 (intern): 182\n"), std::string::npos) << out;
    EXPECT_EQ(command_number, -5);
    // Test position 4 stays on the board; the side to move is left alone.
    EXPECT_EQ(placement(), POSITION_4);
    EXPECT_EQ(plies_played, 25);
    EXPECT_EQ(side_to_move, WHITE);
}

TEST_F(Benchmarks, EvalperftWithoutANumberRunsOneSecondInAFreshLoop) {
    side_to_move = BLACK;
    const std::string out = run("evalperft\n");
    EXPECT_EQ(command_number, 1);
    EXPECT_NE(out.find(" eval() calls in "), std::string::npos) << out;
    EXPECT_EQ(placement(), POSITION_4);
    EXPECT_EQ(side_to_move, BLACK);
}

} // namespace
