// STUB
#include "interface/interface.h"
std::int32_t computer_side, force_mode, output_mode, time_per_move, show_moves, command_number, failed_passes;
pv_record root_pv;
std::int32_t command_loop() { return 0; }
void run_line(const char*) {}
std::int32_t setboard_fen(const char*) { return 0; }
bool scan_number(const char*, const char*, std::int32_t&) { return false; }
