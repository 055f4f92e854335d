// The full pseudo-legal move generator. One pass over the board in square order
// (the scan of gen_common.h); each piece's moves come in its fixed target order.
// Castling is generated only into lists of ply index HORIZON_PLY and above, and its
// attack test generates the opponent's full list one ply index lower.
#include <cstdio>

#include "board/castling.h"
#include "board/gen_common.h"
#include "interface/interface.h"

namespace {

using namespace gen;

// Whether any pseudo-legal move of `side`, generated into list `ply`, ends on a, b or c.
bool reached(std::int32_t ply, std::int32_t side, std::int32_t a, std::int32_t b, std::int32_t c) {
    movegen(ply, side);
    const move_record* list = move_list[ply];
    const std::int32_t n = move_count[ply];
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t to = list[i].to;
        if (to == a || to == b || to == c) return true;
    }
    return false;
}

// Whether a castling may be written: both its flags 0, the squares between king and
// rook empty, the rook in its corner, and no move of the opponent, generated into list
// ply - 1, reaching the king's square, the square it passes or the one it lands on.
// The cheap tests come first; the opponent's list is generated only when they pass.
bool castling_allowed(std::int32_t ply, const castling_rule& c, std::int32_t opponent) {
    if (*c.king_moved != 0 || *c.rook_moved != 0) return false;
    const std::int32_t step = c.rook_from > c.king_from ? 1 : -1;
    for (std::int32_t s = c.king_from + step; s != c.rook_from; s += step)
        if (board[s] != EMPTY) return false;
    if (board[c.rook_from] != rook_of(c)) return false;
    return !reached(ply - 1, opponent, c.king_from, c.rook_to, c.king_to);
}

// Which castlings of the side are generated, short and long. They are decided before
// the board is scanned, so that the scan calls nothing: the opponent's lists are
// generated, in the same order and into the same lists, as if the tests were made
// when the scan reaches the king.
template <bool W>
open_castlings castlings_of(std::int32_t ply) {
    open_castlings open{false, false};
    const castling_rule& short_side = castlings[W ? WHITE_SHORT : BLACK_SHORT];
    const castling_rule& long_side = castlings[W ? WHITE_LONG : BLACK_LONG];
    if (ply < HORIZON_PLY || board[short_side.king_from] != short_side.king) return open;
    open.short_side = castling_allowed(ply, short_side, W ? BLACK : WHITE);
    open.long_side = castling_allowed(ply, long_side, W ? BLACK : WHITE);
    return open;
}

template <bool W>
void generate(std::int32_t ply) {
    scan<W, false>(ply, castlings_of<W>(ply));
}

} // namespace

// Fills move_list[ply] with every pseudo-legal move of `side` and returns 0. A side
// other than WHITE or BLACK gives an empty list; a ply index outside the lists is
// ignored. While show_moves is 1 the list is printed after it is complete.
std::int32_t movegen(std::int32_t ply, std::int32_t side) {
    if (static_cast<std::uint32_t>(ply) >= static_cast<std::uint32_t>(PLY_COUNT)) return 0;
    if (side == WHITE)
        generate<true>(ply);
    else if (side == BLACK)
        generate<false>(ply);
    else
        move_count[ply] = 0;
    if (show_moves == 1) {
        const move_record* list = move_list[ply];
        for (std::int32_t i = 1; i <= move_count[ply]; ++i)
            std::printf("%s%s ", square_name[list[i].from], square_name[list[i].to]);
        std::printf("\n");
    }
    return 0;
}
