// The full move generator: order of the records, pawn, slider, knight and king
// targets, promotions, castling and its attack test, scores, printing and the
// bound of a list.
#include <string>

#include "board_test_util.h"

using namespace board_tests;

namespace {

using movegen_lists = board_fixture;

// Drives movegen over hand-set placements and compares the lists it writes, by move name and by
// record field, with expected results. Records run from index 1 to move_count[ply] in ascending
// square order, a1 being square 1 and h8 square 64. Within a square each piece has a fixed order
// of targets, so every expected string also pins that order down. Castling appears only at ply
// indices from HORIZON_PLY up, and its attack test writes the lists of the plies below, which
// several tests check. Scores add a capture value, a history counter and bonuses from the three
// per-ply slots.
constexpr const char* START_WHITE =
    "b1c3 b1a3 g1h3 g1f3 a2a4 a2a3 b2b4 b2b3 c2c4 c2c3 d2d4 d2d3 e2e4 e2e3 f2f4 f2f3 g2g4 "
    "g2g3 h2h4 h2h3";
constexpr const char* START_BLACK =
    "a7a5 a7a6 b7b5 b7b6 c7c5 c7c6 d7d5 d7d6 e7e5 e7e6 f7f5 f7f6 g7g5 g7g6 h7h5 h7h6 b8a6 "
    "b8c6 g8f6 g8h6";

// One expected list: space-separated names in generation order, compared as one string. An empty
// string means the side or square has no move.
struct list_case {
    const char* what;
    const char* fen;
    std::int32_t side;
    std::int32_t ply;
    const char* from; // only the moves of this square, or nullptr for the whole list
    const char* moves;
};

// The start lists are the same at plies 49 to 52 because castling is blocked there. Slider cases
// fix a ring order: every direction at distance one, then every direction at distance two, and so
// on. A direction stops at its first piece, which is included only when it is an enemy. Pawn cases
// fix double step, then single step, then captures. The wrap cases place a target on the square an
// index step of 7 or 9 would reach across the board edge: h2 plus 9 is a4.
const list_case list_cases[] = {
    {"start, White", START, WHITE, 0, nullptr, START_WHITE},
    {"start, White, ply 49", START, WHITE, 49, nullptr, START_WHITE},
    {"start, White, ply 50", START, WHITE, 50, nullptr, START_WHITE},
    {"start, White, ply 51", START, WHITE, 51, nullptr, START_WHITE},
    {"start, Black", START, BLACK, 0, nullptr, START_BLACK},
    {"start, Black, ply 50", START, BLACK, 50, nullptr, START_BLACK},
    {"start, Black, ply 52", START, BLACK, 52, nullptr, START_BLACK},
    {"bishop d4", "8/8/8/8/3B4/8/8/8", WHITE, 3, nullptr,
     "d4e5 d4c5 d4c3 d4e3 d4f6 d4b6 d4b2 d4f2 d4g7 d4a7 d4a1 d4g1 d4h8"},
    {"queen d4 among pieces", "8/8/3P4/8/3Q2n1/8/1p6/8", WHITE, 3, "d4",
     "d4e5 d4c5 d4c3 d4e3 d4e4 d4c4 d4d5 d4d3 d4f6 d4b6 d4b2 d4f2 d4f4 d4b4 d4d2 d4g7 d4a7 "
     "d4g1 d4g4 d4a4 d4d1 d4h8"},
    {"knight d4", "8/8/8/8/3N4/8/8/8", WHITE, 3, nullptr, "d4c2 d4e2 d4e6 d4c6 d4b3 d4b5 d4f3 d4f5"},
    {"knight a1", "8/8/8/8/8/8/8/N7", WHITE, 3, nullptr, "a1b3 a1c2"},
    {"knight h4", "8/8/8/8/7N/8/8/8", WHITE, 3, nullptr, "h4g2 h4g6 h4f3 h4f5"},
    {"king d4", "8/8/8/8/3K4/8/8/8", WHITE, 3, nullptr, "d4e4 d4c4 d4d5 d4d3 d4e5 d4c5 d4e3 d4c3"},
    {"king h4", "8/8/8/8/7K/8/8/8", WHITE, 3, nullptr, "h4g4 h4h5 h4h3 h4g5 h4g3"},
    {"black king a1", "8/8/8/8/8/8/8/k7", BLACK, 3, nullptr, "a1b1 a1a2 a1b2"},
    {"rook h3 has no step to a4", "8/8/8/8/8/7R/8/8", WHITE, 3, nullptr,
     "h3g3 h3h4 h3h2 h3f3 h3h5 h3h1 h3e3 h3h6 h3d3 h3h7 h3c3 h3h8 h3b3 h3a3"},
    {"rook stops at own piece, takes enemy", "8/8/8/8/8/8/N7/R1r5", WHITE, 3, "a1", "a1b1 a1c1"},
    {"white pawn e2, e3 blocked", "4k3/8/8/8/8/4n3/4P3/4K3", WHITE, 3, "e2", ""},
    {"white pawn e2, e4 blocked", "4k3/8/8/8/4n3/8/4P3/4K3", WHITE, 3, "e2", "e2e3"},
    {"white pawn e2, own piece on e3", "4k3/8/8/8/8/4N3/4P3/4K3", WHITE, 3, "e2", ""},
    {"white pawn takes only enemies", "4k3/8/8/8/8/3N1n2/4P3/4K3", WHITE, 3, "e2", "e2e4 e2e3 e2f3"},
    {"black pawn e7, e6 blocked", "4k3/4p3/4N3/8/8/8/8/4K3", BLACK, 3, "e7", ""},
    {"black pawn e7, e5 blocked", "4k3/4p3/8/4N3/8/8/8/4K3", BLACK, 3, "e7", "e7e6"},
    {"white pawn h2 does not wrap to a4", "4k3/8/8/8/n7/6n1/7P/4K3", WHITE, 3, "h2", "h2h4 h2h3 h2g3"},
    {"white pawn a2 does not wrap to h2", "4k3/8/8/8/8/1n6/P6n/4K3", WHITE, 3, "a2", "a2a4 a2a3 a2b3"},
    {"black pawn a7 does not wrap to h5", "4k3/p7/1N6/7N/8/8/8/4K3", BLACK, 3, "a7", "a7a5 a7a6 a7b6"},
    {"black pawn h7 does not wrap to a7", "4k3/N6p/6N1/8/8/8/8/4K3", BLACK, 3, "h7", "h7h5 h7h6 h7g6"},
    {"white pawn on g7 promotes by capture only", "5nbr/6P1/8/8/8/8/8/8", WHITE, 3, nullptr,
     "g7h8 g7h8 g7h8 g7h8 g7f8 g7f8 g7f8 g7f8"},
    {"castling at ply 50", "4k3/8/8/8/8/8/8/R3K2R", WHITE, 50, nullptr,
     "a1b1 a1a2 a1c1 a1a3 a1d1 a1a4 a1a5 a1a6 a1a7 a1a8 e1g1 e1c1 e1f1 e1d1 e1e2 e1f2 e1d2 h1g1 "
     "h1h2 h1f1 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8"},
    {"no castling at ply 49", "4k3/8/8/8/8/8/8/R3K2R", WHITE, 49, nullptr,
     "a1b1 a1a2 a1c1 a1a3 a1d1 a1a4 a1a5 a1a6 a1a7 a1a8 e1f1 e1d1 e1e2 e1f2 e1d2 h1g1 h1h2 h1f1 "
     "h1h3 h1h4 h1h5 h1h6 h1h7 h1h8"},
    {"black castling at ply 50", "r3k2r/8/8/8/8/8/8/4K3", BLACK, 50, "e8",
     "e8g8 e8c8 e8f8 e8d8 e8e7 e8f7 e8d7"},
    {"knight captures the king", "4k3/8/3N4/8/8/8/8/4K3", WHITE, 3, "d6",
     "d6c4 d6e4 d6e8 d6c8 d6b5 d6b7 d6f5 d6f7"},
    {"no pieces of the side", "4k3/8/8/8/8/8/8/8", WHITE, 3, nullptr, ""},
};

// When from is set, only that square's records are named, so other pieces in the placement need
// not be listed.
TEST_F(movegen_lists, examples_in_generation_order) {
    for (const list_case& c : list_cases) {
        set_placement(c.fen);
        movegen(c.ply, c.side);
        const std::string got = c.from ? list_names_from(c.ply, sq(c.from)) : list_names(c.ply);
        EXPECT_EQ(got, c.moves) << c.what;
    }
}

// Only a double step, an index difference of 16, carries ep_file, set to the pawn's file. In
// Black's start list the odd records are the double steps a7a5 to h7h5, so record 5, c7c5, carries
// 3.
TEST_F(movegen_lists, record_fields) {
    set_placement(START);
    movegen(0, WHITE);
    ASSERT_EQ(move_count[0], 20);
    for (std::int32_t i = 1; i <= 20; ++i) {
        const move_record& m = move_list[0][i];
        EXPECT_EQ(m.piece, board[m.from]);
        EXPECT_EQ(m.captured, 0);
        EXPECT_EQ(m.promotion, 0);
        EXPECT_EQ(m.castle, 0);
        EXPECT_EQ(m.reserved, 0);
        EXPECT_EQ(m.score, 0);
        EXPECT_EQ(m.ep_file, m.to - m.from == 16 ? file_of(m.from) : 0) << move_name(m);
    }
    movegen(0, BLACK);
    for (std::int32_t i = 1; i <= 16; i += 2) EXPECT_EQ(move_list[0][i].ep_file, (i + 1) / 2);

    // A capture of the king: captured -6, scored 6.
    set_placement("4k3/8/3N4/8/8/8/8/4K3");
    movegen(3, WHITE);
    const move_record& takes_king = move_list[3][find_move(3, "d6", "e8")];
    EXPECT_EQ(move_name(takes_king), "d6e8");
    EXPECT_EQ(takes_king.piece, KNIGHT);
    EXPECT_EQ(takes_king.captured, -KING);
    EXPECT_EQ(takes_king.score, 6);

    // A castling record: the king's move, nothing captured.
    set_placement("4k3/8/8/8/8/8/8/R3K2R");
    movegen(50, WHITE);
    // Record 11 is e1g1 because the a1 rook's ten moves come first. e1c1 follows as record 12, and
    // the plain king moves start at record 13.
    const move_record& castle = move_list[50][11];
    EXPECT_EQ(move_name(castle), "e1g1");
    EXPECT_EQ(castle.piece, KING);
    EXPECT_EQ(castle.captured, 0);
    EXPECT_EQ(castle.castle, 1);
    EXPECT_EQ(castle.ep_file, 0);
    EXPECT_EQ(move_list[50][12].castle, 1);
    EXPECT_EQ(move_list[50][13].castle, 0);
}

// A group is four consecutive records in the order queen, rook, knight, bishop, all with the same
// capture and score. Here a captured rook scores 4 and a captured knight 2.
TEST_F(movegen_lists, promotion_groups) {
    set_placement("5nbr/6P1/8/8/8/8/8/8");
    movegen(8, WHITE);
    ASSERT_EQ(move_count[8], 8);
    const std::int32_t white_promoted[4] = {QUEEN, ROOK, KNIGHT, BISHOP};
    for (std::int32_t i = 1; i <= 8; ++i) {
        const move_record& m = move_list[8][i];
        EXPECT_EQ(m.piece, PAWN);
        EXPECT_EQ(m.promotion, 1);
        EXPECT_EQ(m.promoted, white_promoted[(i - 1) % 4]);
        EXPECT_EQ(m.captured, i <= 4 ? -ROOK : -KNIGHT);
        EXPECT_EQ(m.score, i <= 4 ? 4 : 2);
    }

    // A push onto the last rank, then a capture onto it.
    set_placement("4k3/8/8/8/8/8/1p6/R3K3");
    movegen(8, BLACK);
    EXPECT_EQ(list_names_from(8, sq("b2")), "b2b1 b2b1 b2b1 b2b1 b2a1 b2a1 b2a1 b2a1");
    const std::int32_t black_promoted[4] = {-QUEEN, -ROOK, -KNIGHT, -BISHOP};
    for (std::int32_t i = 1; i <= 8; ++i) {
        const move_record& m = move_list[8][i];
        EXPECT_EQ(m.piece, -PAWN);
        EXPECT_EQ(m.promotion, 1);
        EXPECT_EQ(m.promoted, black_promoted[(i - 1) % 4]);
        // The push group captures nothing and scores 0; the capture group takes the white rook on
        // a1 and scores 4.
        EXPECT_EQ(m.captured, i <= 4 ? 0 : ROOK);
        EXPECT_EQ(m.score, i <= 4 ? 0 : 4);
    }

    // A slot on a promotion adds its bonus to all four records of the group, and
    // to no other move of the pawn.
    set_squares(ply_slots[9].hash_move, "b2", "a1");
    set_squares(ply_slots[9].killer1, "b2", "b1");
    // The push group gets the killer1 bonus of 50. The capture group gets its capture score of 4
    // plus the hash-move bonus of 1400.
    movegen(9, BLACK);
    EXPECT_EQ(list_names_from(9, sq("b2")), "b2b1 b2b1 b2b1 b2b1 b2a1 b2a1 b2a1 b2a1");
    for (std::int32_t i = 1; i <= 8; ++i)
        EXPECT_EQ(move_list[9][i].score, i <= 4 ? 50 : 4 + 1400) << "record " << i;
}

// One castling case: the placement, the side to generate, an optional flag global to raise, and
// whether each castling is expected above the horizon.
struct castling_case {
    const char* what;
    const char* fen;
    std::int32_t side;
    std::int32_t* flag; // set to 1 for this case, or nullptr
    bool short_castling;
    bool long_castling;
};

// Each case runs at plies 50, 55 and 49, and castling is expected only at 50 and 55, which lie on
// or above HORIZON_PLY. The attack test goes by the other side's generated moves: a square counts
// as attacked when some record lands on it. So a pawn's push onto f1 counts, while an empty d1 or
// f1 diagonal to a pawn on e2 does not. b1, which the king never crosses, may be attacked but must
// be empty.
TEST_F(movegen_lists, castling_is_refused_exactly_when_it_should_be) {
    const castling_case cases[] = {
        {"all free", "4k3/8/8/8/8/8/8/R3K2R", WHITE, nullptr, true, true},
        {"h1 rook moved", "4k3/8/8/8/8/8/8/R3K2R", WHITE, &h1_rook_moved, false, true},
        {"a1 rook moved", "4k3/8/8/8/8/8/8/R3K2R", WHITE, &a1_rook_moved, true, false},
        {"e1 king moved", "4k3/8/8/8/8/8/8/R3K2R", WHITE, &e1_king_moved, false, false},
        {"black flags do not matter", "4k3/8/8/8/8/8/8/R3K2R", WHITE, &e8_king_moved, true, true},
        {"f1 occupied", "4k3/8/8/8/8/8/8/R3KN1R", WHITE, nullptr, false, true},
        {"g1 occupied", "4k3/8/8/8/8/8/8/R3K1NR", WHITE, nullptr, false, true},
        {"d1 occupied", "4k3/8/8/8/8/8/8/R2NK2R", WHITE, nullptr, true, false},
        {"c1 occupied", "4k3/8/8/8/8/8/8/R1N1K2R", WHITE, nullptr, true, false},
        {"b1 occupied by own piece", "4k3/8/8/8/8/8/8/RN2K2R", WHITE, nullptr, true, false},
        {"b1 occupied by enemy piece", "4k3/8/8/8/8/8/8/Rn2K2R", WHITE, nullptr, true, false},
        {"no rook on h1", "4k3/8/8/8/8/8/8/R3K3", WHITE, nullptr, false, true},
        {"bishop instead of rook on h1", "4k3/8/8/8/8/8/8/R3K2B", WHITE, nullptr, false, true},
        {"no rook on a1", "4k3/8/8/8/8/8/8/4K2R", WHITE, nullptr, true, false},
        {"king not on e1", "4k3/8/8/8/8/8/8/R4K1R", WHITE, nullptr, false, false},
        {"black pawn f2 reaches f1 and e1", "4k3/8/8/8/8/8/5p2/R3K2R", WHITE, nullptr, false, false},
        {"black pawn e2 only covers d1 and f1", "4k3/8/8/8/8/8/4p3/R3K2R", WHITE, nullptr, true, true},
        {"black rook b8 reaches only b1", "1r2k3/8/8/8/8/8/8/R3K2R", WHITE, nullptr, true, true},
        {"black knight f3 takes e1", "4k3/8/8/8/8/5n2/8/R3K2R", WHITE, nullptr, false, false},
        {"black knight g3 reaches f1", "4k3/8/8/8/8/6n1/8/R3K2R", WHITE, nullptr, false, true},
        {"black knight b2 reaches d1", "4k3/8/8/8/8/8/1n6/R3K2R", WHITE, nullptr, true, false},
        {"black: all free", "r3k2r/8/8/8/8/8/8/4K3", BLACK, nullptr, true, true},
        {"black: h8 rook moved", "r3k2r/8/8/8/8/8/8/4K3", BLACK, &h8_rook_moved, false, true},
        {"black: a8 rook moved", "r3k2r/8/8/8/8/8/8/4K3", BLACK, &a8_rook_moved, true, false},
        {"black: e8 king moved", "r3k2r/8/8/8/8/8/8/4K3", BLACK, &e8_king_moved, false, false},
        {"black: b8 occupied", "rn2k2r/8/8/8/8/8/8/4K3", BLACK, nullptr, true, false},
        {"black: white knight h6 reaches g8", "r3k2r/8/7N/8/8/8/8/4K3", BLACK, nullptr, false, true},
        {"black: white knight d6 takes e8", "r3k2r/8/3N4/8/8/8/8/4K3", BLACK, nullptr, false, false},
        {"black: white pawn d7 takes e8", "r3k2r/3P4/8/8/8/8/8/4K3", BLACK, nullptr, false, false},
    };
    for (const castling_case& c : cases) {
        set_placement(c.fen);
        if (c.flag) *c.flag = 1;
        for (const std::int32_t ply : {50, 55, 49}) {
            movegen(ply, c.side);
            const bool white = c.side == WHITE;
            const bool gate = ply >= HORIZON_PLY;
            EXPECT_EQ(list_has(ply, white ? "e1" : "e8", white ? "g1" : "g8"), gate && c.short_castling)
                << c.what << " at ply " << ply;
            EXPECT_EQ(list_has(ply, white ? "e1" : "e8", white ? "c1" : "c8"), gate && c.long_castling)
                << c.what << " at ply " << ply;
        }
        // The flag raised for this case is lowered again so the next case starts with every flag
        // at 0.
        if (c.flag) *c.flag = 0;
    }
}

// movegen at ply 51 builds Black's list at ply 50 for its attack test. Black's own castling check
// then builds White's list at ply 49, which lies below the horizon and nests no further. The 77
// left at ply 48 shows that nothing is written there.
TEST_F(movegen_lists, castling_test_nests_into_lower_lists) {
    set_placement("r3k2r/8/8/8/8/8/8/R3K2R");
    move_count[48] = 77;
    movegen(51, WHITE);
    EXPECT_TRUE(list_has(51, "e1", "g1"));
    EXPECT_TRUE(list_has(51, "e1", "c1"));
    // The last attack test left Black's full list, its castlings included, at ply 50.
    EXPECT_TRUE(list_has(50, "e8", "g8"));
    EXPECT_TRUE(list_has(50, "e8", "c8"));
    EXPECT_EQ(move_count[50], 26);
    // ...and White's list, without castling, at ply 49; nothing below it.
    EXPECT_EQ(move_count[49], 24);
    EXPECT_EQ(move_count[48], 77);
}

// The bonuses seen here are 1400 for the hash move, 50 for killer1 and 25 for killer2, plus
// history[ply][from][to]. All of them are read at the ply index being generated, so the values
// stored at 61 leave the ply-60 list alone.
TEST_F(movegen_lists, scores_from_history_captures_and_slots) {
    set_placement(START);
    set_squares(ply_slots[60].hash_move, "e2", "e4");
    set_squares(ply_slots[60].killer1, "g1", "f3");
    set_squares(ply_slots[60].killer2, "a2", "a3");
    history[60][sq("d2")][sq("d4")] = 7;
    history[61][sq("b2")][sq("b3")] = 5; // another ply index: no effect
    set_squares(ply_slots[61].killer1, "h2", "h3");
    movegen(60, WHITE);
    for (std::int32_t i = 1; i <= move_count[60]; ++i) {
        const std::string name = move_name(move_list[60][i]);
        const std::int32_t want = name == "e2e4" ? 1400 : name == "g1f3" ? 50 : name == "a2a3" ? 25
                                  : name == "d2d4" ? 7 : 0;
        EXPECT_EQ(move_list[60][i].score, want) << name;
    }

    // All three slots on one capture add up with the history counter and the capture.
    set_placement("4k3/8/8/8/8/3r4/4P3/4K3");
    set_squares(ply_slots[10].hash_move, "e2", "d3");
    set_squares(ply_slots[10].killer1, "e2", "d3");
    set_squares(ply_slots[10].killer2, "e2", "d3");
    history[10][sq("e2")][sq("d3")] = 3;
    movegen(10, WHITE);
    EXPECT_EQ(list_names_from(10, sq("e2")), "e2e4 e2e3 e2d3");
    // 3 from history, 4 for the captured rook, and 1400 + 50 + 25 from the three slots.
    EXPECT_EQ(move_list[10][find_move(10, "e2", "d3")].score, 3 + 4 + 1475);
    EXPECT_EQ(move_list[10][find_move(10, "e2", "e4")].score, 0);

    // Both killers on one move give 75; the slots match by both squares only.
    set_placement(START);
    set_squares(ply_slots[11].killer1, "b1", "c3");
    set_squares(ply_slots[11].killer2, "b1", "c3");
    set_squares(ply_slots[11].hash_move, "b1", "d2");
    movegen(11, WHITE);
    // Record 1 is b1c3 and record 2 is b1a3. The hash move b1d2 shares their from square but
    // matches neither, so record 2 scores 0.
    EXPECT_EQ(move_list[11][1].score, 75);
    EXPECT_EQ(move_list[11][2].score, 0);
}

// A side other than WHITE or BLACK gives an empty list without touching records 1 to 5, and no
// side writes record 0. Record 0 is reset at the end so later tests find a default record.
TEST_F(movegen_lists, record_zero_and_other_sides_stay_untouched) {
    set_placement(START);
    move_record sentinel{};
    sentinel.from = 33;
    sentinel.score = -1;
    move_list[20][0] = sentinel;
    for (std::int32_t i = 1; i <= 5; ++i) move_list[20][i] = sentinel;
    move_count[20] = 5;
    for (const std::int32_t side : {0, 3, -1}) {
        movegen(20, side);
        EXPECT_EQ(move_count[20], 0) << "side " << side;
    }
    for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(move_list[20][i].from, 33);
    movegen(20, WHITE);
    movegen(20, BLACK);
    EXPECT_EQ(move_list[20][0].from, 33);
    EXPECT_EQ(move_list[20][0].score, -1);
    move_list[20][0] = move_record{};
}

// With show_moves at 1, each generated name is printed followed by a space, and every list ends
// with a newline, an empty one included. show_moves is set back to 0 at the end so other tests
// print nothing.
TEST_F(movegen_lists, prints_the_list_while_show_moves_is_on) {
    set_placement(START);
    testing::internal::CaptureStdout();
    movegen(0, WHITE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    show_moves = 1;
    testing::internal::CaptureStdout();
    movegen(0, WHITE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(START_WHITE) + " \n");

    testing::internal::CaptureStdout();
    movegen(0, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");

    // No promotion letter: the four records of a promotion print as four equal words.
    set_placement("8/6P1/8/8/8/8/8/8");
    testing::internal::CaptureStdout();
    movegen(0, WHITE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "g7g8 g7g8 g7g8 g7g8 \n");

    // The attack tests print their lists too, before the list they serve.
    set_placement("4k3/8/8/8/8/8/8/R3K2R");
    testing::internal::CaptureStdout();
    movegen(50, WHITE);
    // Black's list has no castling because its ply lies below the horizon. It appears twice in the
    // output, ahead of White's own list.
    const std::string black = "e8f8 e8d8 e8e7 e8f7 e8d7 \n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              black + black +
                  "a1b1 a1a2 a1c1 a1a3 a1d1 a1a4 a1a5 a1a6 a1a7 a1a8 e1g1 e1c1 e1f1 e1d1 e1e2 "
                  "e1f2 e1d2 h1g1 h1h2 h1f1 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 \n");
    show_moves = 0;
}

// Moves of the queens alone, counted square by square: the size of the list the
// generator would write if a list had no bound.
std::int32_t queen_move_total() {
    // The directions follow the generator's queen order: the four diagonals, then along the rank
    // both ways, then along the file. Any occupied square stops a ray uncounted, so captures are
    // left out, which gives the full count only when all queens are of one side.
    constexpr std::int32_t dr[8] = {1, 1, -1, -1, 0, 0, 1, -1};
    constexpr std::int32_t df[8] = {1, -1, -1, 1, 1, -1, 0, 0};
    std::int32_t total = 0;
    for (std::int32_t s = 1; s <= 64; ++s) {
        if (board[s] != QUEEN && board[s] != -QUEEN) continue;
        for (std::int32_t d = 0; d < 8; ++d)
            for (std::int32_t r = rank_of(s) + dr[d], f = file_of(s) + df[d];
                 r >= 1 && r <= 8 && f >= 1 && f <= 8; r += dr[d], f += df[d]) {
                // Square index from rank and file: a1 is 1, h1 is 8 and a2 is 9.
                if (board[8 * (r - 1) + f] != EMPTY) break;
                ++total;
            }
    }
    return total;
}

// A list is bounded at MOVE_LIST_SIZE - 1 records. The generator fills it and stops, with a queen
// move as the last record, and writes neither record 0 nor the count of the next ply's list.
// PLY_COUNT - 1 is the last list, so it has no neighbour to check.
TEST_F(movegen_lists, a_full_list_takes_no_further_record) {
    // Twenty-eight queens of one side round the edge have 288 moves.
    for (const char* fen : {"QQQQQQQQ/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/QQQQQQQQ",
                            "qqqqqqqq/q6q/q6q/q6q/q6q/q6q/q6q/qqqqqqqq"}) {
        set_placement(fen);
        // Every piece here is of one side and a1 holds a queen, so board[1] gives the side.
        const std::int32_t side = board[1] > 0 ? WHITE : BLACK;
        ASSERT_EQ(queen_move_total(), 288);
        for (const std::int32_t ply : {40, PLY_COUNT - 1}) {
            move_record sentinel{};
            sentinel.from = 99;
            if (ply + 1 < PLY_COUNT) {
                move_list[ply + 1][0] = sentinel;
                move_count[ply + 1] = 123;
            }
            movegen(ply, side);
            EXPECT_EQ(move_count[ply], MOVE_LIST_SIZE - 1);
            EXPECT_EQ(move_list[ply][MOVE_LIST_SIZE - 1].piece, board[1]);
            if (ply + 1 < PLY_COUNT) {
                EXPECT_EQ(move_list[ply + 1][0].from, 99);
                EXPECT_EQ(move_count[ply + 1], 123);
                move_list[ply + 1][0] = move_record{};
            }
        }
        // The records kept are the list's usual beginning.
        EXPECT_EQ(list_names(40).substr(0, 49), "a1b2 a1c3 a1d4 a1e5 a1f6 a1g7 b1c2 b1b2 b1d3 b1b3");
    }
}

} // namespace
