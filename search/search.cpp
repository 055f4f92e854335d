// STUB
#include "search/search.h"
std::int32_t null_move_flag, deepest_ply, nodes, qnodes, null_move_cuts, first_beta_cuts, beta_cuts;
std::int32_t search(std::int32_t, std::int32_t, std::int32_t, std::int32_t, pv_record&) { return 0; }
