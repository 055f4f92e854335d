// STUB: replaced by the board implementation.
#include "board/board.h"
std::int32_t board[65];
const char* const square_name[65] = {""};
const char piece_letter[14] = "kqrbnp PNBRQK";
std::int32_t side_to_move, plies_played, a1_rook_moved, h1_rook_moved, e1_king_moved, a8_rook_moved, h8_rook_moved, e8_king_moved;
move_record move_list[PLY_COUNT][MOVE_LIST_SIZE];
std::int32_t move_count[PLY_COUNT];
std::int32_t ep_file_by_ply[PLY_COUNT];
std::int32_t new_game() { return 0; }
std::int32_t board_sum() { return 0; }
std::int32_t square_distance(std::int32_t, std::int32_t) { return 0; }
