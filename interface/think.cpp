// STUB
#include "interface/interface.h"
std::int32_t think_start, root_ply, mate_depth, repetitions, last_score;
void think() {}
