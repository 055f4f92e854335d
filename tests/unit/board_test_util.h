// Shared helpers of the board and move-generation tests: a fixture that saves and
// restores every global these tests touch, move lists written as square names, a
// key table filled with a test pattern, and a small deterministic random source.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "interface/interface.h"
#include "search/search.h"
#include "test_board.h"

namespace board_tests {

struct saved_globals {
    std::int32_t board[65];
    std::int32_t side_to_move, plies_played;
    std::int32_t flags[6];
    std::int32_t show_moves;
    std::int32_t history[PLY_COUNT][65][65];
    ply_slot ply_slots[PLY_COUNT];
    zobrist_pair zobrist[65][13];
    std::uint64_t hash_key, hash_lock;
    std::int32_t ep_file_by_ply[PLY_COUNT];
    std::int64_t perft_nodes;
};
inline saved_globals saved;

// Saves the globals before each test and puts them back afterwards, so that these
// tests leave the shared tables as they found them. Each test starts with the
// history and the ordering slots cleared, so ordering scores start from 0.
class board_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(saved.board, board, sizeof board);
        saved.side_to_move = side_to_move;
        saved.plies_played = plies_played;
        std::int32_t* const flag[6] = {&a1_rook_moved, &h1_rook_moved, &e1_king_moved,
                                       &a8_rook_moved, &h8_rook_moved, &e8_king_moved};
        for (int i = 0; i < 6; ++i) saved.flags[i] = *flag[i];
        saved.show_moves = show_moves;
        std::memcpy(saved.history, history, sizeof history);
        std::memcpy(saved.ply_slots, ply_slots, sizeof ply_slots);
        std::memcpy(saved.zobrist, zobrist, sizeof zobrist);
        saved.hash_key = hash_key;
        saved.hash_lock = hash_lock;
        std::memcpy(saved.ep_file_by_ply, ep_file_by_ply, sizeof ep_file_by_ply);
        saved.perft_nodes = perft_nodes;
        std::memset(history, 0, sizeof history);
        std::memset(ply_slots, 0, sizeof ply_slots);
        show_moves = 0;
        a1_rook_moved = h1_rook_moved = e1_king_moved = 0;
        a8_rook_moved = h8_rook_moved = e8_king_moved = 0;
    }
    void TearDown() override {
        std::memcpy(board, saved.board, sizeof board);
        side_to_move = saved.side_to_move;
        plies_played = saved.plies_played;
        std::int32_t* const flag[6] = {&a1_rook_moved, &h1_rook_moved, &e1_king_moved,
                                       &a8_rook_moved, &h8_rook_moved, &e8_king_moved};
        for (int i = 0; i < 6; ++i) *flag[i] = saved.flags[i];
        show_moves = saved.show_moves;
        std::memcpy(history, saved.history, sizeof history);
        std::memcpy(ply_slots, saved.ply_slots, sizeof ply_slots);
        std::memcpy(zobrist, saved.zobrist, sizeof zobrist);
        hash_key = saved.hash_key;
        hash_lock = saved.hash_lock;
        std::memcpy(ep_file_by_ply, saved.ep_file_by_ply, sizeof ep_file_by_ply);
        perft_nodes = saved.perft_nodes;
    }
};

// "from-to" name of a record, e.g. "e2e4".
inline std::string move_name(const move_record& m) {
    return std::string(square_name[m.from]) + square_name[m.to];
}

// Records 1..move_count[ply] as names separated by single blanks.
inline std::string list_names(std::int32_t ply) {
    std::string out;
    for (std::int32_t i = 1; i <= move_count[ply]; ++i) {
        if (i > 1) out += ' ';
        out += move_name(move_list[ply][i]);
    }
    return out;
}

// The same, only the records that leave `from`.
inline std::string list_names_from(std::int32_t ply, std::int32_t from) {
    std::string out;
    for (std::int32_t i = 1; i <= move_count[ply]; ++i) {
        if (move_list[ply][i].from != from) continue;
        if (!out.empty()) out += ' ';
        out += move_name(move_list[ply][i]);
    }
    return out;
}

inline bool list_has(std::int32_t ply, const char* from, const char* to) {
    for (std::int32_t i = 1; i <= move_count[ply]; ++i)
        if (move_list[ply][i].from == sq(from) && move_list[ply][i].to == sq(to)) return true;
    return false;
}

// Number of the first record from `from` to `to` in list `ply`, or 0.
inline std::int32_t find_move(std::int32_t ply, const char* from, const char* to) {
    for (std::int32_t i = 1; i <= move_count[ply]; ++i)
        if (move_list[ply][i].from == sq(from) && move_list[ply][i].to == sq(to)) return i;
    return 0;
}

inline void set_squares(move_record& slot, const char* from, const char* to) {
    slot.from = sq(from);
    slot.to = sq(to);
}

// Deterministic 64-bit generator (splitmix64) for the randomised tests.
struct rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::int32_t below(std::int32_t n) { return static_cast<std::int32_t>(next() % static_cast<std::uint64_t>(n)); }
};

// Fills rows 1..64 of the key table with distinct test values below 2^22, as the
// real table's are, so that key updates can be checked independently of start-up.
inline void fill_test_zobrist(std::uint64_t seed) {
    rng r{seed};
    std::memset(zobrist, 0, sizeof zobrist);
    for (int s = 1; s <= 64; ++s)
        for (int c = 0; c < 13; ++c) {
            zobrist[s][c].key = r.next() & 0x3FFFFFu;
            zobrist[s][c].lock = r.next() & 0x3FFFFFu;
        }
}

// The keys of the current board: the XOR of the pairs of every occupied square.
inline std::pair<std::uint64_t, std::uint64_t> xor_keys() {
    std::uint64_t key = 0, lock = 0;
    for (int s = 1; s <= 64; ++s)
        if (board[s] != EMPTY) {
            key ^= zobrist[s][board[s] + 6].key;
            lock ^= zobrist[s][board[s] + 6].lock;
        }
    return {key, lock};
}

// What compute_hash_keys builds for the current board; the live keys are kept.
inline std::pair<std::uint64_t, std::uint64_t> computed_keys() {
    const std::uint64_t key = hash_key, lock = hash_lock;
    compute_hash_keys();
    const std::pair<std::uint64_t, std::uint64_t> out{hash_key, hash_lock};
    hash_key = key;
    hash_lock = lock;
    return out;
}

// Plays `count` moves chosen by `r` from the full lists, sides alternating, and
// returns the side to move afterwards; stops early when a side has no move. The
// moves are made at ply index `ply`, whose list is regenerated before each move.
inline std::int32_t random_walk(rng& r, std::int32_t side, std::int32_t count, std::int32_t ply = 45) {
    for (std::int32_t k = 0; k < count; ++k) {
        movegen(ply, side);
        if (move_count[ply] == 0) break;
        make_move(ply, 1 + r.below(move_count[ply]));
        side = other_side(side);
    }
    return side;
}

} // namespace board_tests
