// Making and taking back a generated move, and the test whether a move leaves the
// mover's king safe. The work is done by the inline routines of make_unmake.h, which
// perft and the search use directly.
#include "board/make_unmake.h"

// Plays record i of move_list[ply], keys included. Sets no castling-moved flag.
std::int32_t make_move(std::int32_t ply, std::int32_t i) {
    make_unmake::play(ply, i);
    return 0;
}

// Takes back record i of move_list[ply], the move made most recently. Taking back a
// castling also clears that side's king flag and the flag of the rook that moved.
std::int32_t unmake_move(std::int32_t ply, std::int32_t i) {
    make_unmake::take_back(ply, i);
    return 0;
}

std::int32_t leaves_king_capturable(std::int32_t ply, std::int32_t i, std::int32_t side) {
    make_unmake::play(ply, i);
    const std::int32_t capturable = in_check(side);
    make_unmake::take_back(ply, i);
    return capturable;
}

bool has_safe_move(std::int32_t ply, std::int32_t side) {
    bool safe = false;
    const std::int32_t count = move_count[ply];
    for (std::int32_t i = 1; i <= count; ++i)
        if (leaves_king_capturable(ply, i, side) == 0) safe = true;
    return safe;
}
