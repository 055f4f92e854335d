// The four castlings: the king's and the rook's squares and the two castling-moved
// flags of each. The generator, making and taking back, the player's typed move and
// the engine's move all read them from this table.
#pragma once

#include "board/board.h"

struct castling_rule {
    std::int32_t king; // code of the castling king
    std::int32_t king_from, king_to;
    std::int32_t rook_from, rook_to;
    std::int32_t* king_moved; // the flags that must both be 0
    std::int32_t* rook_moved;
};

// In the order in which castlings are generated and recognised.
constexpr std::int32_t WHITE_SHORT = 0, WHITE_LONG = 1, BLACK_SHORT = 2, BLACK_LONG = 3;

inline constexpr castling_rule castlings[4] = {
    {KING, E1, G1, H1, F1, &e1_king_moved, &h1_rook_moved},
    {KING, E1, C1, A1, D1, &e1_king_moved, &a1_rook_moved},
    {-KING, E8, G8, H8, F8, &e8_king_moved, &h8_rook_moved},
    {-KING, E8, C8, A8, D8, &e8_king_moved, &a8_rook_moved},
};

constexpr std::int32_t rook_of(const castling_rule& c) { return c.king > 0 ? ROOK : -ROOK; }

// The castling in which the king `king` goes from `from` to `to`, or none.
constexpr const castling_rule* castling_of(std::int32_t king, std::int32_t from, std::int32_t to) {
    for (const castling_rule& c : castlings)
        if (c.king == king && c.king_from == from && c.king_to == to) return &c;
    return nullptr;
}

// The castling whose king arrives on `to`, or none: a generated castling record is told
// apart by its to-square alone.
constexpr const castling_rule* castling_to(std::int32_t to) {
    for (const castling_rule& c : castlings)
        if (c.king_to == to) return &c;
    return nullptr;
}

// The rook's half of a castling: its corner emptied, the square beside the king filled.
inline void place_castling_rook(const castling_rule& c) {
    board[c.rook_from] = EMPTY;
    board[c.rook_to] = rook_of(c);
}
