// Perft counts from the start position and from test position 4, and what a count
// leaves behind.
#include <cstring>

#include "board_test_util.h"

using namespace board_tests;

namespace {

using perft_counts = board_fixture;

std::int64_t count(std::int32_t depth) {
    perft_nodes = 0;
    perft(depth - 1, WHITE);
    return perft_nodes;
}

TEST_F(perft_counts, start_position_depths_1_to_5) {
    const std::int64_t expected[6] = {0, 20, 400, 8902, 197742, 4896998};
    for (std::int32_t depth = 1; depth <= 5; ++depth) {
        new_game();
        EXPECT_EQ(count(depth), expected[depth]) << "depth " << depth;
    }
}

TEST_F(perft_counts, test_position_4_white_first) {
    new_game();
    set_test_position(4);
    side_to_move = BLACK; // perft always starts with White
    EXPECT_EQ(count(1), 28);
    EXPECT_EQ(count(2), 769);
}

TEST_F(perft_counts, a_count_leaves_the_position_as_it_found_it) {
    fill_test_zobrist(7);
    set_placement("r3k2r/1P6/8/8/8/8/1p6/R3K2R");
    a8_rook_moved = 1;
    side_to_move = BLACK;
    plies_played = 30;
    hash_key = 111;
    hash_lock = 222;
    std::int32_t squares[65];
    std::memcpy(squares, board, sizeof squares);
    // A depth-3 count through promotions, captures and king captures.
    perft_nodes = 0;
    perft(2, WHITE);
    const std::int64_t low = perft_nodes;
    EXPECT_GT(low, 0);
    EXPECT_EQ(std::memcmp(squares, board, sizeof squares), 0);
    EXPECT_EQ(hash_key, 111u);
    EXPECT_EQ(hash_lock, 222u);
    EXPECT_EQ(a8_rook_moved, 1);
    EXPECT_EQ(a1_rook_moved + h1_rook_moved + e1_king_moved + h8_rook_moved + e8_king_moved, 0);
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(plies_played, 30);
    // Without the command's reset two counts add up.
    perft(2, WHITE);
    EXPECT_EQ(perft_nodes, 2 * low);
}

TEST_F(perft_counts, nothing_to_count) {
    set_placement("4k3/8/8/8/8/8/8/8"); // White has no piece
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(count(3), 0);
    new_game();
    perft_nodes = 0;
    perft(2, 0); // a value that names no side
    EXPECT_EQ(perft_nodes, 0);
    perft(-1, WHITE); // ply indexes outside the lists are ignored
    perft(PLY_COUNT, WHITE);
    EXPECT_EQ(perft_nodes, 0);
}

} // namespace
