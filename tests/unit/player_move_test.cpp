// The player's move: the parse of a move word, its effect on the board, the
// castling-moved flags, and the mate and stalemate test after it.
#include <gtest/gtest.h>

#include <string>

#include "interface/interface.h"
#include "test_board.h"

namespace {

void reset_game(const char* fen, std::int32_t side) {
    set_placement(fen);
    side_to_move = side;
    plies_played = 0;
    computer_side = WHITE;
    force_mode = 1;
    ep_file_by_ply[0] = 0;
    a1_rook_moved = h1_rook_moved = e1_king_moved = 0;
    a8_rook_moved = h8_rook_moved = e8_king_moved = 0;
}

// Applies a move word as the command loop does and returns what it printed.
std::string type_move(const char* word, bool* think = nullptr) {
    std::int32_t from = 0, to = 0;
    EXPECT_TRUE(parse_move(word, from, to)) << word;
    const char letter = std::string(word).size() >= 5 ? word[4] : '\0';
    testing::internal::CaptureStdout();
    const bool starts_think = apply_player_move(from, to, letter);
    if (think) *think = starts_think;
    return testing::internal::GetCapturedStdout();
}

struct parse_case {
    const char* word;
    bool is_move;
    std::int32_t from, to;
};

TEST(ParseMove, TwoLowerCaseSquareNamesMakeAMove) {
    const parse_case cases[] = {
        {"e2e4", true, 13, 29},   {"a1h8q", true, 1, 64},  {"h8a1", true, 64, 1},
        {"e2e4xyz", true, 13, 29}, {"e2e2", true, 13, 13}, {"e2", false, 0, 0},
        {"e2e", false, 0, 0},     {"", false, 0, 0},       {"E2E4", false, 0, 0},
        {"e2E4", false, 0, 0},    {"e9e4", false, 0, 0},   {"i2e4", false, 0, 0},
        {"e2e0", false, 0, 0},    {"2e4e", false, 0, 0},
    };
    for (const parse_case& c : cases) {
        std::int32_t from = 99, to = 99;
        EXPECT_EQ(parse_move(c.word, from, to), c.is_move) << c.word;
        if (c.is_move) {
            EXPECT_EQ(from, c.from) << c.word;
            EXPECT_EQ(to, c.to) << c.word;
        }
    }
}

struct board_case {
    const char* before;
    std::int32_t side;
    const char* word;
    const char* after;
};

TEST(ApplyPlayerMove, PutsTheMoveOnTheBoard) {
    const board_case cases[] = {
        // Castling moves the rook of that corner, whatever stood on the squares.
        {"4k3/8/8/8/8/8/8/4K2R", WHITE, "e1g1", "4k3/8/8/8/8/8/8/5RK1"},
        {"4k3/8/8/8/8/8/8/4K3", WHITE, "e1g1", "4k3/8/8/8/8/8/8/5RK1"},
        {"4k3/8/8/8/8/8/8/RN2KBNR", WHITE, "e1g1", "4k3/8/8/8/8/8/8/RN3RK1"},
        {"4k3/8/8/8/8/8/8/RN2K3", WHITE, "e1c1", "4k3/8/8/8/8/8/8/1NKR4"},
        {"r3k2r/8/8/8/8/8/8/4K3", BLACK, "e8g8", "r4rk1/8/8/8/8/8/8/4K3"},
        {"r3k2r/8/8/8/8/8/8/4K3", BLACK, "e8c8", "2kr3r/8/8/8/8/8/8/4K3"},
        // Only the king of that colour castles; anything else moves plainly.
        {"4k3/8/8/8/8/8/8/4Q2R", WHITE, "e1g1", "4k3/8/8/8/8/8/8/6QR"},
        {"4k3/8/8/8/8/8/8/4k2R", WHITE, "e1g1", "4k3/8/8/8/8/8/8/6kR"},
        // A pawn changing file onto an empty square takes the pawn behind it.
        {"4k3/8/8/3pP3/8/8/8/4K3", WHITE, "e5d6", "4k3/8/3P4/8/8/8/8/4K3"},
        {"4k3/8/3n4/3pP3/8/8/8/4K3", WHITE, "e5d6", "4k3/8/3P4/3p4/8/8/8/4K3"},
        {"4k3/8/8/8/3Pp3/8/8/4K3", BLACK, "e4d3", "4k3/8/8/8/8/3p4/8/4K3"},
        {"4k3/8/8/8/8/8/8/1N2K3", WHITE, "b1a3", "4k3/8/8/8/8/N7/8/4K3"},
        // ...also when no pawn stands there, and never off the board.
        {"4k3/8/8/8/8/8/1P6/4K3", WHITE, "b2a1", "4k3/8/8/8/8/8/8/P3K3"},
        {"4k3/6p1/8/8/8/8/8/4K3", BLACK, "g7h8", "4k2p/8/8/8/8/8/8/4K3"},
        // Promotion by the rank of the to-square, lower-case letters only.
        {"7k/4P3/8/8/8/8/8/K7", WHITE, "e7e8q", "4Q2k/8/8/8/8/8/8/K7"},
        {"7k/4P3/8/8/8/8/8/K7", WHITE, "e7e8", "4P2k/8/8/8/8/8/8/K7"},
        {"7k/4P3/8/8/8/8/8/K7", WHITE, "e7e8Q", "4P2k/8/8/8/8/8/8/K7"},
        {"7k/4P3/8/8/8/8/8/K7", WHITE, "e7e8x", "4P2k/8/8/8/8/8/8/K7"},
        {"4k3/8/8/8/8/8/3p4/K7", BLACK, "d2d1n", "4k3/8/8/8/8/8/8/K2n4"},
        {"4k3/8/8/8/8/8/R7/1K6", WHITE, "a2a1q", "4k3/8/8/8/8/8/8/qK6"},
        {"4k3/8/8/8/8/8/R7/1K6", WHITE, "a2a3q", "4k3/8/8/8/8/R7/8/1K6"},
        {"4k3/8/8/8/8/8/8/4K2R", WHITE, "e1g1q", "4k3/8/8/8/8/8/8/5Rq1"},
        {"4k3/8/8/8/8/8/8/4K2R", WHITE, "e1g1b", "4k3/8/8/8/8/8/8/5Rb1"},
        {"4k3/3P4/8/8/8/8/8/4K3", WHITE, "d7d8r", "3Rk3/8/8/8/8/8/8/4K3"},
        // No test of legality: an empty from-square or the same square twice.
        {START, WHITE, "e4e2", "rnbqkbnr/pppppppp/8/8/8/8/PPPP1PPP/RNBQKBNR"},
        {START, WHITE, "e2e2", "rnbqkbnr/pppppppp/8/8/8/8/PPPP1PPP/RNBQKBNR"},
        {START, WHITE, "d8d1", "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBqKBNR"},
    };
    for (const board_case& c : cases) {
        reset_game(c.before, c.side);
        type_move(c.word);
        EXPECT_EQ(placement(), c.after) << c.before << " " << c.word;
        EXPECT_EQ(board[0], EMPTY) << c.before << " " << c.word;
        EXPECT_EQ(plies_played, 1) << c.before << " " << c.word;
    }
}

TEST(ApplyPlayerMove, RecordsThePawnsFileOnlyForMovesFromItsStartRank) {
    struct ep_case {
        const char* before;
        std::int32_t side;
        const char* word;
        std::int32_t file;
    };
    const ep_case cases[] = {
        {START, WHITE, "e2e4", 5},
        {START, WHITE, "a2a3", 1},
        {START, BLACK, "h7h5", 8},
        {"4k3/8/8/8/8/2n5/1P6/4K3", WHITE, "b2c3", 2},
        {START, WHITE, "g1f3", 0},
        {"4k3/8/8/8/4P3/8/8/4K3", WHITE, "e4e5", 0},
        {"4k3/8/8/8/8/8/4p3/4K3", WHITE, "e2e1", 0}, // a black pawn on rank 2
    };
    for (const ep_case& c : cases) {
        reset_game(c.before, c.side);
        type_move(c.word);
        EXPECT_EQ(ep_file_by_ply[0], c.file) << c.word;
    }
}

TEST(ApplyPlayerMove, SetsTheCastlingFlagsOfTheSquaresItLeavesAndReaches) {
    struct flag_case {
        const char* word;
        std::int32_t e1, h1, a1, e8, a8, h8;
    };
    // Both kings and all four rooks at home, a white bishop on b2 and a black one on b7.
    const char* home = "r3k2r/1b6/8/8/8/8/1B6/R3K2R";
    const flag_case cases[] = {
        {"e1e2", 1, 0, 0, 0, 0, 0}, {"e1g1", 1, 0, 0, 0, 0, 0}, {"h1h5", 0, 1, 0, 0, 0, 0},
        {"a1a5", 0, 0, 1, 0, 0, 0}, {"e8c8", 0, 0, 0, 1, 0, 0}, {"a8a1", 0, 0, 1, 0, 1, 0},
        {"b2h8", 0, 0, 0, 0, 0, 1}, {"b7h1", 0, 1, 0, 0, 0, 0}, {"b2c3", 0, 0, 0, 0, 0, 0},
    };
    for (const flag_case& c : cases) {
        reset_game(home, WHITE);
        type_move(c.word);
        EXPECT_EQ(e1_king_moved, c.e1) << c.word;
        EXPECT_EQ(h1_rook_moved, c.h1) << c.word;
        EXPECT_EQ(a1_rook_moved, c.a1) << c.word;
        EXPECT_EQ(e8_king_moved, c.e8) << c.word;
        EXPECT_EQ(a8_rook_moved, c.a8) << c.word;
        EXPECT_EQ(h8_rook_moved, c.h8) << c.word;
    }
}

TEST(ApplyPlayerMove, AMovedRookOrKingKeepsTheEngineFromCastling) {
    // After the typed h1h2 and back the rook stands at home again, yet the king may
    // not castle short at a search ply any more.
    reset_game("4k3/8/8/8/8/8/8/4K2R", WHITE);
    const auto castlings_offered = [] {
        movegen(HORIZON_PLY, WHITE);
        std::int32_t n = 0;
        for (std::int32_t i = 1; i <= move_count[HORIZON_PLY]; ++i)
            n += move_list[HORIZON_PLY][i].castle;
        return n;
    };
    ASSERT_EQ(castlings_offered(), 1);
    type_move("h1h2");
    type_move("e8d8");
    type_move("h2h1");
    EXPECT_EQ(placement(), "3k4/8/8/8/8/8/8/4K2R");
    EXPECT_EQ(castlings_offered(), 0);
}

TEST(ApplyPlayerMove, PassesTheTurnAndAsksForAThinkOutsideForceMode) {
    reset_game(START, WHITE);
    force_mode = 0;
    bool think = false;
    EXPECT_EQ(type_move("e2e4", &think), "");
    EXPECT_TRUE(think);
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(computer_side, BLACK);

    reset_game(START, WHITE);
    EXPECT_EQ(type_move("e2e4", &think), "");
    EXPECT_FALSE(think);
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(computer_side, BLACK);
    // The turn passes whatever moved: both sides can be typed in turn.
    EXPECT_EQ(type_move("e7e5", &think), "");
    EXPECT_EQ(side_to_move, WHITE);
    EXPECT_EQ(computer_side, WHITE);
    EXPECT_EQ(plies_played, 2);
}

TEST(ApplyPlayerMove, FoolsMateEndsWithTheMateLineAndTheTurnUnchanged) {
    reset_game(START, WHITE);
    EXPECT_EQ(type_move("f2f3"), "");
    EXPECT_EQ(type_move("e7e5"), "");
    EXPECT_EQ(type_move("g2g4"), "");
    const std::uint64_t key = hash_key, lock = hash_lock;
    bool think = true;
    force_mode = 0; // even outside force mode no think follows a mate
    EXPECT_EQ(type_move("d8h4", &think), "result 0-1 {Black mates}\n");
    EXPECT_FALSE(think);
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(computer_side, BLACK);
    EXPECT_EQ(placement(), "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR");
    EXPECT_EQ(hash_key, key);
    EXPECT_EQ(hash_lock, lock);
    // Play goes on, still as moves of the side that mated.
    EXPECT_EQ(type_move("h4e1"), "");
    EXPECT_EQ(side_to_move, WHITE);
}

TEST(ApplyPlayerMove, WhiteMateAndStalemateLines) {
    // Back-rank mate by the rook.
    reset_game("6k1/5ppp/8/8/8/8/8/R5K1", WHITE);
    EXPECT_EQ(type_move("a1a8"), "result 1-0 {White mates}\n");
    EXPECT_EQ(side_to_move, WHITE);
    // Queen to g6: the black king on h8 is not in check but every reply loses it.
    reset_game("7k/5K2/8/8/8/8/8/6Q1", WHITE);
    EXPECT_EQ(type_move("g1g6"), "result 1/2-1/2 {Stalemate}\n");
    EXPECT_EQ(side_to_move, WHITE);
    // A side left without any piece has no reply at all and is not in check.
    reset_game("7k/8/8/8/8/8/8/K5Q1", WHITE);
    EXPECT_EQ(type_move("g1h8"), "result 1/2-1/2 {Stalemate}\n");
    // A side with an escape: nothing printed.
    reset_game("7k/5K2/8/8/8/8/8/6Q1", WHITE);
    EXPECT_EQ(type_move("g1g5"), "");
    EXPECT_EQ(side_to_move, BLACK);
}

} // namespace
