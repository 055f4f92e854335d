// The captures-only twin of movegen: the same records, scores and order as the full
// generator's captures, written by the same scan without the quiet moves. Also the
// king-capture test, the only test of check.
#include "board/gen_common.h"

// Fills move_list[ply] with the captures of `side` and returns 0. A side other than
// WHITE or BLACK gives an empty list; a ply index outside the lists is ignored.
std::int32_t capgen(std::int32_t ply, std::int32_t side) {
    if (static_cast<std::uint32_t>(ply) >= static_cast<std::uint32_t>(PLY_COUNT)) return 0;
    if (side == WHITE)
        gen::scan<true, true>(ply, gen::open_castlings{false, false});
    else if (side == BLACK)
        gen::scan<false, true>(ply, gen::open_castlings{false, false});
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
