// Squares, printing tables and the start position.
#include <cstring>

#include "board_test_util.h"

using namespace board_tests;

namespace {

// One row of the table below: an integer square and the file and rank it must give, including
// integers outside 1..64.
struct square_case {
    std::int32_t sq, file, rank;
};

TEST(board_squares, file_and_rank_of_any_integer) {
    // Files follow the remainder by 8 with 0 read as 8, so 100 gives 4 and -8 gives 8 while -3
    // keeps -3; ranks are held within 1..8, so 100 gives 8 and -16 gives 1.
    const square_case cases[] = {
        {0, 8, 1},   {1, 1, 1},   {5, 5, 1},  {8, 8, 1},   {9, 1, 2},     {16, 8, 2},
        {56, 8, 7},  {57, 1, 8},  {61, 5, 8}, {64, 8, 8},  {65, 1, 8},    {72, 8, 8},
        {100, 4, 8}, {-1, -1, 1}, {-3, -3, 1}, {-7, -7, 1}, {-8, 8, 1},  {-16, 8, 1},
    };
    for (const square_case& c : cases) {
        EXPECT_EQ(file_of(c.sq), c.file) << "square " << c.sq;
        EXPECT_EQ(rank_of(c.sq), c.rank) << "square " << c.sq;
    }
    // Squares 1..64 run a1 to h8 rank by rank: e8 is rank 8, file 5, and 8*7+5 = 61.
    for (std::int32_t s = 1; s <= 64; ++s) EXPECT_EQ(s, 8 * (rank_of(s) - 1) + file_of(s));
}

TEST(board_squares, names_and_letters) {
    EXPECT_STREQ(square_name[0], "");
    EXPECT_STREQ(square_name[1], "a1");
    EXPECT_STREQ(square_name[5], "e1");
    EXPECT_STREQ(square_name[8], "h1");
    EXPECT_STREQ(square_name[9], "a2");
    EXPECT_STREQ(square_name[61], "e8");
    EXPECT_STREQ(square_name[64], "h8");
    // Every name must read back through sq to the index it is stored at.
    for (std::int32_t s = 1; s <= 64; ++s) EXPECT_EQ(sq(square_name[s]), s);

    EXPECT_EQ(std::strlen(piece_letter), 13u);
    EXPECT_STREQ(piece_letter, "kqrbnp PNBRQK");
    // The string is indexed by piece code + 6, so these checks fix EMPTY at 0, PAWN at 1, KNIGHT
    // at 3 and KING at 6, with Black's pieces as the negated codes.
    EXPECT_EQ(piece_letter[EMPTY + 6], ' ');
    EXPECT_EQ(piece_letter[-KING + 6], 'k');
    EXPECT_EQ(piece_letter[KING + 6], 'K');
    EXPECT_EQ(piece_letter[-PAWN + 6], 'p');
    EXPECT_EQ(piece_letter[KNIGHT + 6], 'N');
}

// The distance is Euclidean over the file and rank differences and cut down, not rounded: a1 to h8
// differs by 7 and 7, about 9.9, so 9; swapping the squares gives the same.
TEST(board_squares, square_distance_truncates) {
    EXPECT_EQ(square_distance(sq("a1"), sq("h8")), 9); // sqrt(98)
    EXPECT_EQ(square_distance(sq("e1"), sq("e1")), 0);
    EXPECT_EQ(square_distance(sq("a1"), sq("b2")), 1); // sqrt(2)
    EXPECT_EQ(square_distance(sq("a1"), sq("a8")), 7);
    EXPECT_EQ(square_distance(sq("h8"), sq("a1")), 9);
    EXPECT_EQ(square_distance(sq("b1"), sq("c3")), 2); // sqrt(5)
}

using board_game = board_fixture;

TEST_F(board_game, new_game_resets_the_listed_state_whatever_it_held) {
    // Queens fill both back ranks so that any square new_game failed to set would show in the
    // placement.
    set_placement("QQQQQQQQ/8/8/8/8/8/8/qqqqqqqq");
    side_to_move = BLACK;
    plies_played = 77;
    a1_rook_moved = h1_rook_moved = e1_king_moved = 1;
    a8_rook_moved = h8_rook_moved = e8_king_moved = 1;

    EXPECT_EQ(new_game(), 0);

    EXPECT_EQ(placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    std::int32_t occupied = 0;
    for (std::int32_t s = 1; s <= 64; ++s) occupied += board[s] != EMPTY;
    EXPECT_EQ(occupied, 32);
    EXPECT_EQ(board[5], KING);
    EXPECT_EQ(board[61], -KING);
    // With equal material on both sides the signed piece codes cancel to 0.
    EXPECT_EQ(board_sum(), 0);
    EXPECT_EQ(side_to_move, WHITE);
    EXPECT_EQ(plies_played, 0);
    EXPECT_EQ(a1_rook_moved + h1_rook_moved + e1_king_moved + a8_rook_moved + h8_rook_moved +
                  e8_king_moved,
              0);
}

TEST_F(board_game, new_game_leaves_everything_else_alone) {
    // These four are not in the fixture's saved set, so the test keeps them itself and puts them
    // back at the end.
    const std::int32_t outer_flags[4] = {computer_side, force_mode, output_mode, time_per_move};
    computer_side = WHITE;
    force_mode = 1;
    output_mode = 1;
    time_per_move = 3;
    show_moves = 0;
    hash_key = 1234;
    hash_lock = 5678;
    history[60][13][29] = 9;
    ply_slots[60].killer1.from = 13;
    move_count[7] = 3;
    move_list[7][1].from = 44;
    ep_file_by_ply[7] = 5;
    perft_nodes = 99;
    const std::int32_t saved_engine_flags[4] = {computer_side, force_mode, output_mode, time_per_move};

    new_game();

    // Index 0 lies outside the 64 squares and must stay EMPTY.
    EXPECT_EQ(board[0], EMPTY);
    EXPECT_EQ(computer_side, saved_engine_flags[0]);
    EXPECT_EQ(force_mode, saved_engine_flags[1]);
    EXPECT_EQ(output_mode, saved_engine_flags[2]);
    EXPECT_EQ(time_per_move, saved_engine_flags[3]);
    EXPECT_EQ(show_moves, 0);
    // new_game keeps the old keys, so a caller that needs keys of the start position has to build
    // them itself.
    EXPECT_EQ(hash_key, 1234u);
    EXPECT_EQ(hash_lock, 5678u);
    EXPECT_EQ(history[60][13][29], 9);
    EXPECT_EQ(ply_slots[60].killer1.from, 13);
    EXPECT_EQ(move_count[7], 3);
    EXPECT_EQ(move_list[7][1].from, 44);
    EXPECT_EQ(ep_file_by_ply[7], 5);
    EXPECT_EQ(perft_nodes, 99);

    computer_side = outer_flags[0];
    force_mode = outer_flags[1];
    output_mode = outer_flags[2];
    time_per_move = outer_flags[3];
}

TEST_F(board_game, board_sum_counts_white_minus_black) {
    set_placement("4k3/8/8/8/8/8/8/Q3K3");
    // board_sum adds the signed piece codes: queen 5 plus king 6 minus king 6 gives 5, and a lone
    // black king gives -6.
    EXPECT_EQ(board_sum(), 5);
    set_placement("4k3/8/8/8/8/8/8/8");
    EXPECT_EQ(board_sum(), -6);
}

} // namespace
