// The constant evaluation tables: material values, selected entries, whole ranks and
// the sums of the square tables.
#include <gtest/gtest.h>

#include "board/board.h"
#include "eval/eval.h"
#include "test_board.h"

namespace {

std::int32_t sum_of_squares(const std::int32_t* table) {
    std::int32_t sum = 0;
    for (std::int32_t s = 1; s <= 64; ++s) sum += table[s];
    return sum;
}

// Every entry of one rank (1..8) of a table equals `value`.
bool rank_holds(const std::int32_t* table, std::int32_t rank, std::int32_t value) {
    for (std::int32_t f = 1; f <= 8; ++f)
        if (table[8 * (rank - 1) + f] != value) return false;
    return true;
}

struct named_table {
    const char* name;
    const std::int32_t* table;
    std::int32_t sum; // of entries 1..64
};

// The sums of the grids: the pawn, rook and king sums are quoted with the tables,
// the others are checksums of the same grids.
const named_table all_tables[] = {
    {"pst_king", pst_king, 136},
    {"pst_white_pawn", pst_white_pawn, 306},
    {"pst_black_pawn", pst_black_pawn, -307},
    {"pst_white_rook", pst_white_rook, 382},
    {"pst_black_rook", pst_black_rook, -382},
    {"pst_white_knight", pst_white_knight, 104},
    {"pst_black_knight", pst_black_knight, -175},
    {"pst_white_bishop", pst_white_bishop, 75},
    {"pst_black_bishop", pst_black_bishop, -93},
    {"pst_white_queen", pst_white_queen, 326},
    {"pst_black_queen", pst_black_queen, -316},
};

} // namespace

TEST(EvalTables, PieceValues) {
    const std::int32_t expected[13] = {-20000, -980, -480, -360, -350, -100, 0,
                                       100,    350,  360,  480,  980,  20000};
    for (std::int32_t i = 0; i < 13; ++i) EXPECT_EQ(piece_value[i], expected[i]) << "index " << i;
    EXPECT_EQ(piece_value[EMPTY + 6], 0);
    EXPECT_EQ(piece_value[KING + 6], 20000);
    EXPECT_EQ(piece_value[-KING + 6], -20000);
}

TEST(EvalTables, SumsAndUnusedElementZero) {
    for (const named_table& t : all_tables) {
        EXPECT_EQ(t.table[0], 0) << t.name;
        EXPECT_EQ(sum_of_squares(t.table), t.sum) << t.name;
    }
}

TEST(EvalTables, ListedEntries) {
    struct entry {
        const char* name;
        const std::int32_t* table;
        const char* square;
        std::int32_t value;
    };
    const entry entries[] = {
        {"pst_white_pawn", pst_white_pawn, "e4", 11},    {"pst_white_pawn", pst_white_pawn, "d2", -4},
        {"pst_black_pawn", pst_black_pawn, "e5", -11},   {"pst_black_pawn", pst_black_pawn, "h6", -6},
        {"pst_black_knight", pst_black_knight, "b8", 4}, {"pst_black_knight", pst_black_knight, "g8", 4},
        {"pst_white_bishop", pst_white_bishop, "c1", -10}, {"pst_white_bishop", pst_white_bishop, "f1", -10},
        {"pst_black_bishop", pst_black_bishop, "c8", 4}, {"pst_black_bishop", pst_black_bishop, "f8", 4},
        {"pst_white_queen", pst_white_queen, "f7", 18},  {"pst_black_queen", pst_black_queen, "c2", -18},
        {"pst_king", pst_king, "d4", 8},                 {"pst_king", pst_king, "e4", 8},
        {"pst_king", pst_king, "d5", 8},                 {"pst_king", pst_king, "e5", 8},
        // With the bishops above, the start squares of the minor pieces: -10 for
        // White, +4 for Black.
        {"pst_white_knight", pst_white_knight, "b1", -10}, {"pst_white_knight", pst_white_knight, "g1", -10},
    };
    for (const entry& e : entries) EXPECT_EQ(e.table[sq(e.square)], e.value) << e.name << " " << e.square;
}

TEST(EvalTables, WholeRanks) {
    struct rank_case {
        const char* name;
        const std::int32_t* table;
        std::int32_t rank;
        std::int32_t value;
    };
    const rank_case cases[] = {
        {"pst_white_pawn", pst_white_pawn, 1, 0},       {"pst_white_pawn", pst_white_pawn, 8, 0},
        {"pst_white_pawn", pst_white_pawn, 7, 28},      {"pst_black_pawn", pst_black_pawn, 2, -28},
        {"pst_white_knight", pst_white_knight, 1, -10}, {"pst_white_knight", pst_white_knight, 8, 0},
        {"pst_white_rook", pst_white_rook, 7, 18},      {"pst_white_rook", pst_white_rook, 8, 18},
        {"pst_black_rook", pst_black_rook, 1, -18},     {"pst_black_rook", pst_black_rook, 2, -18},
        {"pst_white_queen", pst_white_queen, 8, 18},    {"pst_black_queen", pst_black_queen, 1, -18},
        {"pst_king", pst_king, 1, 0},                   {"pst_king", pst_king, 8, 0},
    };
    for (const rank_case& c : cases)
        EXPECT_TRUE(rank_holds(c.table, c.rank, c.value)) << c.name << " rank " << c.rank;
}

// The two rook tables are exact mirrors: the entry of a square in one is minus the
// entry of the same file on the mirrored rank in the other. The king table is the
// same seen from either side and from either wing.
TEST(EvalTables, RookMirrorAndKingSymmetry) {
    for (std::int32_t rank = 1; rank <= 8; ++rank) {
        for (std::int32_t file = 1; file <= 8; ++file) {
            const std::int32_t s = 8 * (rank - 1) + file;
            const std::int32_t mirrored = 8 * (8 - rank) + file;
            EXPECT_EQ(pst_white_rook[s], -pst_black_rook[mirrored]) << "square " << s;
            EXPECT_EQ(pst_king[s], pst_king[mirrored]) << "square " << s;
            EXPECT_EQ(pst_king[s], pst_king[8 * (rank - 1) + 9 - file]) << "square " << s;
        }
    }
}
