// Position evaluation: the static score of the board from White's point of view.
#pragma once

#include <cstdint>

// Material by piece code + 6, and the square tables by square (element 0 unused).
extern const std::int32_t piece_value[13];
extern const std::int32_t pst_king[65];
extern const std::int32_t pst_white_pawn[65];
extern const std::int32_t pst_white_knight[65];
extern const std::int32_t pst_white_bishop[65];
extern const std::int32_t pst_white_rook[65];
extern const std::int32_t pst_white_queen[65];
extern const std::int32_t pst_black_pawn[65];
extern const std::int32_t pst_black_knight[65];
extern const std::int32_t pst_black_bishop[65];
extern const std::int32_t pst_black_rook[65];
extern const std::int32_t pst_black_queen[65];

extern std::int32_t evals;       // evaluations counted (statistics)
extern std::int32_t piece_count; // occupied squares at the last call, kings included
extern std::int32_t pawn_count;  // pawns of both colours at the last call

std::int32_t eval(std::int32_t ply);
std::int32_t on_edge(std::int32_t sq);
