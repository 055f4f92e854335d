// STUB
#include "interface/interface.h"
void perft_command(const char*) {}
void evalperft_command(const char*) {}
std::int32_t evalperft(std::int32_t) { return 0; }
std::int64_t perft_rate(std::int64_t, std::int64_t) { return 0; }
