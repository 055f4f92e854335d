// The 42 built-in test positions.
#include "board_test_util.h"

using namespace board_tests;

namespace {

using test_positions = board_fixture;

// Holds a test position's number, the placement set_test_position must produce, and whether it
// also sets plies_played to 25.
struct position_case {
    std::int32_t n;
    const char* placement;
    bool sets_plies;
};

// Exactly 12 entries have sets_plies set, which the count at the end of the first test checks.
// Positions 19 and 26 share the same placement.
const position_case positions[] = {
    {1, "3n4/p2N2p1/1p6/2p2N2/3n1pP1/1P6/P2PP3/8", false},
    {2, "q5k1/5p1p/5Qp1/8/8/8/5PPP/2B3K1", false},
    {3, "r3k3/ppp5/n7/3N4/8/8/2PP1P2/3K1B2", false},
    {4, "4r2k/qp4pp/8/6N1/4P3/PQ1P4/2P3P1/7K", true},
    {5, "7k/8/8/pppppppp/PPPPPPPP/8/8/K7", false},
    {6, "6k1/8/R7/5K2/8/8/8/8", false},
    {7, "1r3rk1/1q4p1/6P1/8/6P1/8/PPP3P1/1K1QR2R", true},
    {8, "kbK5/pp6/1P6/8/8/8/8/R7", true},
    {9, "3R4/6k1/5Np1/4K1P1/8/8/8/8", false},
    {10, "6B1/3K4/3p1Pkp/2p3np/1n3R1P/4p1R1/4Q1pp/6bb", false},
    {11, "8/8/8/3K1k2/2Q5/8/8/8", false},
    {12, "5rk1/5ppp/8/8/8/1B6/6PP/2R2RK1", false},
    {13, "r7/pp4k1/2p1r1P1/4p3/3nBpb1/P1BP4/1PP2PK1/R4R2", false},
    {14, "r2qkbnr/ppp2ppp/3p4/4p3/2BnP1b1/2NP1N2/PPP2PPP/R1BQK2R", false}, // on the start position
    {15, "r6k/1P6/8/8/8/8/8/7K", false},
    {16, "6rk/8/8/8/8/8/1p6/R1R4K", false},
    {17, "8/8/5k2/1P6/p7/8/6K1/8", false},
    {18, "6br/5Ppk/7p/8/8/8/8/7K", false},
    {19, "8/5ppp/8/5PPP/8/k7/8/K7", false},
    {20, "7k/8/8/8/2K5/8/P7/8", false},
    {21, "5k2/8/8/8/8/8/8/4K2R", false},
    {22, "2krr3/2pb2pp/1p1p1p2/p2P4/P1P2PP1/1P2R2P/3B4/2KR4", false},
    {23, "5RKb/4P1n1/2p4p/3p2p1/3B2Q1/5B2/r6k/4r3", false},
    {24, "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3", false},
    {25, "4k3/p7/8/8/8/8/P7/4K3", false},
    {26, "8/5ppp/8/5PPP/8/k7/8/K7", true},
    {27, "8/8/p3R3/1p5p/7p/6rp/5K1p/7k", false},
    {28, "k6K/8/p7/8/8/8/8/8", false},
    {29, "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7", true},
    {30, "k7/8/8/8/8/8/8/K6R", false},
    {31, "k7/8/8/8/8/8/BB6/K7", true},
    {32, "8/5k1p/1R2Rn2/5q2/1p6/6P1/5P2/6K1", false},
    {33, "7k/8/8/8/8/8/8/K7", false},
    {34, "8/k1P1q3/8/8/8/8/7P/7K", false},
    {35, "5r1k/q7/6Q1/8/8/8/8/7K", true},
    {36, "7k/8/8/8/3pP3/8/8/7K", false},
    {37, "r1q1r1k1/pp4bp/4n1p1/nP1Q1p2/P2P4/4B3/4BPPP/R3R1K1", false},
    {38, "k7/8/8/8/8/8/P7/K7", true},
    {39, "8/8/8/8/8/1kq5/8/RK6", true},
    {40, "3k4/8/8/8/4K3/4P3/8/8", true},
    {41, "8/8/5ppp/8/5PPP/K7/8/k7", true},
    {42, "r4rk1/3q3p/bppPp2P/p3Pp2/3P1P2/N4N2/2Q2K2/6RR", true},
};

TEST_F(test_positions, every_position_as_the_table_gives_it) {
    std::int32_t marked = 0;
    for (const position_case& c : positions) {
        new_game();                     // position 14 edits the start position
        // Side, plies and a castling flag are set to values other than the defaults. This shows
        // that set_test_position leaves them unchanged, except that it sets plies to 25 where the
        // table marks it.
        side_to_move = BLACK;
        plies_played = 3;
        a8_rook_moved = 1;
        // Every listed number must return 0.
        EXPECT_EQ(set_test_position(c.n), 0);
        EXPECT_EQ(placement(), c.placement) << "position " << c.n;
        EXPECT_EQ(plies_played, c.sets_plies ? 25 : 3) << "position " << c.n;
        EXPECT_EQ(side_to_move, BLACK);
        EXPECT_EQ(a8_rook_moved, 1);
        // Index 0 lies outside the 64 squares and must stay EMPTY after any position is set up.
        EXPECT_EQ(board[0], EMPTY);
        marked += c.sets_plies;
    }
    EXPECT_EQ(marked, 12);
}

TEST_F(test_positions, position_4_from_any_board) {
    // Queens fill both back ranks, so the expected placement proves position 4 rewrites every
    // square, not just its own pieces. hash_key stays at 5 because nothing here recomputes it.
    set_placement("QQQQQQQQ/8/8/8/8/8/8/qqqqqqqq");
    side_to_move = BLACK;
    plies_played = 0;
    hash_key = 5;
    set_test_position(4);
    EXPECT_EQ(placement(), "4r2k/qp4pp/8/6N1/4P3/PQ1P4/2P3P1/7K");
    EXPECT_EQ(plies_played, 25);
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(hash_key, 5u);
}

TEST_F(test_positions, position_14_edits_only_its_twenty_squares) {
    // Every square holds a white rook first; the edit writes exactly its squares.
    for (std::int32_t s = 1; s <= 64; ++s) board[s] = ROOK;
    plies_played = 9;
    set_test_position(14);
    EXPECT_EQ(placement(), "R2RRRRR/RRR2RRR/RRRp1RRR/RRRRpRRR/RRBnPRbR/RRNP1NRR/RRR2RRR/R1RRR2R");
    std::int32_t rooks = 0;
    for (std::int32_t s = 1; s <= 64; ++s) rooks += board[s] == ROOK;
    EXPECT_EQ(rooks, 64 - 20);
    EXPECT_EQ(plies_played, 9);
}

TEST_F(test_positions, other_numbers_change_nothing) {
    new_game();
    set_placement("4k3/8/8/3q4/8/8/8/4K3");
    plies_played = 4;
    // Numbers outside 1..42 change nothing. -2147483647 - 1 spells the smallest int32 value
    // without a literal that would not fit an int.
    for (const std::int32_t n : {0, 43, -1, 1000, -2147483647 - 1}) {
        EXPECT_EQ(set_test_position(n), 0);
        EXPECT_EQ(placement(), "4k3/8/8/3q4/8/8/8/4K3") << n;
        EXPECT_EQ(plies_played, 4) << n;
    }
}

TEST_F(test_positions, facts_about_the_set) {
    new_game();
    set_test_position(19);
    const std::string p19 = placement();
    // Position 26 must give the same placement as position 19.
    set_test_position(26);
    EXPECT_EQ(placement(), p19);
    set_test_position(1);
    std::int32_t kings = 0;
    // Black pieces are stored as negatives, so both colours' kings are counted; position 1 has
    // none.
    for (std::int32_t s = 1; s <= 64; ++s) kings += board[s] == KING || board[s] == -KING;
    EXPECT_EQ(kings, 0);
}

} // namespace
