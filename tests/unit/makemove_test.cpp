// Making and taking back moves: the board, the castling rook and flags, the
// double-step table and the incremental update of both position keys.
#include <cstring>
#include <utility>

#include "board_test_util.h"

using namespace board_tests;

namespace {

using key_pair = std::pair<std::uint64_t, std::uint64_t>;

// Checks make_move and unmake_move against references built apart from the live keys: the
// placement string, a saved copy of the board, and the keys that xor_keys and computed_keys derive
// from the whole board. Each test fills a list with movegen at some ply index, picks a record by
// its squares with find_move, makes it, checks the result and takes it back with the same ply and
// index. The live keys are the globals hash_key and hash_lock, and start_keys must run before the
// first make for a key check to mean anything. Each Black move XORs in side_toggle, so the live
// keys equal the board's keys toggled once for every Black move made.
class makemove : public board_fixture {
protected:
    // Runs before each test: after the base setup it fills the test Zobrist tables with the same
    // argument every time, so both key functions and make_move work from the same tables.
    void SetUp() override {
        board_fixture::SetUp();
        fill_test_zobrist(0x5EED);
    }
    // Sets the live keys to those of the board, as the thinking driver does.
    static void start_keys() {
        const key_pair k = xor_keys();
        hash_key = k.first;
        hash_lock = k.second;
    }
    static key_pair live_keys() { return {hash_key, hash_lock}; }
    // XORs the side term into both halves; applying it twice gives k back, which is how two Black
    // moves cancel.
    static key_pair toggled(key_pair k) {
        return {k.first ^ side_toggle().key, k.second ^ side_toggle().lock};
    }
};

// The take-back must put the captured black pawn back on d5 rather than just empty the square,
// which the placement comparison checks.
TEST_F(makemove, capture_and_take_back) {
    set_placement("4k3/8/8/3p4/8/4N3/8/4K3");
    movegen(30, WHITE);
    const std::int32_t i = find_move(30, "e3", "d5");
    ASSERT_NE(i, 0);
    make_move(30, i);
    EXPECT_EQ(board[sq("d5")], KNIGHT);
    EXPECT_EQ(board[sq("e3")], EMPTY);
    unmake_move(30, i);
    EXPECT_EQ(placement(), "4k3/8/8/3p4/8/4N3/8/4K3");
}

// The four records from first onward form one promotion group in the order queen, rook, knight,
// bishop. Each captures the rook on h8, so every take-back must restore -ROOK as well as the pawn.
TEST_F(makemove, promotions_put_the_new_piece_and_take_it_back) {
    set_placement("4k2r/6P1/8/8/8/8/1p6/4K3");
    movegen(30, WHITE);
    const std::int32_t first = find_move(30, "g7", "h8");
    ASSERT_NE(first, 0);
    const std::int32_t white[4] = {QUEEN, ROOK, KNIGHT, BISHOP};
    for (std::int32_t k = 0; k < 4; ++k) {
        make_move(30, first + k);
        EXPECT_EQ(board[sq("h8")], white[k]);
        EXPECT_EQ(board[sq("g7")], EMPTY);
        unmake_move(30, first + k);
        EXPECT_EQ(board[sq("h8")], -ROOK);
        EXPECT_EQ(board[sq("g7")], PAWN);
    }
    movegen(31, BLACK);
    const std::int32_t push = find_move(31, "b2", "b1");
    ASSERT_NE(push, 0);
    const std::int32_t black[4] = {-QUEEN, -ROOK, -KNIGHT, -BISHOP};
    for (std::int32_t k = 0; k < 4; ++k) {
        // Black's b2b1 is a push onto an empty square, so the take-back leaves b1 EMPTY.
        make_move(31, push + k);
        EXPECT_EQ(board[sq("b1")], black[k]);
        unmake_move(31, push + k);
        EXPECT_EQ(board[sq("b1")], EMPTY);
        EXPECT_EQ(board[sq("b2")], -PAWN);
    }
}

// movegen leaves a record's promoted field alone when it writes a non-promotion, so record 1 of
// the knight list still reads QUEEN. make_move must go by the promotion flag: the knight lands as
// itself and the keys still match the board.
TEST_F(makemove, a_leftover_promoted_field_is_not_read) {
    set_placement("8/6P1/8/8/8/8/8/8");
    movegen(30, WHITE); // records 1..4 carry promoted 5, 4, 2, 3
    set_placement("8/8/8/8/8/8/8/1N6");
    movegen(30, WHITE);
    const move_record& m = move_list[30][1];
    ASSERT_EQ(m.promotion, 0);
    ASSERT_EQ(m.promoted, QUEEN); // left from the earlier list
    start_keys();
    make_move(30, 1);
    EXPECT_EQ(board[m.to], KNIGHT);
    EXPECT_EQ(live_keys(), xor_keys());
    unmake_move(30, 1);
    EXPECT_EQ(board[sq("b1")], KNIGHT);
}

// ep_file_by_ply[ply] holds the file of a double step made from that ply's list: 5 for the e-pawn,
// since file_of counts a to h from 1. The take-back writes 0 instead of the earlier 7, and neither
// call touches index 54. A single step leaves the entry as it was.
TEST_F(makemove, double_steps_mark_their_ply_index) {
    new_game();
    movegen(55, WHITE);
    const std::int32_t e4 = find_move(55, "e2", "e4"), e3 = find_move(55, "e2", "e3");
    ep_file_by_ply[55] = 7;
    ep_file_by_ply[54] = 2;
    make_move(55, e4);
    EXPECT_EQ(ep_file_by_ply[55], 5);
    unmake_move(55, e4);
    EXPECT_EQ(ep_file_by_ply[55], 0); // cleared, not restored
    EXPECT_EQ(ep_file_by_ply[54], 2);
    ep_file_by_ply[55] = 3;
    make_move(55, e3);
    EXPECT_EQ(ep_file_by_ply[55], 3);
    unmake_move(55, e3);
    EXPECT_EQ(ep_file_by_ply[55], 3);
}

// One castling: the king's target square, the moving side, the placement expected after the make,
// and pointers to the flag globals the test sets before the take-back.
struct castling_case {
    const char* king_to;
    std::int32_t side;
    const char* after;      // placement after the make
    std::int32_t* cleared[2]; // flags the take-back clears
    std::int32_t* kept;     // a flag it leaves alone
};

TEST_F(makemove, the_four_castlings) {
    const char* before = "r3k2r/8/8/8/8/8/8/R3K2R";
    const castling_case cases[] = {
        {"g1", WHITE, "r3k2r/8/8/8/8/8/8/R4RK1", {&h1_rook_moved, &e1_king_moved}, &a1_rook_moved},
        {"c1", WHITE, "r3k2r/8/8/8/8/8/8/2KR3R", {&a1_rook_moved, &e1_king_moved}, &h1_rook_moved},
        {"g8", BLACK, "r4rk1/8/8/8/8/8/8/R3K2R", {&h8_rook_moved, &e8_king_moved}, &a8_rook_moved},
        {"c8", BLACK, "2kr3r/8/8/8/8/8/8/R3K2R", {&a8_rook_moved, &e8_king_moved}, &h8_rook_moved},
    };
    for (const castling_case& c : cases) {
        set_placement(before);
        movegen(52, c.side);
        const std::int32_t i = find_move(52, c.side == WHITE ? "e1" : "e8", c.king_to);
        ASSERT_NE(i, 0) << c.king_to;
        ASSERT_EQ(move_list[52][i].castle, 1);
        start_keys();
        const key_pair keys_before = live_keys();
        make_move(52, i);
        EXPECT_EQ(placement(), c.after) << c.king_to;
        // A Black castling counts as one Black move, so its keys carry the side term. A match with
        // both board-derived keys shows that the rook's move is folded into the keys along with
        // the king's.
        EXPECT_EQ(live_keys(), c.side == WHITE ? xor_keys() : toggled(xor_keys())) << c.king_to;
        EXPECT_EQ(live_keys(), c.side == WHITE ? computed_keys() : toggled(computed_keys()));
        // make sets no flag; the take-back clears that side's king and rook flags only
        EXPECT_EQ(*c.cleared[0] + *c.cleared[1] + *c.kept, 0);
        *c.cleared[0] = *c.cleared[1] = *c.kept = 1;
        // All three flags are 1 at this point, so the checks below separate the two flags the
        // take-back clears from the one it leaves.
        unmake_move(52, i);
        EXPECT_EQ(placement(), before) << c.king_to;
        EXPECT_EQ(live_keys(), keys_before) << c.king_to;
        EXPECT_EQ(*c.cleared[0], 0) << c.king_to;
        EXPECT_EQ(*c.cleared[1], 0) << c.king_to;
        // The kept flag is reset after this check because a later case clears it, and a set flag
        // bars that castling from the list, so find_move would return 0.
        EXPECT_EQ(*c.kept, 1) << c.king_to;
        *c.kept = 0;
    }
}

// side_to_move and plies_played are set to values unrelated to the White list, so the checks show
// that making and taking back a move reads and writes neither. The 26 records include both
// castlings. No make may set a castling flag, and the count stays 26 because make and take-back
// never regenerate the list.
TEST_F(makemove, game_state_is_not_touched) {
    set_placement("4k3/8/8/8/8/8/8/R3K2R");
    side_to_move = BLACK;
    plies_played = 13;
    movegen(52, WHITE);
    for (std::int32_t i = 1; i <= move_count[52]; ++i) {
        make_move(52, i);
        EXPECT_EQ(e1_king_moved + h1_rook_moved + a1_rook_moved, 0) << move_name(move_list[52][i]);
        unmake_move(52, i);
    }
    EXPECT_EQ(side_to_move, BLACK);
    EXPECT_EQ(plies_played, 13);
    EXPECT_EQ(move_count[52], 26);
}

// Each move uses its own ply index, counting down from 60, so a later movegen cannot overwrite a
// list whose record must still be taken back. The take-backs run in the reverse order of the
// makes.
TEST_F(makemove, keys_follow_a_sequence_and_come_back) {
    new_game();
    start_keys();
    const key_pair at_start = live_keys();
    movegen(60, WHITE);
    const std::int32_t e4 = find_move(60, "e2", "e4");
    make_move(60, e4);
    EXPECT_EQ(live_keys(), xor_keys());
    EXPECT_NE(live_keys(), at_start);
    movegen(59, BLACK);
    const std::int32_t e5 = find_move(59, "e7", "e5");
    make_move(59, e5);
    EXPECT_EQ(live_keys(), toggled(xor_keys()));
    EXPECT_EQ(live_keys(), toggled(computed_keys()));
    // One more move of each side.
    movegen(58, WHITE);
    const std::int32_t nf3 = find_move(58, "g1", "f3");
    make_move(58, nf3);
    EXPECT_EQ(live_keys(), toggled(xor_keys()));
    movegen(57, BLACK);
    const std::int32_t qh4 = find_move(57, "d8", "h4");
    make_move(57, qh4);
    EXPECT_EQ(live_keys(), xor_keys()); // two Black moves: the side terms cancel
    unmake_move(57, qh4);
    unmake_move(58, nf3);
    unmake_move(59, e5);
    unmake_move(60, e4);
    EXPECT_EQ(live_keys(), at_start);
    EXPECT_EQ(placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
}

// Every record of the lists of many positions: make gives the keys of the new
// board (with the side term for a Black move), take-back restores every square,
// both keys and the double-step table.
TEST_F(makemove, every_generated_move_is_taken_back_exactly) {
    rng r{42};
    std::int32_t moves_checked = 0, castlings = 0, promotion_captures = 0;
    // Generates for both sides at ply 0, below the castling horizon, and at 50 and 51, where
    // castling records appear. Before each make the double-step entry is set to 6, so make_move's
    // write of ep_file and the take-back's reset to 0 can be told apart from no write.
    auto check_board = [&]() {
        for (const std::int32_t side : {WHITE, BLACK})
            for (const std::int32_t ply : {0, 50, 51}) {
                movegen(ply, side);
                start_keys();
                // The copy covers board indices 0 to 64, so the memcmp below catches a stray write
                // to any of them.
                std::int32_t squares[65];
                std::memcpy(squares, board, sizeof squares);
                const key_pair keys = live_keys();
                for (std::int32_t i = 1; i <= move_count[ply]; ++i) {
                    const move_record& m = move_list[ply][i];
                    ep_file_by_ply[ply] = 6;
                    make_move(ply, i);
                    const key_pair want = m.piece < 0 ? toggled(xor_keys()) : xor_keys();
                    EXPECT_EQ(live_keys(), want) << move_name(m);
                    EXPECT_EQ(live_keys(), m.piece < 0 ? toggled(computed_keys()) : computed_keys());
                    EXPECT_EQ(board[m.from], EMPTY);
                    // A promotion leaves the promoted piece on the target square; any other move
                    // leaves the mover there.
                    EXPECT_EQ(board[m.to], m.promotion ? m.promoted : m.piece);
                    EXPECT_EQ(ep_file_by_ply[ply], m.ep_file ? m.ep_file : 6);
                    unmake_move(ply, i);
                    EXPECT_EQ(std::memcmp(squares, board, sizeof squares), 0) << move_name(m);
                    EXPECT_EQ(live_keys(), keys) << move_name(m);
                    EXPECT_EQ(ep_file_by_ply[ply], m.ep_file ? 0 : 6);
                    ++moves_checked;
                    castlings += m.castle;
                    promotion_captures += m.promotion && m.captured != EMPTY;
                }
            }
    };
    // The first placement puts pawns on b7 and b2 beside enemy rooks, so both sides get promotion
    // captures. Both placements have all four castlings open.
    for (const char* fen : {"r3k2r/1P6/8/8/8/8/1p6/R3K2R", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"}) {
        set_placement(fen);
        check_board();
    }
    // Each of the 42 test positions is checked as set and again after each of three random walks,
    // which alternate White and Black and take their lengths from r.
    for (std::int32_t n = 1; n <= 42; ++n) {
        new_game();
        set_test_position(n);
        check_board();
        for (std::int32_t leg = 0; leg < 3; ++leg) {
            random_walk(r, leg % 2 ? BLACK : WHITE, 1 + r.below(15));
            check_board();
        }
    }
    // These lower bounds show that the positions reached castlings and promotion captures, so the
    // checks above did not pass on lists that lacked them.
    EXPECT_GT(moves_checked, 15000);
    EXPECT_GE(castlings, 8);
    EXPECT_GE(promotion_captures, 16);
}

} // namespace
