// STUB
#include "eval/eval.h"
std::int32_t evals, piece_count, pawn_count;
std::int32_t eval(std::int32_t) { return 0; }
std::int32_t on_edge(std::int32_t) { return 0; }
