// Perft: counts the pseudo-legal move sequences the generator produces, sides moving
// in turn. A count of depth d starts at ply index d - 1; every move of the last
// level (ply index 0) is counted and still made and taken back.
#include "board/make_unmake.h"

std::int64_t perft_nodes;

std::int32_t perft(std::int32_t ply, std::int32_t side) {
    if (static_cast<std::uint32_t>(ply) >= static_cast<std::uint32_t>(PLY_COUNT)) return 0;
    movegen(ply, side);
    if (ply == 0) {
        for (std::int32_t i = 1; i <= move_count[0]; ++i) {
            ++perft_nodes;
            make_unmake::play(0, i);
            make_unmake::take_back(0, i);
        }
        return 0;
    }
    const std::int32_t next = other_side(side);
    for (std::int32_t i = 1; i <= move_count[ply]; ++i) {
        make_unmake::play(ply, i);
        perft(ply - 1, next);
        make_unmake::take_back(ply, i);
    }
    return 0;
}
