// STUB
#include "board/board.h"
std::int64_t perft_nodes;
std::int32_t perft(std::int32_t, std::int32_t) { return 0; }
