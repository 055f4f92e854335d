// The command loop: number scans, command dispatch by prefix, ignored words, and
// the loop's reading of standard input.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "interface/interface.h"
#include "test_board.h"
#include "test_stdin.h"

namespace {

// Each test starts from the start position with White to move; nothing is saved, so SetUp simply
// sets every global the tests read.
class CommandLoop : public ::testing::Test {
protected:
    void SetUp() override {
        set_placement(START);
        side_to_move = WHITE;
        plies_played = 0;
        computer_side = WHITE;
        force_mode = 1; // no typed move may start a think here
        output_mode = 0;
        time_per_move = 15;
        // time without a number falls back to command_number, so it starts at 0.
        command_number = 0;
    }

    // Runs a line and returns what it printed.
    static std::string run(const std::string& line) {
        // Standard output is captured around run_line so that each test can compare the exact text
        // printed.
        testing::internal::CaptureStdout();
        run_line(line.c_str());
        return testing::internal::GetCapturedStdout();
    }
};

struct scan_case {
    const char* line;
    const char* word;
    bool found;
    std::int32_t value; // expected value, or the untouched 77 when nothing is found
};

TEST(ScanNumber, ReadsTheWordAtTheStartThenASignedNumberClampedTo32Bits) {
    // The word must start the line and match exactly in case; blanks and tabs may follow it, a
    // sign must touch its digits, leading zeros are read, and the first non-digit ends the number.
    const scan_case cases[] = {
        {"st 5\n", "st", true, 5},
        {"st5\n", "st", true, 5},
        {"st -2\n", "st", true, -2},
        {"st +7\n", "st", true, 7},
        {"st\t \t12\n", "st", true, 12},
        {"st 0012x\n", "st", true, 12},
        {"st 2147483647\n", "st", true, INT32_MAX},
        {"st 2147483648\n", "st", true, INT32_MAX},
        {"st -2147483648\n", "st", true, INT32_MIN},
        {"st -2147483649\n", "st", true, INT32_MIN},
        {"st 99999999999999999999999999\n", "st", true, INT32_MAX},
        {"st -99999999999999999999999999\n", "st", true, INT32_MIN},
        {"stop\n", "st", false, 77},
        {"st\n", "st", false, 77},
        {"st -\n", "st", false, 77},
        {"st - 4\n", "st", false, 77},
        {"st", "st", false, 77},
        {" st 10\n", "st", false, 77},
        {"ST 10\n", "st", false, 77},
        {"perft 3\n", "perft", true, 3},
        {"perftx 3\n", "perft", false, 77},
        {"evalperft -4\n", "evalperft", true, -4},
    };
    for (const scan_case& c : cases) {
        std::int32_t value = 77;
        EXPECT_EQ(scan_number(c.line, c.word, value), c.found) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

struct time_case {
    const char* line;
    std::int32_t time_per_move;
};

TEST_F(CommandLoop, StAndTimeSetTheTimePerMove) {
    // time divides its number by 4000, cut toward zero: 12000 gives 3, -8000 gives -2 and
    // 2147483647 gives 536870; timex finds no number and uses command_number 0, giving 0.
    const time_case cases[] = {
        {"stop\n", 15},      {"st5\n", 5},          {"st -2\n", -2},
        {" st 10\n", 15},    {"st\n", 15},          {"st 10 20\n", 10},
        {"time 12000\n", 3}, {"time 3999\n", 0},    {"time -8000\n", -2},
        {"time 4000\n", 1},  {"timex 8000\n", 0},  {"time 2147483647\n", 536870},
    };
    for (const time_case& c : cases) {
        // SetUp runs again for each row so that every row starts from time_per_move 15 and
        // command_number 0.
        SetUp();
        EXPECT_EQ(run(c.line), "") << c.line;
        EXPECT_EQ(time_per_move, c.time_per_move) << c.line;
    }
}

TEST_F(CommandLoop, TimeWithoutANumberUsesTheLastNumberOfTheLoop) {
    run("time 12000\n");
    EXPECT_EQ(command_number, 12000);
    time_per_move = 99;
    run("time\n");
    EXPECT_EQ(time_per_move, 3);
    // A blank before the word: the word still runs "time", but the scan finds nothing.
    command_number = 80000;
    run(" time 12000\n");
    EXPECT_EQ(command_number, 80000);
    // 80000 / 4000 = 20.
    EXPECT_EQ(time_per_move, 20);
}

TEST_F(CommandLoop, SideAndModeCommands) {
    // Commands match by prefix: white, and also whitey, hands the computer Black; side_to_move
    // does not change.
    run("white\n");
    EXPECT_EQ(computer_side, BLACK);
    run("black\n");
    EXPECT_EQ(computer_side, WHITE);
    run("whitey\n");
    EXPECT_EQ(computer_side, BLACK);
    EXPECT_EQ(side_to_move, WHITE);

    force_mode = 0;
    run("forced\n");
    EXPECT_EQ(force_mode, 1);
    run("output\n");
    EXPECT_EQ(output_mode, 1);
}

TEST_F(CommandLoop, NewResetsTheGameButKeepsTheModes) {
    set_placement("4k3/8/8/8/8/8/8/4K3");
    side_to_move = BLACK;
    plies_played = 30;
    computer_side = WHITE;
    force_mode = 1;
    output_mode = 1;
    time_per_move = 7;
    // newt runs new by prefix; the game restarts and the computer side becomes Black, while force,
    // output and time stay.
    EXPECT_EQ(run("newt\n"), "");
    EXPECT_EQ(placement(), START);
    EXPECT_EQ(plies_played, 0);
    EXPECT_EQ(side_to_move, WHITE);
    EXPECT_EQ(computer_side, BLACK);
    EXPECT_EQ(force_mode, 1);
    EXPECT_EQ(output_mode, 1);
    EXPECT_EQ(time_per_move, 7);
}

TEST_F(CommandLoop, WordsThatAreNeitherCommandNorMoveDoNothing) {
    // Upper case, half moves, moves off the board and setboard are all ignored without output.
    const char* lines[] = {"",         "\n",       "   \t\r\v\f\n", "E2E4\n", "EVAL\n",
                           "xyzzy\n",  "e2\n",     "e2e\n",         "i2i4\n", "setboard\n",
                           "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"};
    for (const char* line : lines) {
        EXPECT_EQ(run(line), "") << line;
        EXPECT_EQ(placement(), START) << line;
        EXPECT_EQ(plies_played, 0) << line;
        EXPECT_EQ(side_to_move, WHITE) << line;
        EXPECT_EQ(computer_side, WHITE) << line;
        EXPECT_EQ(time_per_move, 15) << line;
        EXPECT_EQ(command_number, 0) << line;
    }
}

TEST_F(CommandLoop, LinesLongerThanTheBufferAreHandledSafely) {
    // run_line may be driven directly with any text (a fuzz target does so).
    const std::string long_word(5000, 'x');
    EXPECT_EQ(run(long_word), "");
    EXPECT_EQ(run("setboard " + long_word + "\n"), "");
    // 3000 nines clamp to INT32_MAX rather than wrapping.
    EXPECT_EQ(run("st " + std::string(3000, '9') + "\n"), "");
    EXPECT_EQ(time_per_move, INT32_MAX);
    EXPECT_EQ(placement(), START);
}

TEST_F(CommandLoop, ATypedMovePassesTheTurnInForceMode) {
    // In force mode the move is played and computer_side follows the turn to Black, with nothing
    // printed.
    EXPECT_EQ(run("e2e4\n"), "");
    EXPECT_EQ(placement(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(computer_side, BLACK);
    EXPECT_EQ(plies_played, 1);
}

TEST_F(CommandLoop, ShowmovesPrintsTheListAndAnEmptyLine) {
    // movegen's order at the start: knight moves first, then pawns from a2 to h2; each name ends
    // in a blank, then come a line feed and an empty line.
    EXPECT_EQ(run("showmoves\n"), "b1c3 b1a3 g1h3 g1f3 a2a4 a2a3 b2b4 b2b3 c2c4 c2c3 d2d4 d2d3 "
                                  "e2e4 e2e3 f2f4 f2f3 g2g4 g2g3 h2h4 h2h3 \n\n");
    EXPECT_EQ(show_moves, 0);
}

TEST_F(CommandLoop, EvalPrintsTheStaticEvaluation) {
    EXPECT_EQ(run("eval\n"), "eval() to current position: -45\n");
}

TEST_F(CommandLoop, QuitEndsTheProcessWithStatusZero) {
    // run_line returns false for quit, matched by prefix and only in lower case, and true for Quit
    // and for an empty line.
    EXPECT_FALSE(run_line("quit\n"));
    EXPECT_FALSE(run_line("quitting\n"));
    EXPECT_TRUE(run_line("Quit\n"));
    EXPECT_TRUE(run_line("\n"));
    feed_stdin("force\nquit\nst 3\n");
    // command_loop ends the process at quit with status 0; the st 3 after it is never read.
    EXPECT_EXIT(command_loop(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CommandLoop, LoopResetsItsStateAndReturnsAtEndOfInput) {
    // Stale loop state is set here so that the test can see command_loop clear it, even when the
    // input is empty.
    command_number = 123;
    failed_passes = 4;
    root_pv.count = 3;
    root_pv.moves[0].from = 13;
    root_pv.moves[PV_SIZE - 1].score = 9;
    feed_stdin("");
    // End of input makes the loop return 0 instead of ending the process.
    EXPECT_EQ(command_loop(), 0);
    EXPECT_EQ(command_number, 0);
    EXPECT_EQ(failed_passes, 0);
    EXPECT_EQ(root_pv.count, 0);
    EXPECT_EQ(root_pv.moves[0].from, 0);
    EXPECT_EQ(root_pv.moves[PV_SIZE - 1].score, 0);
}

TEST_F(CommandLoop, LoopReadsOverlongLinesInPiecesOfAtMost255Characters) {
    // The first 255 characters form one piece; "st 9" after them is a line of its own.
    // A second overlong line leaves only its line feed over, a line without a word.
    feed_stdin(std::string(255, 'x') + "st 9\n" + std::string(255, 'y') + "\n" +
               std::string(254, ' ') + "st 4\n");
    EXPECT_EQ(command_loop(), 0);
    // The third line's piece is 254 blanks and "s"; "t 4" does not run "st".
    EXPECT_EQ(time_per_move, 9);
}

} // namespace
