// STUB
#include "board/board.h"
std::int32_t make_move(std::int32_t, std::int32_t) { return 0; }
std::int32_t unmake_move(std::int32_t, std::int32_t) { return 0; }
