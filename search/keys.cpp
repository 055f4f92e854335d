// Position keys: the Zobrist table and the two keys built from it.
#include "interface/platform.h"
#include "search/search.h"
#include "search/search_internal.h"

zobrist_pair zobrist[65][13];
std::uint64_t hash_key;
std::uint64_t hash_lock;

std::uint64_t weighted_draw_sum(const std::int32_t (&draws)[RANDOM64_DRAWS]) {
    // At most 78 * 32767 = 2,555,826: the sum fits a signed 32-bit integer and is
    // never negative, so every value lies below 2^22.
    std::int32_t sum = 0;
    for (std::int32_t n = 0; n < RANDOM64_DRAWS; ++n) sum += random64_weights[n] * draws[n];
    return static_cast<std::uint64_t>(sum);
}

std::uint64_t random64() {
    std::int32_t draws[RANDOM64_DRAWS];
    for (std::int32_t n = 0; n < RANDOM64_DRAWS; ++n) draws[n] = random15();
    return weighted_draw_sum(draws);
}

std::int32_t init_zobrist() {
    // Row 0 belongs to no square and stays zero.
    for (std::int32_t s = A1; s <= H8; ++s) {
        for (std::int32_t x = 0; x < 13; ++x) {
            zobrist[s][x].key = random64();
            zobrist[s][x].lock = random64();
        }
    }
    return 0;
}

std::int32_t compute_hash_keys() {
    hash_key = zero_key;
    hash_lock = zero_key;
    for (std::int32_t s = A1; s <= H8; ++s) {
        if (board[s] == EMPTY) continue;
        const zobrist_pair& pair = zobrist[s][board[s] + 6];
        hash_key ^= pair.key;
        hash_lock ^= pair.lock;
    }
    return 0;
}
