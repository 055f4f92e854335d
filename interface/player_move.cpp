// The player's move: a word of two square names and an optional promotion letter,
// put straight on the board without a legality test, then the mate and stalemate
// test for the side that has to reply.
#include <cstdio>
#include <cstring>

#include "interface/interface.h"

namespace {

constexpr std::int32_t A1 = 1, C1 = 3, D1 = 4, E1 = 5, F1 = 6, G1 = 7, H1 = 8;
constexpr std::int32_t A8 = 57, C8 = 59, D8 = 60, E8 = 61, F8 = 62, G8 = 63, H8 = 64;

struct castling_row {
    std::int32_t king;        // piece code that must stand on `from`
    std::int32_t from, to;    // the king's squares
    std::int32_t rook_from;   // corner emptied
    std::int32_t rook_to;     // square that receives the rook
};

// Tested in this order: white short, white long, black short, black long.
constexpr castling_row castlings[4] = {
    {KING, E1, G1, H1, F1},
    {KING, E1, C1, A1, D1},
    {-KING, E8, G8, H8, F8},
    {-KING, E8, C8, A8, D8},
};

// The piece code that a promotion letter puts on a square of rank 8 (White's);
// rank 1 gets the negative. 0 for any other character.
constexpr std::int32_t promotion_piece(char letter) {
    switch (letter) {
    case 'q': return QUEEN;
    case 'r': return ROOK;
    case 'n': return KNIGHT;
    case 'b': return BISHOP;
    default: return EMPTY;
    }
}

constexpr bool on_board(std::int32_t s) { return s >= 1 && s <= 64; }

// Whether some pseudo-legal reply of `side` leaves its king safe. Every reply is
// made, tested and taken back, so the board and the keys end as they began.
bool has_escape(std::int32_t side) {
    constexpr std::int32_t ply = 1;
    movegen(ply, side);
    bool escape = false;
    for (std::int32_t i = 1; i <= move_count[ply]; ++i) {
        make_move(ply, i);
        if (in_check(side) == 0) escape = true;
        unmake_move(ply, i);
    }
    return escape;
}

} // namespace

bool parse_move(const char* word, std::int32_t& from, std::int32_t& to) {
    from = 0;
    to = 0;
    if (std::strlen(word) < 4) return false;
    for (std::int32_t s = 1; s <= 64; ++s) {
        if (std::strncmp(word, square_name[s], 2) == 0) from = s;
        if (std::strncmp(word + 2, square_name[s], 2) == 0) to = s;
    }
    return from != 0 && to != 0;
}

bool apply_player_move(std::int32_t from, std::int32_t to, char promotion_letter) {
    if (!on_board(from) || !on_board(to)) return false;

    plies_played += 1;
    const std::int32_t mover = board[from];
    if ((from >= 9 && from <= 16 && mover == PAWN) || (from >= 49 && from <= 56 && mover == -PAWN))
        ep_file_by_ply[0] = file_of(from);
    // A king or rook that leaves its start square, or a piece captured on a rook's
    // corner, ends that side's right to castle there.
    set_castling_moved(from);
    set_castling_moved(to);

    bool castled = false;
    for (const castling_row& row : castlings) {
        if (mover == row.king && from == row.from && to == row.to) {
            board[row.from] = EMPTY;
            board[row.rook_from] = EMPTY;
            board[row.rook_to] = row.king > 0 ? ROOK : -ROOK;
            board[row.to] = row.king;
            castled = true;
            break;
        }
    }

    if (!castled) {
        if ((mover == PAWN || mover == -PAWN) && file_of(from) != file_of(to) &&
            board[to] == EMPTY) {
            // En passant: the pawn behind the to-square goes. A white pawn reaching
            // rank 1 this way (or a black one rank 8) has no square behind it.
            const std::int32_t behind = mover == PAWN ? to - 8 : to + 8;
            if (on_board(behind)) board[behind] = EMPTY;
        }
        board[to] = board[from];
        board[from] = EMPTY;
    }

    const std::int32_t promoted = promotion_piece(promotion_letter);
    if (promoted != EMPTY) {
        if (rank_of(to) == 8) board[to] = promoted;
        else if (rank_of(to) == 1) board[to] = -promoted;
    }

    const std::int32_t replying = other_side(side_to_move);
    if (!has_escape(replying)) {
        if (in_check(replying) == 1)
            std::printf(side_to_move == WHITE ? "result 1-0 {White mates}\n"
                                              : "result 0-1 {Black mates}\n");
        else
            std::printf("result 1/2-1/2 {Stalemate}\n");
        std::fflush(stdout);
        return false;
    }

    side_to_move = replying;
    computer_side = side_to_move;
    return force_mode == 0;
}
