// STUB
#include "search/search.h"
std::int32_t history[PLY_COUNT][65][65];
ply_slot ply_slots[PLY_COUNT];
move_record pv_by_ply[PLY_COUNT];
move_record sort_swap;
std::int32_t clear_history() { return 0; }
std::int32_t sort_moves(std::int32_t, std::int32_t, std::int32_t) { return 0; }
