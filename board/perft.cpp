// Perft: counts the pseudo-legal move sequences the generator produces, sides moving
// in turn. A count of depth d starts at ply index d - 1; every move of the last
// level (ply index 0) is counted and still made and taken back.
#include "board/make_unmake.h"

std::int64_t perft_nodes;

std::int32_t perft(std::int32_t ply, std::int32_t side) {
    if (static_cast<std::uint32_t>(ply) >= static_cast<std::uint32_t>(PLY_COUNT)) return 0;
    movegen(ply, side);
    const move_record* const list = move_list[ply];
    const std::int32_t count = move_count[ply];
    if (ply == 0) {
        for (std::int32_t i = 1; i <= count; ++i) {
            const make_unmake::key_delta d = make_unmake::key_terms(make_unmake::read_move(list[i]));
            make_unmake::make(0, make_unmake::read_move(list[i]), d);
            // The move is really made: the barrier keeps the compiler from folding
            // the make and the take-back into nothing. The record is read again
            // afterwards rather than kept in registers across it.
            asm volatile("" ::: "memory");
            make_unmake::unmake(0, make_unmake::read_move(list[i]), d);
        }
        perft_nodes += count;
        return 0;
    }
    const std::int32_t next = other_side(side);
    for (std::int32_t i = 1; i <= count; ++i) {
        const make_unmake::move_fields m = make_unmake::read_move(list[i]);
        const make_unmake::key_delta d = make_unmake::key_terms(m);
        make_unmake::make(ply, m, d);
        perft(ply - 1, next);
        make_unmake::unmake(ply, m, d);
    }
    return 0;
}
