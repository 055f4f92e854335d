// The transposition table: storing, clearing and probing. The storage itself is
// compiled per build in hash_storage.cpp.
#include <cstring>

#include "search/search.h"
#include "search/search_internal.h"

std::int32_t hash_hits;
std::int32_t hash_alpha_cuts;
std::int32_t hash_beta_cuts;

std::int32_t hash_store(std::uint64_t index, std::int32_t depth, std::int32_t value,
                        std::int32_t move_index, std::int32_t flag) {
    hash_entry& entry = hash_table[index];
    // Depth-preferred: a shallower result never replaces a deeper one, whichever
    // position the deeper one belongs to.
    if (depth < entry.depth) return 0;
    entry.lock = hash_lock;
    entry.depth = depth;
    entry.value = value;
    entry.best_move = move_list[depth][move_index]; // record 0 is the all-zero "no move"
    entry.flag = flag;
    return 0;
}

std::int32_t hash_clear() {
    std::memset(hash_table, 0, sizeof(hash_entry) * (hash_modulus + 1));
    return 0;
}

std::int32_t hash_probe(std::uint64_t index, std::int32_t ply, std::int32_t alpha,
                        std::int32_t beta, pv_record& pv, std::int32_t& score) {
    // Index 0 and a zero lock are never looked up, so a cleared entry is never found.
    if (index == 0 || hash_lock == zero_key) return 0;
    const hash_entry& entry = hash_table[index];
    if (entry.lock != hash_lock) return 0;

    ply_slots[ply].hash_move = entry.best_move;
    if (entry.depth < ply) return 0;

    count_up(hash_hits);
    switch (entry.flag) {
    case HASH_EXACT:
        pv.moves[0] = entry.best_move;
        pv.count = 1;
        score = entry.value;
        return 1;
    case HASH_BETA:
        if (entry.value >= beta) {
            count_up(hash_beta_cuts);
            score = beta;
            return 1;
        }
        return 0;
    case HASH_ALPHA:
        if (entry.value <= alpha) {
            count_up(hash_alpha_cuts);
            score = alpha;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
