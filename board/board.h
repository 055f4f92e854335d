// Board and move generation: the position, the move lists and the routines that
// generate, make and take back moves.
#pragma once

#include <cstdint>

#include "board/squares.h"

// Piece codes: White positive, Black negative.
constexpr std::int32_t EMPTY = 0;
constexpr std::int32_t PAWN = 1;
constexpr std::int32_t KNIGHT = 2;
constexpr std::int32_t BISHOP = 3;
constexpr std::int32_t ROOK = 4;
constexpr std::int32_t QUEEN = 5;
constexpr std::int32_t KING = 6;

// Side codes.
constexpr std::int32_t WHITE = 1;
constexpr std::int32_t BLACK = 2;

constexpr std::int32_t PLY_COUNT = 99;       // ply indexes 0..98
constexpr std::int32_t MOVE_LIST_SIZE = 255; // records 0..254; record 0 is never written
constexpr std::int32_t HORIZON_PLY = 50;

// Ordering bonuses for a move whose from- and to-square match a slot of its ply index.
constexpr std::int32_t HASH_MOVE_BONUS = 1400;
constexpr std::int32_t KILLER1_BONUS = 50;
constexpr std::int32_t KILLER2_BONUS = 25;

struct move_record {
    std::int32_t from;
    std::int32_t to;
    std::int32_t piece;     // code of the mover; still the pawn on a promotion
    std::int32_t captured;  // code on `to` before the move, 0 for none
    std::int32_t promotion; // 1 on a promotion record
    std::int32_t castle;    // 1 on a castling record (the king's move)
    std::int32_t ep_file;   // file of a pawn's double step, else 0
    std::int32_t reserved;  // always 0
    std::int32_t score;     // ordering score
    std::int32_t promoted;  // code the pawn becomes; meaningful only when promotion is 1
};

// The position. Element 0 of `board` is no square and always holds EMPTY.
extern std::int32_t board[65];
extern const char* const square_name[65]; // "" then "a1".."h8"
extern const char piece_letter[14];       // "kqrbnp PNBRQK", indexed by piece code + 6
extern std::int32_t side_to_move;
extern std::int32_t plies_played;
extern std::int32_t a1_rook_moved;
extern std::int32_t h1_rook_moved;
extern std::int32_t e1_king_moved;
extern std::int32_t a8_rook_moved;
extern std::int32_t h8_rook_moved;
extern std::int32_t e8_king_moved;

// Move lists, one per ply index, filled from record 1.
extern move_record move_list[PLY_COUNT][MOVE_LIST_SIZE];
extern std::int32_t move_count[PLY_COUNT];
extern std::int32_t ep_file_by_ply[PLY_COUNT];

// Moves counted at ply index 0 by perft (64 bits wide, so deep counts fit).
extern std::int64_t perft_nodes;

// The piece code of a letter of a FEN placement (PNBRQK White, pnbrqk Black); any
// other character reads as EMPTY.
constexpr std::int32_t piece_code_of_letter(char c) {
    switch (c) {
    case 'P': return PAWN;
    case 'N': return KNIGHT;
    case 'B': return BISHOP;
    case 'R': return ROOK;
    case 'Q': return QUEEN;
    case 'K': return KING;
    case 'p': return -PAWN;
    case 'n': return -KNIGHT;
    case 'b': return -BISHOP;
    case 'r': return -ROOK;
    case 'q': return -QUEEN;
    case 'k': return -KING;
    default: return EMPTY;
    }
}

constexpr std::int32_t other_side(std::int32_t side) { return side == WHITE ? BLACK : WHITE; }

std::int32_t new_game();
// Sets the castling-moved flag of a king's or rook's start square (e1, h1, a1, e8, a8,
// h8); any other square changes nothing.
std::int32_t set_castling_moved(std::int32_t sq);
std::int32_t board_sum();
std::int32_t square_distance(std::int32_t a, std::int32_t b);

std::int32_t movegen(std::int32_t ply, std::int32_t side);
std::int32_t capgen(std::int32_t ply, std::int32_t side);
std::int32_t in_check(std::int32_t side);
std::int32_t make_move(std::int32_t ply, std::int32_t i);
std::int32_t unmake_move(std::int32_t ply, std::int32_t i);
std::int32_t perft(std::int32_t ply, std::int32_t side);
std::int32_t set_test_position(std::int32_t n);

// 1 when record i of move_list[ply], once made, leaves the king of `side` open to
// capture, else 0; the move is taken back before the answer. `ply` is not 0, the list
// the king-capture test fills.
std::int32_t leaves_king_capturable(std::int32_t ply, std::int32_t i, std::int32_t side);
// Whether some record of move_list[ply] (ply not 0) leaves the king of `side` safe.
// Every record is made, tested and taken back, also after a safe one is found.
bool has_safe_move(std::int32_t ply, std::int32_t side);
