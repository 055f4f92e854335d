// Making and taking back a generated move, as inline routines: makemove.cpp builds
// make_move and unmake_move from them, and perft, which makes and takes back every
// move it counts, uses them directly. The move record is the only undo information;
// both keep hash_key and hash_lock up to date by XORing in the move's key terms,
// which are their own inverse.
#pragma once

#include "board/board.h"
#include "board/castling.h"
#include "search/search.h"

namespace make_unmake {

// The fields of a record that making and taking back need, read once.
struct move_fields {
    std::int32_t from, to, piece, captured, arriving, castle, ep_file;
};

[[gnu::always_inline]] inline move_fields read_move(const move_record& m) {
    // The piece that stands on `to` after the move; `promoted` is read on promotion
    // records only.
    const std::int32_t arriving = m.promotion == 1 ? m.promoted : m.piece;
    return {m.from, m.to, m.piece, m.captured, arriving, m.castle, m.ep_file};
}

[[gnu::always_inline]] inline const zobrist_pair& pair_of(std::int32_t sq, std::int32_t code) {
    return zobrist_row[sq][code];
}

// What a move XORs into the two position keys: the mover leaves `from`, the captured
// piece leaves `to`, the arriving piece enters `to`, and a Black move adds the side
// term. The castling rook's two terms come with the rook's move below. The same
// terms undo the move, so a caller that makes and takes back a move computes them
// once.
struct key_delta {
    std::uint64_t key, lock;
};

// The terms of the pieces alone, without the side term.
[[gnu::always_inline]] inline key_delta piece_key_terms(std::int32_t from, std::int32_t to, std::int32_t piece,
                                                        std::int32_t arriving, std::int32_t captured) {
    const zobrist_pair& leaves = pair_of(from, piece);
    const zobrist_pair& enters = pair_of(to, arriving);
    std::uint64_t key = leaves.key ^ enters.key;
    std::uint64_t lock = leaves.lock ^ enters.lock;
    if (captured != EMPTY) {
        const zobrist_pair& taken = pair_of(to, captured);
        key ^= taken.key;
        lock ^= taken.lock;
    }
    return {key, lock};
}

[[gnu::always_inline]] inline key_delta key_terms(const move_fields& m) {
    key_delta d = piece_key_terms(m.from, m.to, m.piece, m.arriving, m.captured);
    if (m.piece < 0) {
        const zobrist_pair& toggle = side_toggle();
        d.key ^= toggle.key;
        d.lock ^= toggle.lock;
    }
    return d;
}

[[gnu::always_inline]] inline void apply_key_terms(const key_delta& d) {
    hash_key ^= d.key;
    hash_lock ^= d.lock;
}

inline void apply_rook_key_terms(const castling_rule& c) {
    const std::int32_t rook = rook_of(c);
    hash_key ^= pair_of(c.rook_from, rook).key ^ pair_of(c.rook_to, rook).key;
    hash_lock ^= pair_of(c.rook_from, rook).lock ^ pair_of(c.rook_to, rook).lock;
}

// Castling is rare: its rook moves are kept out of the hot routines. A to-square that
// belongs to no castling moves only the king.
[[gnu::noinline]] inline void make_castling_rook(std::int32_t king_to) {
    const castling_rule* c = castling_to(king_to);
    if (c == nullptr) return;
    apply_rook_key_terms(*c);
    place_castling_rook(*c);
}

// Puts the rook back and clears the king's flag and that rook's flag.
[[gnu::noinline]] inline void unmake_castling_rook(std::int32_t king_to) {
    const castling_rule* c = castling_to(king_to);
    if (c == nullptr) return;
    apply_rook_key_terms(*c);
    board[c->rook_to] = EMPTY;
    board[c->rook_from] = rook_of(*c);
    *c->king_moved = 0;
    *c->rook_moved = 0;
}

// Makes a move whose fields and key terms are already read. Sets no castling-moved
// flag.
[[gnu::always_inline]] inline void make(std::int32_t ply, const move_fields& m, const key_delta& d) {
    board[m.to] = m.arriving;
    apply_key_terms(d);
    if (m.ep_file != 0) ep_file_by_ply[ply] = m.ep_file;
    board[m.from] = EMPTY;
    if (m.castle == 1) make_castling_rook(m.to);
}

// Takes back the move made most recently, from the same fields and key terms.
[[gnu::always_inline]] inline void unmake(std::int32_t ply, const move_fields& m, const key_delta& d) {
    board[m.from] = m.piece;
    board[m.to] = m.captured;
    apply_key_terms(d);
    if (m.ep_file != 0) ep_file_by_ply[ply] = 0;
    if (m.castle == 1) unmake_castling_rook(m.to);
}

// Plays record i of move_list[ply]. Sets no castling-moved flag.
[[gnu::always_inline]] inline void play(std::int32_t ply, std::int32_t i) {
    const move_fields m = read_move(move_list[ply][i]);
    make(ply, m, key_terms(m));
}

// Takes back record i of move_list[ply], the move made most recently.
[[gnu::always_inline]] inline void take_back(std::int32_t ply, std::int32_t i) {
    const move_fields m = read_move(move_list[ply][i]);
    unmake(ply, m, key_terms(m));
}

} // namespace make_unmake
