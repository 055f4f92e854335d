// Perft: counts the pseudo-legal move sequences the generator produces, sides moving
// in turn. A count of depth d starts at ply index d - 1; every move of the last
// level (ply index 0) is counted and still made and taken back.
#include "board/make_unmake.h"

std::int64_t perft_nodes;

namespace {

// Makes and takes back one move through the general routines.
[[gnu::noinline]] void make_and_take_back(const move_record& m) {
    const make_unmake::move_fields f = make_unmake::read_move(m);
    const make_unmake::key_delta d = make_unmake::key_terms(f);
    make_unmake::make(0, f, d);
    asm volatile("" ::: "memory");
    make_unmake::unmake(0, f, d);
}

// The last level: makes and takes back every record of list 0, which movegen has
// just filled for `side`. Castlings and promotions go through the general routines,
// every other move through the short path below, which does the same work. Every
// record of the list moves a piece of `side`, so the side term of the keys is the
// same for all of them: the short path leaves it in the keys from before the first
// move to after the last, so that the keys are right whenever a move is made.
void leaf_level(std::int32_t side, std::int32_t count) {
    const zobrist_pair none{zero_key, zero_key};
    const zobrist_pair& side_term = side == BLACK ? side_toggle() : none;
    hash_key ^= side_term.key;
    hash_lock ^= side_term.lock;
    const move_record* m = move_list[0] + 1;
    const move_record* const end = m + count;
    for (; m != end; ++m) {
        if ((m->castle | m->promotion) != 0) [[unlikely]] {
            // The general routines add the side term themselves.
            hash_key ^= side_term.key;
            hash_lock ^= side_term.lock;
            make_and_take_back(*m);
            hash_key ^= side_term.key;
            hash_lock ^= side_term.lock;
            continue;
        }
        const std::int64_t from = m->from;
        const std::int64_t to = m->to;
        const std::int64_t piece = m->piece;
        const std::int64_t captured = m->captured;
        const std::int32_t ep_file = m->ep_file;
        const zobrist_pair& leaves = zobrist_row[from][piece];
        const zobrist_pair& enters = zobrist_row[to][piece];
        std::uint64_t key = leaves.key ^ enters.key;
        std::uint64_t lock = leaves.lock ^ enters.lock;
        if (captured != EMPTY) {
            const zobrist_pair& taken = zobrist_row[to][captured];
            key ^= taken.key;
            lock ^= taken.lock;
        }
        board[to] = static_cast<std::int32_t>(piece);
        board[from] = EMPTY;
        hash_key ^= key;
        hash_lock ^= lock;
        if (ep_file != 0) ep_file_by_ply[0] = ep_file;
        // The move is really made: the barrier keeps the compiler from folding the
        // make and the take-back into nothing.
        asm volatile("" ::: "memory");
        board[from] = static_cast<std::int32_t>(piece);
        board[to] = static_cast<std::int32_t>(captured);
        hash_key ^= key;
        hash_lock ^= lock;
        if (ep_file != 0) ep_file_by_ply[0] = 0;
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
