// The full pseudo-legal move generator. One pass over the board in square order
// (the scan of gen_common.h); each piece's moves come in its fixed target order.
// Castling
// is generated only into lists of ply index HORIZON_PLY and above, and its attack
// test generates the opponent's full list one ply index lower.
#include <cstdio>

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

// Which castlings of the side are generated, short and long. They are decided
// before the board is scanned, so that the scan calls nothing: the opponent's lists
// are generated, in the same order and into the same lists, as if the tests were
// made when the scan reaches the king. The cheap tests of flags and squares come
// before the opponent's list is generated.

template <bool W>
castlings castlings_of(std::int32_t ply) {
    castlings c{false, false};
    if (ply < HORIZON_PLY) return c;
    if (W) {
        if (board[E1] != KING) return c;
        c.short_side = h1_rook_moved == 0 && e1_king_moved == 0 && board[F1] == EMPTY &&
                       board[G1] == EMPTY && board[H1] == ROOK && !reached(ply - 1, BLACK, F1, G1, E1);
        c.long_side = a1_rook_moved == 0 && e1_king_moved == 0 && board[D1] == EMPTY &&
                      board[C1] == EMPTY && board[B1] == EMPTY && board[A1] == ROOK &&
                      !reached(ply - 1, BLACK, C1, D1, E1);
    } else {
        if (board[E8] != -KING) return c;
        c.short_side = h8_rook_moved == 0 && e8_king_moved == 0 && board[F8] == EMPTY &&
                       board[G8] == EMPTY && board[H8] == -ROOK && !reached(ply - 1, WHITE, F8, G8, E8);
        c.long_side = a8_rook_moved == 0 && e8_king_moved == 0 && board[D8] == EMPTY &&
                      board[C8] == EMPTY && board[B8] == EMPTY && board[A8] == -ROOK &&
                      !reached(ply - 1, WHITE, C8, D8, E8);
    }
    return c;
}

template <bool W>
void generate(std::int32_t ply) {
    const castlings castle = castlings_of<W>(ply);
    scan<W, false>(ply, castle);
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
