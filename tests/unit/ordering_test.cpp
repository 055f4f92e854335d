// Move ordering: sort_moves and clear_history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "search/search.h"

namespace {

constexpr std::int32_t PLY = 60;

// Fills records 1..scores.size() of the list at PLY; each record's `from` holds its
// original position so the result can be read back, record 0 stays all zero.
void fill_list(const std::vector<std::int32_t>& scores) {
    // Zeroing the whole list first keeps record 0 and every slot past the filled records at zero,
    // so origins() sees 0 at index 0 and a test can tell whether sort_moves wrote outside its
    // range.
    std::memset(move_list[PLY], 0, sizeof move_list[PLY]);
    for (std::size_t n = 0; n < scores.size(); ++n) {
        move_record& m = move_list[PLY][n + 1];
        m.from = static_cast<std::int32_t>(n + 1);
        // The fields are tied to `from` (to = 65 - from, promoted = 99 + from), so a record that
        // moves whole still passes those checks after sorting: for n = 0, from is 1, to is 64 and
        // promoted is 100.
        m.to = 64 - static_cast<std::int32_t>(n);
        m.piece = 3;
        m.promoted = 100 + static_cast<std::int32_t>(n);
        m.score = scores[n];
    }
    move_count[PLY] = static_cast<std::int32_t>(scores.size());
}

// Returns the `from` of records 0..last, which is each record's position before the sort, with 0
// for record 0.
std::vector<std::int32_t> origins(std::int32_t last) {
    std::vector<std::int32_t> out;
    for (std::int32_t n = 0; n <= last; ++n) out.push_back(move_list[PLY][n].from);
    return out;
}

// Equal scores do not keep their input order; the expected vector pins the exact order sort_moves
// gives, so any change to its method shows up here.
TEST(SortMoves, EqualScoresComeOutInTheFixedOrder) {
    fill_list({9, 9, 9, 9, 9});
    sort_moves(PLY, 0, 5);
    EXPECT_EQ(origins(5), (std::vector<std::int32_t>{0, 4, 3, 1, 5, 2}));
}

TEST(SortMoves, AlternatingScoresComeOutInTheFixedOrder) {
    fill_list({3, 7, 3, 7, 3, 7});
    sort_moves(PLY, 0, 6);
    EXPECT_EQ(origins(6), (std::vector<std::int32_t>{0, 5, 1, 3, 4, 6, 2}));
}

TEST(SortMoves, WholeRecordsMoveAndNothingOutsideTheRangeIsWritten) {
    fill_list({4, 1, 3, 0, 2, 8});
    // Record 7 is copied, marked with from = 99 and written back, so the final check shows the
    // sort never touched that slot.
    move_record beyond = move_list[PLY][7];
    beyond.from = 99;
    move_list[PLY][7] = beyond;
    sort_moves(PLY, 0, 5); // record 6 (score 8) lies outside the range
    // Scores 4,1,3,0,2 ascending come from records 4,2,5,3,1 in that order; record 6, with the
    // highest score, stays where it was because it lies outside the range.
    EXPECT_EQ(origins(6), (std::vector<std::int32_t>{0, 4, 2, 5, 3, 1, 6}));
    for (std::int32_t n = 1; n <= 6; ++n) {
        const move_record& m = move_list[PLY][n];
        EXPECT_EQ(m.to, 65 - m.from);
        EXPECT_EQ(m.promoted, 99 + m.from);
        EXPECT_EQ(m.piece, 3);
    }
    EXPECT_EQ(move_list[PLY][7].from, 99);
}

TEST(SortMoves, EmptyAndSingleLists) {
    fill_list({});
    // A count of 0 must leave record 1 alone even when it holds data.
    move_list[PLY][1].from = 42;
    sort_moves(PLY, 0, 0);
    EXPECT_EQ(move_list[PLY][0].from, 0);
    EXPECT_EQ(move_list[PLY][1].from, 42);

    for (std::int32_t score : {0, 1, 1475}) {
        fill_list({score});
        sort_moves(PLY, 0, 1);
        EXPECT_EQ(origins(1), (std::vector<std::int32_t>{0, 1})) << score;
    }
}

TEST(SortMoves, AnyListEndsAscendingWithRecordZeroFirst) {
    // A fixed seed makes every round repeatable, so a failure message naming a round can be rerun.
    std::mt19937 rng(20021119);
    for (std::int32_t round = 0; round < 300; ++round) {
        const std::int32_t count = static_cast<std::int32_t>(rng() % 255); // 0..254
        const std::int32_t range = 1 + static_cast<std::int32_t>(rng() % 2000);
        std::vector<std::int32_t> scores;
        for (std::int32_t n = 0; n < count; ++n)
            scores.push_back(static_cast<std::int32_t>(rng() % range));
        fill_list(scores);
        sort_moves(PLY, 0, count);

        ASSERT_EQ(move_list[PLY][0].from, 0) << "record 0 moved, round " << round;
        std::vector<std::int32_t> seen;
        for (std::int32_t n = 1; n <= count; ++n) {
            const move_record& m = move_list[PLY][n];
            if (n > 1) {
                ASSERT_LE(move_list[PLY][n - 1].score, m.score) << "round " << round;
            }
            // Each record must keep the score it was given; together with the sorted `from` check
            // below, this shows the records were permuted rather than overwritten.
            ASSERT_EQ(m.score, scores[m.from - 1]) << "a record lost its score";
            seen.push_back(m.from);
        }
        std::sort(seen.begin(), seen.end());
        for (std::int32_t n = 0; n < count; ++n) ASSERT_EQ(seen[n], n + 1) << "round " << round;
    }
}

// Every cell of history, including index 0 on each axis, starts at 7; afterwards only cells with
// ply, from and to all at least 1 may be 0.
TEST(ClearHistory, ClearsPliesOneTo98AndSquaresOneTo64Only) {
    for (std::int32_t p = 0; p < PLY_COUNT; ++p)
        for (std::int32_t f = 0; f <= 64; ++f)
            for (std::int32_t t = 0; t <= 64; ++t) history[p][f][t] = 7;
    // Values placed in the ordering slots show that clear_history leaves ply_slots alone.
    ply_slots[PLY].hash_move.from = 12;
    ply_slots[PLY].killer1.to = 13;
    ply_slots[PLY].killer2.from = 14;

    clear_history();

    for (std::int32_t p = 0; p < PLY_COUNT; ++p)
        for (std::int32_t f = 0; f <= 64; ++f)
            for (std::int32_t t = 0; t <= 64; ++t) {
                const bool cleared = p >= 1 && f >= 1 && t >= 1;
                ASSERT_EQ(history[p][f][t], cleared ? 0 : 7) << p << " " << f << " " << t;
            }
    EXPECT_EQ(ply_slots[PLY].hash_move.from, 12);
    EXPECT_EQ(ply_slots[PLY].killer1.to, 13);
    EXPECT_EQ(ply_slots[PLY].killer2.from, 14);

    // Both tables are reset because they are globals and later tests expect them at zero.
    std::memset(history, 0, sizeof history);
    std::memset(ply_slots, 0, sizeof ply_slots);
}

} // namespace
