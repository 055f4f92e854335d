// STUB
#include "search/search.h"
zobrist_pair zobrist[65][13];
std::uint64_t hash_key, hash_lock;
std::uint64_t random64() { return 0; }
std::int32_t init_zobrist() { return 0; }
std::int32_t compute_hash_keys() { return 0; }
