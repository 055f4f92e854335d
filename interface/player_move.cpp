// The player's move: a word of two square names and an optional promotion letter,
// put straight on the board without a legality test, then the mate and stalemate
// test for the side that has to reply.
#include <cstdio>
#include <cstring>

#include "board/castling.h"
#include "interface/interface.h"

namespace {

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

// Whether some pseudo-legal reply of `side` leaves its king safe. Every reply is
// made, tested and taken back, so the board and the keys end as they began.
bool has_escape(std::int32_t side) {
    constexpr std::int32_t ply = 1;
    movegen(ply, side);
    return has_safe_move(ply, side);
}

} // namespace

bool parse_move(const char* word, std::int32_t& from, std::int32_t& to) {
    from = 0;
    to = 0;
    if (std::strlen(word) < 4) return false;
    for (std::int32_t s = A1; s <= H8; ++s) {
        if (std::strncmp(word, square_name[s], 2) == 0) from = s;
        if (std::strncmp(word + 2, square_name[s], 2) == 0) to = s;
    }
    return from != 0 && to != 0;
}

bool apply_player_move(std::int32_t from, std::int32_t to, char promotion_letter) {
    if (!is_square(from) || !is_square(to)) return false;

    plies_played += 1;
    const std::int32_t mover = board[from];
    if ((rank_of(from) == 2 && mover == PAWN) || (rank_of(from) == 7 && mover == -PAWN))
        ep_file_by_ply[0] = file_of(from);
    // A king or rook that leaves its start square, or a piece captured on a rook's
    // corner, ends that side's right to castle there.
    set_castling_moved(from);
    set_castling_moved(to);

    // A castling is known by the king and its two squares; the rook's corner and
    // square change whatever stood on them.
    if (const castling_rule* c = castling_of(mover, from, to)) {
        board[from] = EMPTY;
        place_castling_rook(*c);
        board[to] = mover;
    } else {
        if ((mover == PAWN || mover == -PAWN) && file_of(from) != file_of(to) && board[to] == EMPTY) {
            // En passant: the pawn behind the to-square goes. A white pawn reaching
            // rank 1 this way (or a black one rank 8) has no square behind it.
            const std::int32_t behind = mover == PAWN ? to - 8 : to + 8;
            if (is_square(behind)) board[behind] = EMPTY;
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
