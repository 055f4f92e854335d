// Making and taking back a generated move; the work is done by the inline routines
// of make_unmake.h, which perft uses directly.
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
