// The thinking driver and the engine's move: stop rules, resignation, mate and
// stalemate announcements, the ends without a playable move, the board update with
// its castling-moved flags, and the human-readable statistics.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "first_run_zobrist.h"
#include "interface/interface.h"
#include "interface/platform.h"
#include "search/search.h"
#include "test_board.h"

// Number of the engine's own moves until its king is captured, for a losing score.

namespace {

// White to move mates with Ra1-a8; Black to move mates with Ra8-a1.
constexpr const char* WHITE_MATES_IN_ONE = "7k/6pp/8/8/8/8/8/R6K";
constexpr const char* BLACK_MATES_IN_ONE = "r6k/8/8/8/8/8/6PP/7K";
// White to move loses: after a2-a3 or a2-a4, Black mates with Rc1 or Rh7.
constexpr const char* WHITE_IS_LOST = "8/2r5/3b4/8/8/8/P4k2/7K";
// The same with the colours and the board turned round.
constexpr const char* BLACK_IS_LOST = "7k/p4K2/8/8/8/3B4/2R5/8";
// Black to move is stalemated.
constexpr const char* BLACK_STALEMATED = "7k/5K2/6Q1/8/8/8/8/8";
// White has no king and no pseudo-legal move: its one pawn is blocked.
constexpr const char* WHITE_HAS_NO_MOVE = "7k/8/8/8/8/p7/P7/8";

constexpr std::int32_t CHECK_PLY = HORIZON_PLY + 1;

class Think : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(first_run::load_table());
        saved_computer_side = computer_side;
        saved_force_mode = force_mode;
        saved_output_mode = output_mode;
        saved_time_per_move = time_per_move;
        std::memset(&root_pv, 0, sizeof root_pv);
        std::memset(pv_by_ply, 0, sizeof pv_by_ply);
        std::memset(ply_slots, 0, sizeof ply_slots);
        failed_passes = 0;
        output_mode = 0;
        force_mode = 1;
        time_per_move = 100;
        position(START, WHITE, 0);
    }
    void TearDown() override {
        computer_side = saved_computer_side;
        force_mode = saved_force_mode;
        output_mode = saved_output_mode;
        time_per_move = saved_time_per_move;
        new_game();
    }

    // The engine plays the side to move, as after "go".
    static void position(const char* fen, std::int32_t side, std::int32_t plies) {
        set_placement(fen);
        side_to_move = side;
        computer_side = side;
        plies_played = plies;
        a1_rook_moved = h1_rook_moved = e1_king_moved = 0;
        a8_rook_moved = h8_rook_moved = e8_king_moved = 0;
    }

    static std::string run_think() {
        testing::internal::CaptureStdout();
        think();
        return testing::internal::GetCapturedStdout();
    }

    static std::string run_play() {
        testing::internal::CaptureStdout();
        play_computer_move();
        return testing::internal::GetCapturedStdout();
    }

    std::int32_t saved_computer_side = 0, saved_force_mode = 0, saved_output_mode = 0,
                 saved_time_per_move = 0;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Depths of the protocol thinking lines ("depth score seconds nodes moves...").
std::vector<int> depths_of(const std::string& text) {
    std::vector<int> out;
    for (const std::string& line : lines_of(text)) {
        int depth = 0, score = 0, seconds = 0, nodes = 0;
        if (std::sscanf(line.c_str(), "%d %d %d %d", &depth, &score, &seconds, &nodes) == 4) {
            out.push_back(depth);
        }
    }
    return out;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The text after "move " on the "move" line, or "" when there is none.
std::string move_line(const std::string& text) {
    for (const std::string& line : lines_of(text)) {
        if (line.rfind("move ", 0) == 0) return line.substr(5);
    }
    return "";
}

move_record record(const char* from, const char* to, std::int32_t piece) {
    move_record m{};
    m.from = sq(from);
    m.to = sq(to);
    m.piece = piece;
    m.captured = board[m.to];
    return m;
}

// Puts m where the driver leaves the move to play.
void hand_over(const move_record& m) {
    root_pv.count = 1;
    root_pv.moves[0] = m;
    root_ply = HORIZON_PLY + 1;
    pv_by_ply[root_ply] = m;
}

// ---------------------------------------------------------------- stop rules

TEST_F(Think, OpeningThinkDeepensToSevenThenPlaysAndPassesTheTurn) {
    const std::string out = run_think();
    const std::vector<int> depths = depths_of(out);
    ASSERT_FALSE(depths.empty());
    EXPECT_EQ(depths.front(), 1);
    EXPECT_EQ(depths.back(), 7);
    for (std::size_t i = 1; i < depths.size(); ++i) EXPECT_LE(depths[i - 1], depths[i]);

    // The last thinking line, an empty line, then the move, which is the first move of
    // the last variation.
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "");
    const std::string last = lines[lines.size() - 3];
    const std::string move = move_line(out);
    ASSERT_EQ(move.size(), 4u);
    EXPECT_NE(last.find(" " + move + " "), std::string::npos) << last;

    EXPECT_EQ(board[sq(move.substr(0, 2).c_str())], EMPTY);
    EXPECT_GT(board[sq(move.substr(2, 2).c_str())], 0);
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(computer_side, WHITE);
    EXPECT_EQ(plies_played, 1);
    EXPECT_EQ(force_mode, 0);
}

struct stop_case {
    std::int32_t plies;
    std::int32_t time_per_move;
    int last_depth;
};

TEST_F(Think, DepthRulesEndTheThink) {
    const stop_case cases[] = {
        {8, 100, 7}, // the first eight plies stop at depth 7 whatever the time
        {9, -1, 5},  // later a negative time stops at depth 5
        {40, -7, 5},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.plies);
        position(START, WHITE, c.plies);
        time_per_move = c.time_per_move;
        const std::vector<int> depths = depths_of(run_think());
        ASSERT_FALSE(depths.empty());
        EXPECT_EQ(depths.back(), c.last_depth);
        EXPECT_EQ(time_per_move, c.time_per_move);
    }
}

TEST_F(Think, ZeroTimeBecomesOneSecondAndTheThinkStillReachesDepthFive) {
    position(START, WHITE, 9);
    time_per_move = 0;
    const std::vector<int> depths = depths_of(run_think());
    ASSERT_FALSE(depths.empty());
    EXPECT_GE(depths.back(), 5);
    EXPECT_EQ(time_per_move, 1);
}

struct mate_case {
    const char* fen;
    std::int32_t side;
    const char* move;
    const char* result;
};

TEST_F(Think, FoundMateStopsAtDepthFourPlaysItAndAnnouncesIt) {
    const mate_case cases[] = {
        {WHITE_MATES_IN_ONE, WHITE, "a1a8", "result 1-0 {White mates}\n"},
        {BLACK_MATES_IN_ONE, BLACK, "a8a1", "result 0-1 {Black mates}\n"},
    };
    for (const mate_case& c : cases) {
        SCOPED_TRACE(c.move);
        position(c.fen, c.side, 20);
        const std::string out = run_think();
        const std::vector<int> depths = depths_of(out);
        ASSERT_FALSE(depths.empty());
        EXPECT_EQ(depths.back(), 4); // not the time: 100 seconds are allowed
        EXPECT_GT(last_score, MATE_THRESHOLD);
        EXPECT_EQ(mate_depth, 2); // seen first at depth 2, where the king capture fits
        EXPECT_EQ(move_line(out), c.move);
        EXPECT_TRUE(ends_with(out, std::string("move ") + c.move + "\n" + c.result)) << out;
        EXPECT_EQ(side_to_move, other_side(c.side));
    }
}

// ---------------------------------------------------------------- resignation

struct lost_case {
    const char* fen;
    std::int32_t side;
    const char* result;
};

TEST_F(Think, MatedEngineResignsInProtocolModeAndLeavesEverythingAsItWas) {
    const lost_case cases[] = {
        {WHITE_IS_LOST, WHITE, "result 0-1 {White resigns}\nresign\n"},
        {BLACK_IS_LOST, BLACK, "result 1-0 {Black resigns}\nresign\n"},
    };
    for (const lost_case& c : cases) {
        SCOPED_TRACE(c.result);
        position(c.fen, c.side, 30);
        const std::string out = run_think();
        EXPECT_TRUE(ends_with(out, c.result)) << out;
        EXPECT_EQ(move_line(out), "");
        EXPECT_LE(last_score, -MATE_THRESHOLD);
        // The line before the result is the thinking line of the resigning pass.
        const std::vector<std::string> lines = lines_of(out);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(depths_of(lines[lines.size() - 3]).size(), 1u);
        EXPECT_EQ(placement(), c.fen);
        EXPECT_EQ(side_to_move, c.side);
        EXPECT_EQ(computer_side, c.side);
        EXPECT_EQ(plies_played, 30);
    }
}

TEST_F(Think, HumanReadableModeNeverResignsAndPlaysOn) {
    position(WHITE_IS_LOST, WHITE, 30);
    time_per_move = -1;
    output_mode = 1;
    const std::string out = run_think();
    EXPECT_FALSE(contains(out, "result"));
    EXPECT_TRUE(contains(out, "\tVALUE: -#2\n")) << out;
    EXPECT_TRUE(contains(out, "my move: a2a")) << out;
    EXPECT_TRUE(ends_with(out, "\n\n\ayour move:"));
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(plies_played, 31);
}

// ------------------------------------------------- ends without a playable move

TEST_F(Think, StalematedEngineAnnouncesTheStalemateAndPlaysNothing) {
    for (const std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        position(BLACK_STALEMATED, BLACK, 30);
        output_mode = mode;
        time_per_move = -1;
        // A move left over from an earlier think, which is no move of this position.
        set_placement(START);
        hand_over(record("b8", "c6", -KNIGHT));
        set_placement(BLACK_STALEMATED);

        const std::string out = run_think();
        EXPECT_EQ(move_line(out), "");
        EXPECT_FALSE(contains(out, "my move"));
        EXPECT_FALSE(contains(out, "resign"));
        if (mode == 0) {
            EXPECT_TRUE(ends_with(out, "\nresult 1/2-1/2 {Stalemate}\n")) << out;
        } else {
            EXPECT_FALSE(contains(out, "result"));
            EXPECT_TRUE(ends_with(out, "\n")); // the last row is ended
        }
        EXPECT_EQ(placement(), BLACK_STALEMATED);
        EXPECT_EQ(side_to_move, BLACK);
        EXPECT_EQ(plies_played, 30);
    }
}

TEST_F(Think, EngineWithoutAnyPseudoLegalMoveEndsAfterTheFirstPass) {
    for (const std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        position(WHITE_HAS_NO_MOVE, WHITE, 30);
        output_mode = mode;
        const std::string out = run_think();
        EXPECT_EQ(move_line(out), "");
        EXPECT_EQ(placement(), WHITE_HAS_NO_MOVE);
        EXPECT_EQ(side_to_move, WHITE);
        if (mode == 0) {
            EXPECT_EQ(depths_of(out), std::vector<int>{1});
            EXPECT_TRUE(ends_with(out, "\nresult 1/2-1/2 {Stalemate}\n")) << out;
        } else {
            const std::vector<std::string> lines = lines_of(out);
            ASSERT_EQ(lines.size(), 3u) << out; // header, rule, one row
            EXPECT_NE(lines[2].find("\t1\t"), std::string::npos);
            EXPECT_NE(lines[2].find("\t-28000\t"), std::string::npos);
            EXPECT_TRUE(ends_with(out, "\n"));
        }
    }
}

// ---------------------------------------------------------------- the engine's move

struct play_case {
    const char* before;
    const char* from;
    const char* to;
    std::int32_t piece;
    std::int32_t castle;
    std::int32_t promoted; // 0: no promotion
    const char* after;
    const char* line;               // the "move" line
    std::int32_t* flag;             // the castling-moved flag set, or nullptr
};

TEST_F(Think, PlayedMovePutsPiecesAndFlagsAndPrintsTheMoveLine) {
    const play_case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e1", "g1", KING, 1, 0, "r3k2r/8/8/8/8/8/8/R4RK1",
         "move e1g1", &e1_king_moved},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e1", "c1", KING, 1, 0, "r3k2r/8/8/8/8/8/8/2KR3R",
         "move e1c1", &e1_king_moved},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e8", "g8", -KING, 1, 0, "r4rk1/8/8/8/8/8/8/R3K2R",
         "move e8g8", &e8_king_moved},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e8", "c8", -KING, 1, 0, "2kr3r/8/8/8/8/8/8/R3K2R",
         "move e8c8", &e8_king_moved},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "a1", "a7", ROOK, 0, 0, "r3k2r/R7/8/8/8/8/8/4K2R",
         "move a1a7", &a1_rook_moved},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "h8", "h2", -ROOK, 0, 0, "r3k3/8/8/8/8/8/7r/R3K2R",
         "move h8h2", &h8_rook_moved},
        // Whatever piece leaves h1 sets the rook's flag.
        {"4k3/8/8/8/8/8/8/4K2N", "h1", "g3", KNIGHT, 0, 0, "4k3/8/8/8/8/6N1/8/4K3",
         "move h1g3", &h1_rook_moved},
        {"4k3/8/8/8/8/8/3p4/7K", "d2", "d1", -PAWN, 0, -QUEEN, "4k3/8/8/8/8/8/8/3q3K",
         "move d2d1Q", nullptr},
        {"4k3/1P6/8/8/8/8/8/4K3", "b7", "b8", PAWN, 0, KNIGHT, "1N2k3/8/8/8/8/8/8/4K3",
         "move b7b8N", nullptr},
    };
    for (const play_case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::int32_t mover = c.piece > 0 ? WHITE : BLACK;
        position(c.before, mover, 12);
        move_record m = record(c.from, c.to, c.piece);
        m.castle = c.castle;
        m.promotion = c.promoted != 0 ? 1 : 0;
        m.promoted = c.promoted;
        hand_over(m);

        const std::string out = run_play();
        EXPECT_EQ(out, std::string("\n") + c.line + "\n");
        EXPECT_EQ(placement(), c.after);
        std::int32_t* const flags[6] = {&a1_rook_moved, &h1_rook_moved, &e1_king_moved,
                                        &a8_rook_moved, &h8_rook_moved, &e8_king_moved};
        for (std::int32_t* f : flags) EXPECT_EQ(*f, f == c.flag ? 1 : 0);
        EXPECT_EQ(plies_played, 13);
        EXPECT_EQ(side_to_move, other_side(mover));
    }
}

TEST_F(Think, KingThatHasCastledIsNeverOfferedCastlingAgain) {
    position("r3k2r/8/8/8/8/8/8/R3K2R", WHITE, 12);
    move_record m = record("e1", "g1", KING);
    m.castle = 1;
    hand_over(m);
    run_play();
    // King and rook go back by typed moves, which set no flag.
    set_placement("r3k2r/8/8/8/8/8/8/R3K2R");
    movegen(CHECK_PLY, WHITE);
    for (std::int32_t i = 1; i <= move_count[CHECK_PLY]; ++i) {
        EXPECT_EQ(move_list[CHECK_PLY][i].castle, 0) << square_name[move_list[CHECK_PLY][i].to];
    }
    // Black has not moved its king or rooks and still may castle both ways.
    movegen(CHECK_PLY, BLACK);
    std::int32_t castlings = 0;
    for (std::int32_t i = 1; i <= move_count[CHECK_PLY]; ++i) castlings += move_list[CHECK_PLY][i].castle;
    EXPECT_EQ(castlings, 2);
}

struct result_case {
    const char* before;
    const char* from;
    const char* to;
    std::int32_t piece;
    const char* result; // printed after the move line, "" for none
};

TEST_F(Think, MateAndStalemateAreAnnouncedAfterTheMoveInProtocolModeOnly) {
    const result_case cases[] = {
        {WHITE_MATES_IN_ONE, "a1", "a8", ROOK, "result 1-0 {White mates}\n"},
        {BLACK_MATES_IN_ONE, "a8", "a1", -ROOK, "result 0-1 {Black mates}\n"},
        {"7k/5K2/8/6Q1/8/8/8/8", "g5", "g6", QUEEN, "result 1/2-1/2 {Stalemate}\n"},
        {"7k/5K2/8/6Q1/8/8/8/8", "g5", "g4", QUEEN, ""},   // no check, a free king
        {WHITE_MATES_IN_ONE, "a1", "a7", ROOK, ""},         // no check
        {"6k1/8/8/8/8/8/8/R6K", "a1", "a8", ROOK, ""},      // check with an escape
    };
    for (const result_case& c : cases) {
        for (const std::int32_t mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.from) + c.to + (mode ? " human" : " protocol"));
            const std::int32_t mover = c.piece > 0 ? WHITE : BLACK;
            position(c.before, mover, 12);
            output_mode = mode;
            hand_over(record(c.from, c.to, c.piece));
            const std::string out = run_play();
            if (mode == 0) {
                EXPECT_EQ(out, std::string("\nmove ") + c.from + c.to + "\n" + c.result);
            } else {
                EXPECT_FALSE(contains(out, "result"));
            }
            EXPECT_EQ(side_to_move, other_side(mover)); // the turn passes after a result too
        }
    }
}

// ---------------------------------------------------------------- statistics

TEST(MovesUntilKingLost, CountsTheEngineOwnMovesUpToTheCapture) {
    struct {
        std::int32_t score, root, moves;
    } const cases[] = {
        {-(MATE_SCORE + 50), 51, 1}, // the reply at the horizon takes the king
        {-(MATE_SCORE + 54), 55, 1},
        {-(MATE_SCORE + 52), 55, 2}, // one more move of the engine's first
        {-(MATE_SCORE + 50), 55, 3},
        {-(MATE_SCORE + 40), 55, 8}, // captured in the quiescence stage
        {-28001, 55, 1},             // a failed-low bound: held to the nearest capture
        {INT_MIN, 98, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moves_until_king_lost(c.score, c.root), c.moves) << c.score << " " << c.root;
    }
}

class Statistics : public Think {
protected:
    // Plays a2-a3 in the start position in human-readable mode with the counters given.
    std::string play(std::int32_t n, std::int32_t q, std::int32_t e, std::int32_t first,
                     std::int32_t score) {
        position(START, WHITE, 12);
        output_mode = 1;
        hand_over(record("a2", "a3", PAWN));
        nodes = n;
        qnodes = q;
        evals = e;
        first_beta_cuts = first;
        null_move_cuts = 11;
        hash_hits = 12;
        hash_alpha_cuts = 13;
        hash_beta_cuts = 14;
        repetitions = 0;
        mate_depth = 6;
        last_score = score;
        think_start = clock_seconds();
        return run_play();
    }
};

TEST_F(Statistics, BlockLayoutWithPercentagesOfNodesPlusOne) {
    const std::string out = play(99, 50, 20, 33, 42);
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_EQ(lines.size(), 10u) << out;
    EXPECT_EQ(lines[0], "");
    int total = 0, seconds = 0, rate = 0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "%d nodes total, %d seconds: %d nodes/sec", &total,
                          &seconds, &rate),
              3)
        << lines[1];
    EXPECT_EQ(total, 99);
    if (seconds == 0) {
        EXPECT_EQ(rate, 99); // 99 nodes / (0 seconds + 1)
    }
    // The static evaluation is counted in evals before they are printed.
    EXPECT_EQ(lines[2], "q-nodes: 50 (50%)\tevals: 21 (21%)");
    EXPECT_EQ(lines[3], "repetitions: 0 null move cut: 11 hash hits: 12 hash alpha cut: 13 "
                        "hash beta cut: 14");
    EXPECT_EQ(lines[4], "1st beta cut: 33 (33%)");
    EXPECT_EQ(lines[5], "static evaluation: " + std::to_string(static_eval) + " \tVALUE: 42");
    EXPECT_EQ(static_eval, eval(0)); // the board after the move
    EXPECT_EQ(lines[6], "my move: a2a3");
    EXPECT_EQ(lines[7], "principal variation: a2a3 ");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "\ayour move:"); // the bell, then the prompt without a line feed
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(plies_played, 13);
}

TEST_F(Statistics, LargeCountsDoNotOverflow) {
    const std::string out = play(INT_MAX, 30'000'000, INT_MAX - 1, 2'000'000'000, 0);
    EXPECT_TRUE(contains(out, "\nq-nodes: 30000000 (1%)\tevals: 2147483647 (99%)\n")) << out;
    EXPECT_TRUE(contains(out, "\n1st beta cut: 2000000000 (93%)\n")) << out;
    EXPECT_TRUE(contains(out, "\n2147483647 nodes total, ")) << out;
}

TEST_F(Statistics, ValueShowsMatesWithHashSigns) {
    struct {
        std::int32_t score;
        const char* value;
    } const cases[] = {
        {MATE_SCORE + 52, "#3\n"}, // mate_depth 6, halved
        {MATE_THRESHOLD, "#3\n"},
        {MATE_THRESHOLD - 1, "18999\n"},
        {-MATE_THRESHOLD + 1, "-18999\n"},
        {-(MATE_SCORE + 50), "-#1\n"},
        {-(MATE_SCORE + 48), "-#2\n"},
    };
    for (const auto& c : cases) {
        const std::string out = play(10, 1, 1, 1, c.score);
        EXPECT_TRUE(contains(out, std::string("\tVALUE: ") + c.value)) << out;
    }
}

TEST_F(Statistics, PromotionIsShownInLowerCaseForBlack) {
    position("4k3/8/8/8/8/8/3p4/7K", BLACK, 12);
    output_mode = 1;
    move_record m = record("d2", "d1", -PAWN);
    m.promotion = 1;
    m.promoted = -QUEEN;
    hand_over(m);
    think_start = clock_seconds();
    const std::string out = run_play();
    EXPECT_TRUE(contains(out, "\nmy move: d2d1q\nprincipal variation: d2d1q \n")) << out;
    EXPECT_EQ(board[sq("d1")], -QUEEN);
}

} // namespace
