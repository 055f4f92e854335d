// STUB
#include "interface/interface.h"
std::int32_t static_eval;
void play_computer_move() {}
