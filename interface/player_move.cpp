// STUB
#include "interface/interface.h"
bool parse_move(const char*, std::int32_t&, std::int32_t&) { return false; }
bool apply_player_move(std::int32_t, std::int32_t, char) { return false; }
