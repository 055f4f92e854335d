// STUB
#include "board/board.h"
std::int32_t movegen(std::int32_t, std::int32_t) { return 0; }
