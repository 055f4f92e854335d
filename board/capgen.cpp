// The captures-only twin of movegen: the same records, scores and order as the full
// generator's captures, written directly without generating the quiet moves. Also
// the king-capture test, the only test of check.
#include "board/gen_common.h"

namespace {

using namespace gen;

template <bool W>
[[gnu::always_inline]]
inline void step_captures(list_writer& w, std::int32_t s, std::int32_t piece, const step_targets& t) {
    for (std::int32_t i = 0; i < t.count; ++i) {
        const std::int32_t to = t.to[i];
        const std::int32_t target = board[to];
        if (is_enemy<W>(target)) put_move(w, s, to, piece, target, enemy_size<W>(target), 0, 0);
    }
}

template <bool W>
[[gnu::always_inline]]
inline void slider_captures(list_writer& w, std::int32_t s, std::int32_t piece, const ray_targets& t) {
    std::uint32_t open = t.dirs;
    for (std::int32_t i = 0; i < t.count; ++i) {
        const ray_entry e = t.e[i];
        if ((open & e.dir) == 0) continue;
        const std::int32_t target = board[e.to];
        if (target == EMPTY) continue;
        open &= ~static_cast<std::uint32_t>(e.dir);
        if (is_enemy<W>(target)) put_move(w, s, e.to, piece, target, enemy_size<W>(target), 0, 0);
        if (open == 0) break;
    }
}

template <bool W>
void generate_captures(std::int32_t ply) {
    list_writer w = start_list(ply);
    const side_sets sets = side_sets_of<W>();
    const pawn_sets pawns = pawn_moves_of<W>(sets);
    for (std::uint64_t own = sets.own; own != 0; own &= own - 1) {
        const std::int32_t s = std::countr_zero(own) + 1;
        const std::int32_t piece = board[s];
        move_record* const first = w.last_written;
        // A piece with no enemy piece among its targets or on its rays, or a slider
        // hemmed in by its own side, is passed over.
        switch (W ? piece : -piece) {
        case PAWN: {
            const std::uint64_t bit = own & (0 - own);
            start_piece(w, s);
            pawn_captures<W>(w, s, piece, bit, pawns);
            break;
        }
        case KNIGHT:
            if ((knight_near[s] & sets.enemy) == 0) break;
            start_piece(w, s);
            step_captures<W>(w, s, piece, knight_targets[s]);
            break;
        case BISHOP:
            if ((bishop_span[s] & sets.enemy) == 0 || (bishop_near[s] & ~sets.own) == 0) break;
            start_piece(w, s);
            slider_captures<W>(w, s, piece, bishop_rays[s]);
            break;
        case ROOK:
            if ((rook_span[s] & sets.enemy) == 0 || (rook_near[s] & ~sets.own) == 0) break;
            start_piece(w, s);
            slider_captures<W>(w, s, piece, rook_rays[s]);
            break;
        case QUEEN:
            if ((queen_span[s] & sets.enemy) == 0 || (queen_near[s] & ~sets.own) == 0) break;
            start_piece(w, s);
            slider_captures<W>(w, s, piece, queen_rays[s]);
            break;
        case KING:
            if ((king_near[s] & sets.enemy) == 0) break;
            start_piece(w, s);
            step_captures<W>(w, s, piece, king_targets[s]);
            break;
        default: break;
        }
        end_piece(w, s, first);
    }
    move_count[ply] = written(w);
}

} // namespace

// Fills move_list[ply] with the captures of `side` and returns 0. A side other than
// WHITE or BLACK gives an empty list; a ply index outside the lists is ignored.
std::int32_t capgen(std::int32_t ply, std::int32_t side) {
    if (static_cast<std::uint32_t>(ply) >= static_cast<std::uint32_t>(PLY_COUNT)) return 0;
    if (side == WHITE)
        generate_captures<true>(ply);
    else if (side == BLACK)
        generate_captures<false>(ply);
    else
        move_count[ply] = 0;
    return 0;
}

// 1 when the other side can capture a king of `side` at once, else 0. Uses list 0 as
// its scratch list, which afterwards holds the other side's captures. A value that
// names no side is answered 0 and touches nothing.
std::int32_t in_check(std::int32_t side) {
    if (side != WHITE && side != BLACK) return 0;
    capgen(0, other_side(side));
    const move_record* list = move_list[0];
    const std::int32_t n = move_count[0];
    for (std::int32_t i = 1; i <= n; ++i)
        if (list[i].captured == KING || list[i].captured == -KING) return 1;
    return 0;
}
