// The transposition table: storing, the replacement rule, clearing and the probe.
#include <gtest/gtest.h>

#include <cstring>

#include "search/search.h"
#include "search/search_internal.h"

namespace {

// INDEX is nonzero because entry 0 is never probed, and LOCK is nonzero because a cleared entry
// has lock 0.
constexpr std::uint64_t INDEX = 1234;
constexpr std::uint64_t LOCK = 0x2a5f11;
constexpr std::int32_t PLY = 55;

// The value in promoted is read by no probe, so a same_record match proves that the store copied
// the whole record, not just from, to and score.
move_record make_record(std::int32_t from, std::int32_t to, std::int32_t score) {
    move_record m{};
    m.from = from;
    m.to = to;
    m.piece = 2;
    m.score = score;
    m.promoted = 9; // a leftover value: whole records must be copied
    return m;
}

// A byte compare covers every field of the record, including those a test never sets.
bool same_record(const move_record& a, const move_record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class HashTableTest : public ::testing::Test {
protected:
    // hash_lock is the lock that each store stamps into its entry. move_list[PLY][3] is the record
    // copied by a store with move index 3 at PLY. pv.count starts at 77 so that any write to the
    // variation shows.
    void SetUp() override {
        hash_clear();
        std::memset(ply_slots, 0, sizeof ply_slots);
        hash_lock = LOCK;
        hash_hits = 0;
        move_list[PLY][3] = make_record(11, 27, 40);
        pv.count = 77;
    }
    // Zeroing the key and lock keeps the tests that follow from inheriting this fixture's
    // position.
    void TearDown() override {
        hash_clear();
        hash_key = hash_lock = 0;
    }
    // The probe as a node at PLY with the window alpha..beta applies it.
    std::int32_t probe(std::uint64_t index, std::int32_t alpha, std::int32_t beta,
                       std::int32_t& score) {
        // The probe returns 1 when the node ends and writes score, and returns 0 otherwise.
        return hash_probe(index, PLY, alpha, beta, pv, score);
    }
    pv_record pv{};
};

TEST_F(HashTableTest, StoreWritesWholeEntryWithACopyOfTheMove) {
    // The entry's depth is the ply passed in, and its move is a copy of move_list at that ply and
    // move index.
    hash_store(INDEX, PLY, -321, 3, HASH_BETA);
    const hash_entry& e = hash_table[INDEX];
    EXPECT_EQ(e.lock, LOCK);
    EXPECT_EQ(e.depth, PLY);
    EXPECT_EQ(e.value, -321);
    EXPECT_EQ(e.flag, HASH_BETA);
    EXPECT_TRUE(same_record(e.best_move, move_list[PLY][3]));
}

// Move index 0 overwrites an earlier move with the all-zero record.
TEST_F(HashTableTest, MoveIndexZeroStoresTheAllZeroRecord) {
    hash_table[INDEX].best_move = make_record(5, 6, 7);
    hash_store(INDEX, PLY, 10, 0, HASH_ALPHA);
    EXPECT_TRUE(same_record(hash_table[INDEX].best_move, move_record{}));

    // As a hash move it matches nothing: from and to are 0, no square.
    ply_slots[PLY].hash_move = make_record(11, 27, 0);
    std::int32_t score = 0;
    // The entry's depth (55) reaches the node's ply, but HASH_ALPHA 10 is above alpha -100, so the
    // probe only passes its move on.
    EXPECT_EQ(probe(INDEX, -100, 100, score), 0); // HASH_ALPHA 10 above alpha: no cut
    EXPECT_TRUE(same_record(ply_slots[PLY].hash_move, move_record{}));
}

// An entry is replaced when the new depth is at least the stored one. Traced: stored 55, then 54
// is refused, 55 replaces it and 56 replaces it.
TEST_F(HashTableTest, DepthPreferredReplacement) {
    hash_store(INDEX, PLY, 100, 3, HASH_EXACT);

    hash_lock = LOCK + 1; // another position with the same index
    hash_store(INDEX, PLY - 1, 200, 0, HASH_BETA);
    EXPECT_EQ(hash_table[INDEX].lock, LOCK) << "a smaller depth replaced the entry";
    EXPECT_EQ(hash_table[INDEX].value, 100);
    EXPECT_EQ(hash_table[INDEX].flag, HASH_EXACT);

    hash_store(INDEX, PLY, 300, 0, HASH_ALPHA);
    EXPECT_EQ(hash_table[INDEX].lock, LOCK + 1) << "an equal depth must replace";
    EXPECT_EQ(hash_table[INDEX].value, 300);
    EXPECT_EQ(hash_table[INDEX].flag, HASH_ALPHA);

    hash_store(INDEX, PLY + 1, 400, 3, HASH_BETA);
    EXPECT_EQ(hash_table[INDEX].depth, PLY + 1);
    EXPECT_EQ(hash_table[INDEX].value, 400);

    // Depth 0 fills an empty entry.
    hash_store(INDEX + 1, 0, 5, 0, HASH_EXACT);
    EXPECT_EQ(hash_table[INDEX + 1].lock, hash_lock);
    EXPECT_EQ(hash_table[INDEX + 1].flag, HASH_EXACT);
}

// hash_modulus indexes the last entry, so the table holds hash_modulus + 1 entries.
TEST_F(HashTableTest, ClearZeroesEveryEntryIncludingTheLastButNoCounter) {
    hash_table[0] = {1, 2, 3, 4, make_record(1, 2, 3)};
    hash_table[INDEX] = {1, 2, 3, 4, make_record(1, 2, 3)};
    hash_table[hash_modulus] = {1, 2, 3, 4, make_record(1, 2, 3)};
    hash_hits = 5;
    hash_alpha_cuts = 6;
    hash_beta_cuts = 7;
    hash_clear();
    const hash_entry zero{};
    for (std::uint64_t i : {std::uint64_t{0}, INDEX, hash_modulus})
        EXPECT_EQ(std::memcmp(&hash_table[i], &zero, sizeof zero), 0) << "entry " << i;
    EXPECT_EQ(hash_hits, 5);
    EXPECT_EQ(hash_alpha_cuts, 6);
    EXPECT_EQ(hash_beta_cuts, 7);
}

// Entry 0 is written like any other, but the probe ignores it: it leaves score, hits, the
// variation and the hash move untouched.
TEST_F(HashTableTest, IndexZeroStoresButNeverProbes) {
    hash_store(0, PLY, 99, 3, HASH_EXACT);
    EXPECT_EQ(hash_table[0].lock, LOCK);
    std::int32_t score = -1;
    EXPECT_EQ(probe(0, -100, 100, score), 0);
    EXPECT_EQ(score, -1);
    EXPECT_EQ(hash_hits, 0);
    EXPECT_EQ(pv.count, 77);
    EXPECT_EQ(ply_slots[PLY].hash_move.from, 0) << "entry 0 gave a hash move";
}

TEST_F(HashTableTest, ZeroLockOrOtherLockIsNotFound) {
    std::int32_t score = 0;
    hash_lock = zero_key; // a cleared entry has lock 0 and must never be found
    hash_store(INDEX, PLY, 99, 3, HASH_EXACT);
    EXPECT_EQ(probe(INDEX, -100, 100, score), 0);

    hash_lock = LOCK;
    hash_store(INDEX, PLY, 99, 3, HASH_EXACT);
    // One bit of difference in the lock is enough for a miss, which counts no hit and gives no
    // hash move.
    hash_lock = LOCK ^ 1;
    EXPECT_EQ(probe(INDEX, -100, 100, score), 0);
    EXPECT_EQ(hash_hits, 0);
    EXPECT_EQ(ply_slots[PLY].hash_move.from, 0);
}

// An exact entry ends the node with its stored value even beyond beta (5000 against 100). It also
// sets the variation to its one move, makes that move the hash move and counts a hit.
TEST_F(HashTableTest, ExactEntryEndsTheNodeWithItsValueEvenOutsideTheWindow) {
    hash_store(INDEX, PLY, 5000, 3, HASH_EXACT);
    std::int32_t score = 0;
    EXPECT_EQ(probe(INDEX, -100, 100, score), 1);
    EXPECT_EQ(score, 5000);
    EXPECT_EQ(pv.count, 1);
    EXPECT_TRUE(same_record(pv.moves[0], move_list[PLY][3]));
    EXPECT_TRUE(same_record(ply_slots[PLY].hash_move, move_list[PLY][3]));
    EXPECT_EQ(hash_hits, 1);

    // A deeper entry serves a shallower node too.
    hash_store(INDEX, PLY + 2, -7000, 0, HASH_EXACT);
    EXPECT_EQ(probe(INDEX, -100, 100, score), 1);
    EXPECT_EQ(score, -7000);
    EXPECT_EQ(hash_hits, 2);
}

// A lower bound that reaches beta ends the node with beta, not with its value, so 900 gives 100.
// An upper bound at or below alpha ends it with alpha, so -900 gives -50. A bound short of the
// window gives no end and leaves score at 0. In every case a hit is counted and the move is passed
// on.
TEST_F(HashTableTest, BoundsCutOnlyWhenTheyReachTheWindow) {
    struct bound_case {
        const char* name;
        std::int32_t flag, value, alpha, beta;
        std::int32_t ends, score, alpha_cuts, beta_cuts;
    } const cases[] = {
        {"lower bound at beta", HASH_BETA, 100, -50, 100, 1, 100, 0, 1},
        {"lower bound above beta", HASH_BETA, 900, -50, 100, 1, 100, 0, 1},
        {"lower bound below beta", HASH_BETA, 99, -50, 100, 0, 0, 0, 0},
        {"upper bound at alpha", HASH_ALPHA, -50, -50, 100, 1, -50, 1, 0},
        {"upper bound below alpha", HASH_ALPHA, -900, -50, 100, 1, -50, 1, 0},
        {"upper bound above alpha", HASH_ALPHA, -49, -50, 100, 0, 0, 0, 0},
    };
    for (const bound_case& c : cases) {
        // The reset on each pass makes the counters reflect only this case.
        hash_clear();
        std::memset(ply_slots, 0, sizeof ply_slots);
        hash_hits = hash_alpha_cuts = hash_beta_cuts = 0;
        pv.count = 77;
        hash_store(INDEX, PLY, c.value, 3, c.flag);
        std::int32_t score = 0;
        EXPECT_EQ(probe(INDEX, c.alpha, c.beta, score), c.ends) << c.name;
        EXPECT_EQ(score, c.score) << c.name;
        EXPECT_EQ(hash_hits, 1) << c.name;
        EXPECT_EQ(hash_alpha_cuts, c.alpha_cuts) << c.name;
        EXPECT_EQ(hash_beta_cuts, c.beta_cuts) << c.name;
        EXPECT_EQ(pv.count, 77) << c.name << ": a bound must leave the variation alone";
        EXPECT_TRUE(same_record(ply_slots[PLY].hash_move, move_list[PLY][3])) << c.name;
    }
}

// The entry's depth, 54, is below the node's ply, 55, so it counts no hit and ends nothing. Its
// move still becomes the hash move, and killer1 is left alone.
TEST_F(HashTableTest, ShallowEntryGivesOnlyItsMove) {
    // A store copies the move from the list of the storing node's ply index.
    move_list[PLY - 1][3] = make_record(20, 29, 0);
    hash_store(INDEX, PLY - 1, 5000, 3, HASH_EXACT);
    ply_slots[PLY].killer1 = make_record(1, 2, 0);
    std::int32_t score = 0;
    EXPECT_EQ(probe(INDEX, -100, 100, score), 0);
    EXPECT_EQ(hash_hits, 0);
    EXPECT_EQ(pv.count, 77);
    EXPECT_TRUE(same_record(ply_slots[PLY].hash_move, make_record(20, 29, 0)));
    EXPECT_TRUE(same_record(ply_slots[PLY].killer1, make_record(1, 2, 0)));
}

// Each think gives two beta cuts (500 >= 100) and one alpha cut (-500 <= -100). hash_hits goes
// back to 3, while the cut counters grow from 50 and 40 to 54 and 42.
TEST_F(HashTableTest, HitsRestartWhenZeroedWhileBoundCutsKeepCounting) {
    hash_alpha_cuts = 40;
    hash_beta_cuts = 50;
    std::int32_t score = 0;
    for (std::int32_t think = 0; think < 2; ++think) {
        // What a think does first: zero hash_hits, clear the table.
        hash_hits = 0;
        hash_clear();
        hash_store(INDEX, PLY, 500, 3, HASH_BETA);
        hash_store(INDEX + 1, PLY, -500, 3, HASH_ALPHA);
        EXPECT_EQ(probe(INDEX, -100, 100, score), 1);
        EXPECT_EQ(probe(INDEX, -100, 100, score), 1);
        EXPECT_EQ(probe(INDEX + 1, -100, 100, score), 1);
        EXPECT_EQ(hash_hits, 3);
    }
    EXPECT_EQ(hash_beta_cuts, 54);
    EXPECT_EQ(hash_alpha_cuts, 42);
}

} // namespace
