// Position keys: random64's weighted sum, the Zobrist table, compute_hash_keys.
#include <gtest/gtest.h>

#include <cstring>

#include "first_run_zobrist.h"
#include "search/search.h"
#include "search/search_internal.h"
#include "test_board.h"

namespace {

// Every draw sum is at most 2,555,826, which is below 2^22 = 4,194,304, and the XOR of values
// below 2^22 stays below 2^22.
constexpr std::uint64_t KEY_LIMIT = std::uint64_t{1} << 22;
// The weights add up to 78, so the largest sum is reached when every draw is 32767.
constexpr std::uint64_t MAX_DRAW_SUM = 2555826; // 78 * 32767

// Keeps the tests that follow from seeing the tables this file changes.
class KeysTest : public ::testing::Test {
protected:
    // The table is saved before each test and put back afterwards, because these tests rebuild it
    // and later tests may rely on its old contents.
    void SetUp() override {
        std::memcpy(saved_zobrist, zobrist, sizeof zobrist);
        std::memcpy(saved_board, board, sizeof board);
        saved_key = hash_key;
        saved_lock = hash_lock;
    }
    void TearDown() override {
        std::memcpy(zobrist, saved_zobrist, sizeof zobrist);
        std::memcpy(board, saved_board, sizeof board);
        hash_key = saved_key;
        hash_lock = saved_lock;
    }
    static inline zobrist_pair saved_zobrist[65][13];
    std::int32_t saved_board[65];
    std::uint64_t saved_key = 0, saved_lock = 0;
};

struct draw_case {
    const char* name;
    // With position 0, every one of the RANDOM64_DRAWS entries takes value; otherwise only that
    // one entry does.
    std::int32_t position; // 1..33, or 0 for "every draw"
    std::int32_t value;
    std::uint64_t expected;
};

TEST(Random64, WeightedSumOfDraws) {
    const draw_case cases[] = {
        {"all draws 32767", 0, 32767, MAX_DRAW_SUM},
        {"all draws 0", 0, 0, 0},
        {"1 in the 11th draw only", 11, 1, 8},
        {"1 in the 21st draw only", 21, 1, 7},
        {"1 in the first draw only", 1, 1, 1},
        {"32767 in the 29th draw only", 29, 32767, 6 * 32767},
    };
    for (const draw_case& c : cases) {
        std::int32_t draws[RANDOM64_DRAWS] = {};
        for (std::int32_t n = 0; n < RANDOM64_DRAWS; ++n)
            if (c.position == 0 || c.position == n + 1) draws[n] = c.value;
        EXPECT_EQ(weighted_draw_sum(draws), c.expected) << c.name;
    }
}

TEST(Random64, DrawsAreWeightedInDrawOrder) {
    // r_n = n: the sum of n * weight_n, worked by hand from the weights.
    std::int32_t draws[RANDOM64_DRAWS];
    for (std::int32_t n = 0; n < RANDOM64_DRAWS; ++n) draws[n] = n + 1;
    // Each term is n times the weight of draw n: the 6th term is 6*3 = 18 and the 11th is 11*8 =
    // 88.
    EXPECT_EQ(weighted_draw_sum(draws), 1 + 2 + 3 + 4 + 5 + 18 + 28 + 8 + 9 + 10 + 88 + 36 + 13 +
                                            42 + 30 + 16 + 34 + 18 + 19 + 80 + 147 + 66 + 46 +
                                            24 + 50 + 78 + 108 + 140 + 174 + 30 + 31 + 32 + 33);
}

TEST_F(KeysTest, InitZobristFillsSquaresOneToSixtyFourOnly) {
    // The markers in row 0 show whether init_zobrist writes the unused square 0.
    for (std::int32_t x = 0; x < 13; ++x) zobrist[0][x] = {0x5a5a, 0xa5a5};
    init_zobrist();
    for (std::int32_t x = 0; x < 13; ++x) {
        EXPECT_EQ(zobrist[0][x].key, 0x5a5au) << "row 0 was written";
        EXPECT_EQ(zobrist[0][x].lock, 0xa5a5u) << "row 0 was written";
    }
    for (std::int32_t s = 1; s <= 64; ++s) {
        for (std::int32_t x = 0; x < 13; ++x) {
            const zobrist_pair& p = zobrist[s][x];
            EXPECT_GT(p.key, 0u) << s << "," << x;
            EXPECT_GT(p.lock, 0u) << s << "," << x;
            EXPECT_LE(p.key, MAX_DRAW_SUM) << s << "," << x;
            EXPECT_LE(p.lock, MAX_DRAW_SUM) << s << "," << x;
            EXPECT_NE(p.key, p.lock) << s << "," << x;
        }
    }
}

// The "skip" run makes exactly 64*13*2*33 = 54,912 plain draws. If its next draws match those that
// follow the table, init_zobrist made that many draws. Two "table" runs in fresh processes must
// also agree byte for byte.
TEST(ZobristFirstRun, TwoRunsBuildTheSameTableWithExactly54912Draws) {
    first_run::result a{}, b{}, skipped{};
    ASSERT_TRUE(first_run::run("table", a));
    ASSERT_TRUE(first_run::run("table", b));
    ASSERT_TRUE(first_run::run("skip", skipped));

    EXPECT_EQ(std::memcmp(a.table, b.table, sizeof a.table), 0) << "two runs differ";
    for (std::int32_t x = 0; x < 13; ++x) {
        EXPECT_EQ(a.table[0][x].key, 0u);
        EXPECT_EQ(a.table[0][x].lock, 0u);
    }
    // A key before its lock, column by column, square by square: the first pair's
    // values are the first two random64 results and differ.
    EXPECT_NE(a.table[1][0].key, a.table[1][0].lock);
    // After the table the generator stands where 54,912 plain draws leave it.
    for (std::int32_t n = 0; n < first_run::NEXT_DRAWS; ++n)
        EXPECT_EQ(a.next[n], skipped.next[n]) << "draw " << n << " after the table";
}

TEST_F(KeysTest, EmptyBoardHasZeroKeys) {
    set_placement("8/8/8/8/8/8/8/8");
    hash_key = 123;
    hash_lock = 456;
    compute_hash_keys();
    // With no pieces, nothing is XORed in, so both keys come out as zero_key.
    EXPECT_EQ(hash_key, zero_key);
    EXPECT_EQ(hash_lock, zero_key);
}

// The column is the piece value plus 6. A black king (-6) gives column 0, a white king (6) 12, a
// white pawn (1) 7, a black pawn (-1) 5, a black queen (-5) 1 and a white rook (4) 10.
TEST_F(KeysTest, OnePieceGivesItsSquareAndColumnPair) {
    init_zobrist();
    struct piece_case {
        const char* placement;
        std::int32_t square;
        std::int32_t column;
    } const cases[] = {
        {"7k/8/8/8/8/8/8/8", sq("h8"), 0},  // black king
        {"8/8/8/8/8/8/8/K7", sq("a1"), 12}, // white king
        {"8/8/8/8/8/8/4P3/8", sq("e2"), 7}, // white pawn
        {"8/3p4/8/8/8/8/8/8", sq("d7"), 5}, // black pawn
        {"8/8/8/8/3q4/8/8/8", sq("d4"), 1}, // black queen
        {"8/8/8/8/8/8/8/7R", sq("h1"), 10}, // white rook
    };
    for (const piece_case& c : cases) {
        set_placement(c.placement);
        compute_hash_keys();
        EXPECT_EQ(hash_key, zobrist[c.square][c.column].key) << c.placement;
        EXPECT_EQ(hash_lock, zobrist[c.square][c.column].lock) << c.placement;
    }
}

// The third board is the first without the e1 king, so XORing in the king-only keys restores the
// first board's keys. This shows that each piece adds its pair by XOR.
TEST_F(KeysTest, KeysAreXorSumsBelowTwoToThe22nd) {
    init_zobrist();
    set_placement("r3k2r/8/8/8/8/8/8/R3K2R");
    compute_hash_keys();
    const std::uint64_t corners_key = hash_key, corners_lock = hash_lock;
    set_placement("8/8/8/8/8/8/8/4K3");
    compute_hash_keys();
    const std::uint64_t king_key = hash_key, king_lock = hash_lock;
    set_placement("r3k2r/8/8/8/8/8/8/R6R");
    compute_hash_keys();
    EXPECT_EQ(hash_key ^ king_key, corners_key);
    EXPECT_EQ(hash_lock ^ king_lock, corners_lock);

    const char* boards[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
        "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R",
        "QQQQQQQQ/QQQQQQQQ/qqqqqqqq/qqqqqqqq/KKKKKKKK/kkkkkkkk/PPPPPPPP/pppppppp",
    };
    for (const char* placement : boards) {
        set_placement(placement);
        compute_hash_keys();
        EXPECT_LT(hash_key, KEY_LIMIT) << placement;
        EXPECT_LT(hash_lock, KEY_LIMIT) << placement;
        EXPECT_NE(hash_key, zero_key) << placement;
    }
}

} // namespace
