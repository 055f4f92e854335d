// Pieces of the search subsystem that its own files (and their tests) share but that
// no other subsystem needs.
#pragma once

#include <cstdint>
#include <limits>

#include "search/search.h"

// ---- position keys -------------------------------------------------------

// random64 is a fixed weighted sum of this many successive 15-bit draws.
constexpr std::int32_t RANDOM64_DRAWS = 33;
constexpr std::int32_t random64_weights[RANDOM64_DRAWS] = {
    1, 1, 1, 1, 1, 3, 4, 1, 1, 1, 8, 3, 1, 3, 2, 1, 2,
    1, 1, 4, 7, 3, 2, 1, 2, 3, 4, 5, 6, 1, 1, 1, 1,
};

// The weighted sum of 33 draws (each 0..32767), in draw order.
std::uint64_t weighted_draw_sum(const std::int32_t (&draws)[RANDOM64_DRAWS]);

// ---- transposition table -------------------------------------------------

// Looks the node's position up at `index` (already hash_key % hash_modulus). A found
// entry always becomes the node's hash move; one that is deep enough counts a hit and
// may end the node. Returns 1 when the node ends, with its score in `score` (and, for
// an exact entry, `pv` holding the stored move alone); returns 0 when the node goes on.
std::int32_t hash_probe(std::uint64_t index, std::int32_t ply, std::int32_t alpha,
                        std::int32_t beta, pv_record& pv, std::int32_t& score);

// ---- move ordering -------------------------------------------------------

// A history counter stops growing here, so that the ordering score built on it
// (counter + captured piece + all three slot bonuses) can never overflow and turn
// negative, which would let the empty record 0 sort above real moves.
constexpr std::int32_t HISTORY_LIMIT = std::numeric_limits<std::int32_t>::max() - KING -
                                       HASH_MOVE_BONUS - KILLER1_BONUS - KILLER2_BONUS;

// ---- statistics ------------------------------------------------------------

// Adds one to a statistics counter; a counter that reaches the 32-bit limit stays
// there instead of overflowing.
inline void count_up(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}
