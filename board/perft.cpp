// Perft: counts the pseudo-legal move sequences the generator produces, sides moving
// in turn. A count of depth d starts at ply index d - 1; every move of the last
// level (ply index 0) is counted and still made and taken back.
#include "board/make_unmake.h"

std::int64_t perft_nodes;

namespace {

// Makes and takes back one move through the whole routines.
[[gnu::noinline]] void make_and_take_back(const move_record& m) {
    const make_unmake::move_fields f = make_unmake::read_move(m);
    const make_unmake::key_delta d = make_unmake::key_terms(f);
    make_unmake::make(0, f, d);
    asm volatile("" ::: "memory");
    make_unmake::unmake(0, f, d);
}

// The last level: makes and takes back every record of list 0, which movegen has
// just filled for `side`. Castlings and promotions go through the whole routines;
// every other move is made with the piece terms of the keys alone. Every record of
// the list moves a piece of `side`, so the side term is the same for all of them:
// it stays in the keys from before the first move to after the last, so that the
// keys are right whenever a move is made.
void leaf_level(std::int32_t side, std::int32_t count) {
    const zobrist_pair none{zero_key, zero_key};
    const zobrist_pair& side_term = side == BLACK ? side_toggle() : none;
    hash_key ^= side_term.key;
    hash_lock ^= side_term.lock;
    const move_record* m = move_list[0] + 1;
    const move_record* const end = m + count;
    for (; m != end; ++m) {
        if ((m->castle | m->promotion) != 0) [[unlikely]] {
            // The whole routines add the side term themselves.
            hash_key ^= side_term.key;
            hash_lock ^= side_term.lock;
            make_and_take_back(*m);
            hash_key ^= side_term.key;
            hash_lock ^= side_term.lock;
            continue;
        }
        // Neither a castling nor a promotion: the arriving piece is the mover.
        const make_unmake::move_fields f{m->from, m->to, m->piece, m->captured, m->piece, 0, m->ep_file};
        const make_unmake::key_delta d = make_unmake::piece_key_terms(f.from, f.to, f.piece, f.piece, f.captured);
        make_unmake::make(0, f, d);
        // The move is really made: the barrier keeps the compiler from folding the
        // make and the take-back into nothing.
        asm volatile("" ::: "memory");
        make_unmake::unmake(0, f, d);
        // And really taken back: the keys are not carried in registers from one
        // move to the next.
        asm volatile("" ::: "memory");
    }
    hash_key ^= side_term.key;
    hash_lock ^= side_term.lock;
}

} // namespace

std::int32_t perft(std::int32_t ply, std::int32_t side) {
    if (static_cast<std::uint32_t>(ply) >= static_cast<std::uint32_t>(PLY_COUNT)) return 0;
    movegen(ply, side);
    const move_record* const list = move_list[ply];
    const std::int32_t count = move_count[ply];
    if (ply == 0) {
        leaf_level(side, count);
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
