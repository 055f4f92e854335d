// STUB
#include "eval/eval.h"
const std::int32_t piece_value[13] = {};
const std::int32_t pst_king[65] = {};
const std::int32_t pst_white_pawn[65] = {};
const std::int32_t pst_white_knight[65] = {};
const std::int32_t pst_white_bishop[65] = {};
const std::int32_t pst_white_rook[65] = {};
const std::int32_t pst_white_queen[65] = {};
const std::int32_t pst_black_pawn[65] = {};
const std::int32_t pst_black_knight[65] = {};
const std::int32_t pst_black_bishop[65] = {};
const std::int32_t pst_black_rook[65] = {};
const std::int32_t pst_black_queen[65] = {};
