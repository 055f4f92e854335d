// STUB
#include "board/board.h"
std::int32_t capgen(std::int32_t, std::int32_t) { return 0; }
std::int32_t in_check(std::int32_t) { return 0; }
