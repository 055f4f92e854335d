// Search: position keys, the transposition table, move ordering and the
// alpha-beta search itself.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

// ---- position keys -------------------------------------------------------

struct zobrist_pair {
    std::uint64_t key;  // XORed into hash_key
    std::uint64_t lock; // XORed into hash_lock
};

// Row = square 0..64 (row 0 stays zero), column = piece code + 6.
extern zobrist_pair zobrist[65][13];
extern std::uint64_t hash_key;
extern std::uint64_t hash_lock;
constexpr std::uint64_t zero_key = 0;
constexpr std::int32_t SIDE_TOGGLE_SQUARE = G2; // column 6 (an empty square) of this row

// Where column 6 (the empty square's) of each row lies: the pair of square s and
// piece code c is zobrist_row[s][c], found without multiplying the square by 13.
inline constexpr std::array<const zobrist_pair*, 65> zobrist_row = [] {
    std::array<const zobrist_pair*, 65> rows{};
    for (std::int32_t s = 0; s < 65; ++s) rows[s] = &zobrist[s][6];
    return rows;
}();

inline const zobrist_pair& side_toggle() { return zobrist[SIDE_TOGGLE_SQUARE][6]; }

std::uint64_t random64();
std::int32_t init_zobrist();
std::int32_t compute_hash_keys();

// ---- transposition table -------------------------------------------------

constexpr std::int32_t HASH_EXACT = 1;
constexpr std::int32_t HASH_ALPHA = 2; // upper bound
constexpr std::int32_t HASH_BETA = 3;  // lower bound

struct hash_entry {
    std::uint64_t lock;
    std::int32_t depth;
    std::int32_t value;
    std::int32_t flag;
    move_record best_move;
};
static_assert(sizeof(hash_entry) == 64, "an entry must be 64 bytes");

constexpr std::int64_t ENTRIES_PER_MB = 16384;

// Defined once per executable (search/hash_storage.cpp), sized by that build.
extern const std::int32_t HASH_MB;
extern const std::uint64_t hash_modulus; // entries - 1
extern hash_entry hash_table[];

extern std::int32_t hash_hits;
extern std::int32_t hash_alpha_cuts;
extern std::int32_t hash_beta_cuts;

std::int32_t hash_store(std::uint64_t index, std::int32_t depth, std::int32_t value,
                        std::int32_t move_index, std::int32_t flag);
std::int32_t hash_clear();

// ---- move ordering -------------------------------------------------------

struct ply_slot {
    move_record hash_move;
    move_record killer1;
    move_record killer2;
};

extern std::int32_t history[PLY_COUNT][65][65];
extern ply_slot ply_slots[PLY_COUNT];
extern move_record pv_by_ply[PLY_COUNT];
extern move_record sort_swap;

std::int32_t clear_history();
std::int32_t sort_moves(std::int32_t ply, std::int32_t lo, std::int32_t hi);

// ---- alpha-beta search ---------------------------------------------------

constexpr std::int32_t PV_SIZE = 500;
constexpr std::int32_t MATE_SCORE = 20000;
constexpr std::int32_t NULL_MOVE_REDUCTION = 3;
constexpr std::int32_t NULL_MOVE_MIN_PIECES = 9;
constexpr std::int32_t STALEMATE_TEST_MAX_MOVES = 9;

struct pv_record {
    std::int32_t count;
    move_record moves[PV_SIZE];
};

extern std::int32_t null_move_flag;
extern std::int32_t deepest_ply;
extern std::int32_t nodes;
extern std::int32_t qnodes;
extern std::int32_t null_move_cuts;
extern std::int32_t first_beta_cuts;
extern std::int32_t beta_cuts;

std::int32_t search(std::int32_t ply, std::int32_t alpha, std::int32_t beta, std::int32_t side,
                    pv_record& pv);
