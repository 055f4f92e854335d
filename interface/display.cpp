// STUB
#include "interface/interface.h"
void print_help() {}
std::int32_t print_board() { return 0; }
std::int32_t print_intro() { return 0; }
std::int32_t ask_time_per_move() { return 0; }
