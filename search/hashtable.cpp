// STUB
#include "search/search.h"
std::int32_t hash_hits, hash_alpha_cuts, hash_beta_cuts;
std::int32_t hash_store(std::uint64_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t hash_clear() { return 0; }
