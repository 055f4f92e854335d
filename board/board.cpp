// The position and the game-position state that goes with it, the printing tables,
// the per-ply move lists and the small square helpers.
#include "board/board.h"

#include <cmath>

#include "board/castling.h"

std::int32_t board[65];

const char* const square_name[65] = {
    "",
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2",
    "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4",
    "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6",
    "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7",
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8",
};

const char piece_letter[14] = "kqrbnp PNBRQK";

std::int32_t side_to_move;
std::int32_t plies_played;
std::int32_t a1_rook_moved;
std::int32_t h1_rook_moved;
std::int32_t e1_king_moved;
std::int32_t a8_rook_moved;
std::int32_t h8_rook_moved;
std::int32_t e8_king_moved;

move_record move_list[PLY_COUNT][MOVE_LIST_SIZE];
std::int32_t move_count[PLY_COUNT];
std::int32_t ep_file_by_ply[PLY_COUNT];

namespace {
// The back ranks of the start position, a-file to h-file.
constexpr std::int32_t WHITE_BACK_RANK[8] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
} // namespace

// Sets up the start position with White to move. Board element 0, the keys, the
// ordering tables, the move lists and every flag not named here stay as they are.
std::int32_t new_game() {
    plies_played = 0;
    for (std::int32_t s = A1; s <= H8; ++s) board[s] = EMPTY;
    for (std::int32_t f = 0; f < 8; ++f) {
        board[A1 + f] = WHITE_BACK_RANK[f];
        board[A2 + f] = PAWN;
        board[A7 + f] = -PAWN;
        board[A8 + f] = -WHITE_BACK_RANK[f];
    }
    for (const castling_rule& c : castlings) *c.king_moved = *c.rook_moved = 0;
    side_to_move = WHITE;
    return 0;
}

// White's piece codes minus the sizes of Black's.
std::int32_t board_sum() {
    std::int32_t sum = 0;
    for (std::int32_t s = A1; s <= H8; ++s) sum += board[s];
    return sum;
}

// Straight-line distance between two squares, truncated to a whole number.
std::int32_t square_distance(std::int32_t a, std::int32_t b) {
    const std::int32_t df = file_of(a) - file_of(b);
    const std::int32_t dr = rank_of(a) - rank_of(b);
    return static_cast<std::int32_t>(std::sqrt(static_cast<double>(df * df + dr * dr)));
}

std::int32_t set_castling_moved(std::int32_t sq) {
    for (const castling_rule& c : castlings) {
        if (sq == c.king_from) *c.king_moved = 1;
        if (sq == c.rook_from) *c.rook_moved = 1;
    }
    return 0;
}
