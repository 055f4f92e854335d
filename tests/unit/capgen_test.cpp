// The capture generator against the full generator, its own examples, and the
// king-capture test.
#include <string>
#include <vector>

#include "board_test_util.h"

using namespace board_tests;

namespace {

using capgen_lists = board_fixture;

// capgen's list must be movegen's list with the quiet moves left out, record by
// record; `promoted` means something only on promotion records.
testing::AssertionResult capgen_matches_movegen(std::int32_t ply, std::int32_t side) {
    // Both generators write list `ply`, so movegen's captures are copied out before capgen
    // overwrites it.
    movegen(ply, side);
    std::vector<move_record> want;
    for (std::int32_t i = 1; i <= move_count[ply]; ++i)
        if (move_list[ply][i].captured != EMPTY) want.push_back(move_list[ply][i]);
    capgen(ply, side);
    if (move_count[ply] != static_cast<std::int32_t>(want.size()))
        return testing::AssertionFailure() << "ply " << ply << " side " << side << ": " << move_count[ply]
                                           << " captures, movegen has " << want.size();
    for (std::int32_t i = 1; i <= move_count[ply]; ++i) {
        const move_record& a = move_list[ply][i];
        const move_record& b = want[i - 1];
        // Every field including score must agree, so capgen must score captures with the same hash
        // move, killers and history as movegen; promoted is compared only on promotion records.
        const bool same = a.from == b.from && a.to == b.to && a.piece == b.piece &&
                          a.captured == b.captured && a.promotion == b.promotion &&
                          a.castle == b.castle && a.ep_file == b.ep_file && a.reserved == b.reserved &&
                          a.score == b.score && (a.promotion == 0 || a.promoted == b.promoted);
        if (!same)
            return testing::AssertionFailure() << "ply " << ply << " side " << side << " record " << i
                                               << ": " << move_name(a) << " score " << a.score
                                               << ", movegen " << move_name(b) << " score " << b.score;
    }
    return testing::AssertionSuccess();
}

// Points the ordering slots of `ply` at moves of the current list, so that the
// bonuses come into play: the hash move at a capture where there is one.
void aim_slots(rng& r, std::int32_t ply, std::int32_t side) {
    movegen(ply, side);
    const std::int32_t n = move_count[ply];
    // With no move at all the slots keep whatever they held.
    if (n == 0) return;
    ply_slot& slot = ply_slots[ply];
    const move_record& a = move_list[ply][1 + r.below(n)];
    const move_record& b = move_list[ply][1 + r.below(n)];
    std::int32_t capture = 0;
    for (std::int32_t i = 1; i <= n; ++i)
        if (move_list[ply][i].captured != EMPTY && (capture == 0 || r.below(3) == 0)) capture = i;
    const move_record& h = move_list[ply][capture ? capture : 1];
    slot.hash_move.from = h.from, slot.hash_move.to = h.to;
    slot.killer1.from = a.from, slot.killer1.to = a.to;
    // killer2's from and to are drawn separately, so it can join a's from with b's to and name a
    // move that is not in the list.
    slot.killer2.from = r.below(2) ? a.from : b.from;
    slot.killer2.to = r.below(2) ? a.to : b.to;
}

TEST_F(capgen_lists, equals_the_full_list_filtered_to_captures) {
    // Five plies, each with its own history rows, list and ordering slots.
    constexpr std::int32_t plies[] = {0, 1, 17, 50, 53};
    rng r{20021119};
    // Random history values 0..39 make the history part of the scores differ from move to move.
    for (const std::int32_t p : plies)
        for (int from = 1; from <= 64; ++from)
            for (int to = 1; to <= 64; ++to) history[p][from][to] = r.below(40);

    std::int32_t boards = 0, captures_seen = 0, promotions_seen = 0, kings_seen = 0;
    auto check_board = [&](const char* what) {
        ++boards;
        for (const std::int32_t side : {WHITE, BLACK})
            for (const std::int32_t p : plies) {
                // The slots are aimed after movegen has filled the list; the comparison then
                // regenerates both lists with those slots in place.
                aim_slots(r, p, side);
                EXPECT_TRUE(capgen_matches_movegen(p, side)) << what << " board " << boards;
                // After the comparison list p holds capgen's captures, so these counters tally
                // capgen's records.
                captures_seen += move_count[p];
                for (std::int32_t i = 1; i <= move_count[p]; ++i) {
                    promotions_seen += move_list[p][i].promotion;
                    kings_seen += move_list[p][i].captured == KING || move_list[p][i].captured == -KING;
                }
            }
    };

    for (std::int32_t n = 1; n <= 42; ++n) {
        new_game();
        set_test_position(n);
        check_board("test position");
    }
    // Starts 0..42, four walks each and four legs per walk give 688 boards after the 42 fixed
    // ones, each checked for 2 sides at 5 plies.
    for (std::int32_t start = 0; start <= 42; ++start) {
        for (std::int32_t walk = 0; walk < 4; ++walk) {
            new_game();
            set_test_position(start);
            std::int32_t side = r.below(2) ? WHITE : BLACK;
            for (std::int32_t leg = 0; leg < 4; ++leg) {
                // random_walk plays at its default ply 45, outside the five checked plies, so the
                // walk never overwrites a list under test.
                side = random_walk(r, side, 1 + r.below(12));
                check_board("random walk");
            }
        }
    }
    // The walks really reach positions full of captures, promotions and king captures.
    EXPECT_GT(captures_seen, 5000);
    EXPECT_GT(promotions_seen, 50);
    EXPECT_GT(kings_seen, 50);
}

TEST_F(capgen_lists, castling_board_gives_only_the_rook_captures) {
    set_placement("r3k2r/8/8/8/8/8/8/R3K2R");
    // 42 in the count of list 49 is a marker: generating at ply 50 must not touch the list before
    // it.
    move_count[49] = 42;
    movegen(50, WHITE);
    // Rook a1 has 10 moves, rook h1 9, and the king 5 steps plus 2 castlings, 26 in all.
    EXPECT_EQ(move_count[50], 26); // castlings included
    EXPECT_TRUE(list_has(50, "e1", "g1"));
    move_count[49] = 42;
    capgen(50, WHITE);
    // Of those only the two rook moves onto the enemy rooks capture; castlings are not captures.
    EXPECT_EQ(list_names(50), "a1a8 h1h8");
    EXPECT_EQ(move_count[49], 42);
    capgen(50, BLACK);
    EXPECT_EQ(list_names(50), "a8a1 h8h1");
    EXPECT_EQ(move_count[49], 42);
}

TEST_F(capgen_lists, promotion_captures_and_edges) {
    set_placement("2k2n1r/6P1/8/8/8/8/8/K7");
    capgen(5, WHITE);
    // Each capturing promotion gives four records, queen, rook, knight, bishop in that order; the
    // straight push to g8 is quiet and left out.
    EXPECT_EQ(list_names(5), "g7h8 g7h8 g7h8 g7h8 g7f8 g7f8 g7f8 g7f8");
    const std::int32_t white_promoted[4] = {QUEEN, ROOK, KNIGHT, BISHOP};
    for (std::int32_t i = 1; i <= 8; ++i) {
        const move_record& m = move_list[5][i];
        EXPECT_EQ(m.promotion, 1);
        EXPECT_EQ(m.piece, PAWN);
        EXPECT_EQ(m.promoted, white_promoted[(i - 1) % 4]);
        EXPECT_EQ(m.captured, i <= 4 ? -ROOK : -KNIGHT);
        // The four records of one capture share the score of the first of them.
        EXPECT_EQ(m.score, move_list[5][i <= 4 ? 1 : 5].score);
    }

    set_placement("7k/8/8/8/8/4K3/1p6/R1R5");
    capgen(5, BLACK);
    EXPECT_EQ(list_names(5), "b2a1 b2a1 b2a1 b2a1 b2c1 b2c1 b2c1 b2c1");
    const std::int32_t black_promoted[4] = {-QUEEN, -ROOK, -KNIGHT, -BISHOP};
    for (std::int32_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(move_list[5][i].promoted, black_promoted[(i - 1) % 4]);
        EXPECT_EQ(move_list[5][i].captured, ROOK);
        EXPECT_EQ(move_list[5][i].piece, -PAWN);
    }

    // The pawn on h2 (square 16) plus 9 would reach a4 (25) by wrapping round the board edge, so
    // only h2g3 may appear; the next board checks the same for a2 (9) plus 7 reaching h2 (16).
    set_placement("4k3/8/8/8/n7/6n1/7P/4K3");
    capgen(5, WHITE);
    EXPECT_EQ(list_names(5), "h2g3");
    set_placement("4k3/8/8/8/8/1n6/P6n/4K3");
    capgen(5, WHITE);
    EXPECT_EQ(list_names(5), "a2b3");
}

TEST_F(capgen_lists, queen_example_with_its_scores) {
    set_placement("4k3/8/3r1p2/4P3/3Q4/8/1n6/4K1b1");
    set_squares(ply_slots[10].hash_move, "d4", "d6");
    set_squares(ply_slots[10].killer1, "d4", "b2");
    set_squares(ply_slots[10].killer2, "d4", "d6");
    history[10][sq("d4")][sq("d6")] = 7;
    capgen(10, WHITE);
    // Records stay in generation order, not sorted by score: the queen's captures come before the
    // pawn's, and d4d6, which carries the hash-move, killer2 and history entries, is second.
    EXPECT_EQ(list_names(10), "d4b2 d4d6 d4g1 e5f6 e5d6");
    const std::int32_t scores[5] = {52, 1436, 3, 1, 4};
    for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(move_list[10][i].score, scores[i - 1]) << i;
    for (std::int32_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(move_list[10][i].castle, 0);
        EXPECT_EQ(move_list[10][i].ep_file, 0);
        EXPECT_EQ(move_list[10][i].reserved, 0);
        EXPECT_EQ(move_list[10][i].promotion, 0);
    }
}

TEST_F(capgen_lists, no_captures_no_side_no_print) {
    new_game();
    for (const std::int32_t p : {0, 1, 50, 98})
        for (const std::int32_t side : {WHITE, BLACK}) {
            // A stale count of 9 must be replaced by 0 when there is no capture.
            move_count[p] = 9;
            capgen(p, side);
            EXPECT_EQ(move_count[p], 0);
        }
    set_placement("4k3/8/8/8/8/3r4/4P3/4K3");
    move_list[4][1].from = 17;
    move_count[4] = 9;
    // Sides 0 and 3 name neither colour: the count is zeroed and the stored records stay as they
    // were.
    capgen(4, 0);
    EXPECT_EQ(move_count[4], 0);
    capgen(4, 3);
    EXPECT_EQ(move_count[4], 0);
    EXPECT_EQ(move_list[4][1].from, 17);

    // Unlike movegen, capgen prints nothing even with show_moves set.
    show_moves = 1;
    testing::internal::CaptureStdout();
    capgen(4, WHITE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    show_moves = 0;
    EXPECT_EQ(list_names(4), "e2d3");
}

// One in_check case: the board, the side whose king is asked about, the answer and the opponent's
// capture list left in list 0.
struct check_case {
    const char* what;
    const char* fen;
    std::int32_t side;
    std::int32_t expected;
    const char* list0; // what the test leaves in list 0
};

TEST_F(capgen_lists, in_check_answers_whether_the_king_can_be_taken) {
    // List 0 holds the other side's captures: with White asked, a black pawn on d2 gives four
    // promotion records onto e1, and a rook whose file a white pawn blocks takes that pawn
    // instead.
    const check_case cases[] = {
        {"start, White", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", WHITE, 0, ""},
        {"start, Black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", BLACK, 0, ""},
        {"kings face each other, White", "8/8/8/4k3/4K3/8/8/8", WHITE, 1, "e5e4"},
        {"kings face each other, Black", "8/8/8/4k3/4K3/8/8/8", BLACK, 1, "e4e5"},
        {"black pawn d2 takes e1", "k7/8/8/8/8/8/3p4/4K3", WHITE, 1, "d2e1 d2e1 d2e1 d2e1"},
        {"black pawn e2 in front of the king", "k7/8/8/8/8/8/4p3/4K3", WHITE, 0, ""},
        {"black knight f3", "k7/8/8/8/8/5n2/8/4K3", WHITE, 1, "f3e1"},
        {"black knight d3", "k7/8/8/8/8/3n4/8/4K3", WHITE, 1, "d3e1"},
        {"rook e8 blocked by a white pawn", "k3r3/8/8/8/4P3/8/8/4K3", WHITE, 0, "e8e4"},
        {"rook e8 blocked by a black pawn", "k3r3/8/8/8/4p3/8/8/4K3", WHITE, 0, ""},
        {"rook e8 with a free file", "k3r3/8/8/8/8/8/8/4K3", WHITE, 1, "e8e1"},
        {"white pawn f7 takes e8", "4k3/5P2/8/8/8/8/8/4K3", BLACK, 1, "f7e8 f7e8 f7e8 f7e8"},
        {"white pawn e7 in front of the king", "4k3/4P3/8/8/8/8/8/4K3", BLACK, 0, ""},
        {"bishop on the long diagonal", "7k/8/8/8/8/8/8/B3K3", BLACK, 1, "a1h8"},
        {"no white king", "4k3/8/8/8/8/8/8/R7", WHITE, 0, ""},
        {"two white kings, one attacked", "4k3/8/8/8/8/1n6/8/K3K3", WHITE, 1, "b3a1"},
    };
    for (const check_case& c : cases) {
        set_placement(c.fen);
        EXPECT_EQ(in_check(c.side), c.expected) << c.what;
        EXPECT_EQ(list_names(0), c.list0) << c.what;
    }
}

TEST_F(capgen_lists, in_check_overwrites_list_zero_whatever_it_held) {
    new_game();
    show_moves = 1;
    testing::internal::CaptureStdout();
    movegen(0, WHITE);
    testing::internal::GetCapturedStdout();
    show_moves = 0;
    // A full list of the 20 start moves is put in list 0 first, so that the overwrite below is
    // visible.
    ASSERT_EQ(move_count[0], 20);
    set_placement("k7/8/8/8/8/5n2/8/4K3");
    EXPECT_EQ(in_check(WHITE), 1);
    EXPECT_EQ(list_names(0), "f3e1");
    // The captured code is the positive KING, White's own king.
    EXPECT_EQ(move_list[0][1].captured, KING);

    // A value that names no side is answered 0 and leaves the list alone.
    EXPECT_EQ(in_check(0), 0);
    EXPECT_EQ(in_check(3), 0);
    EXPECT_EQ(list_names(0), "f3e1");
}

} // namespace
