// STUB
#include "board/board.h"
std::int32_t set_test_position(std::int32_t) { return 0; }
