// The transposition table's storage: the only code compiled once per build, with
// BRENIX_HASH_MB set to that build's size in megabytes.
#include "search/search.h"

#ifndef BRENIX_HASH_MB
#error "BRENIX_HASH_MB must be defined"
#endif

namespace {
constexpr std::int64_t ENTRIES = BRENIX_HASH_MB * ENTRIES_PER_MB;
}

const std::int32_t HASH_MB = BRENIX_HASH_MB;
const std::uint64_t hash_modulus = ENTRIES - 1;
hash_entry hash_table[ENTRIES];
