// Move ordering: the history table, the per-ply slots, the last variation by ply
// index, and the in-place sort of a move list.
#include "search/search.h"

std::int32_t history[PLY_COUNT][65][65];
ply_slot ply_slots[PLY_COUNT];
move_record pv_by_ply[PLY_COUNT];
move_record sort_swap;

std::int32_t clear_history() {
    // Ply index 0 and square 0 are never written, so they are left alone.
    for (std::int32_t p = 1; p < PLY_COUNT; ++p)
        for (std::int32_t from = A1; from <= H8; ++from)
            for (std::int32_t to = A1; to <= H8; ++to) history[p][from][to] = 0;
    return 0;
}

namespace {

// Exchanges two whole records of a list through the shared swap record.
[[gnu::always_inline]] inline void exchange(move_record* list, std::int32_t a, std::int32_t b) {
    sort_swap = list[a];
    list[a] = list[b];
    list[b] = sort_swap;
}

} // namespace

// Quicksort by ascending score. The order it leaves among equal scores decides the
// order in which the search tries those moves, so the steps below are fixed: pivot
// from the middle, "<=" on the left scan, ">" on the right scan, and a strict test
// for a pair of two.
std::int32_t sort_moves(std::int32_t ply, std::int32_t lo, std::int32_t hi) {
    if (lo >= hi) return 0;
    move_record* const list = move_list[ply];

    if (hi == lo + 1) {
        if (list[lo].score > list[hi].score) exchange(list, lo, hi);
        return 0;
    }

    const std::int32_t mid = (lo + hi) / 2;
    const std::int32_t pivot = list[mid].score;
    exchange(list, mid, hi);

    std::int32_t i = lo;
    std::int32_t j = hi - 1;
    do {
        while (i <= j && list[i].score <= pivot) ++i;
        while (i <= j && list[j].score > pivot) --j;
        if (i < j) exchange(list, i, j);
    } while (i < j);
    exchange(list, i, hi);

    sort_moves(ply, lo, i - 1);
    sort_moves(ply, i + 1, hi);
    return 0;
}
