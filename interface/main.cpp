// Start-up: the four start-up lines, the tables and the start position, then the
// command loop. The program ends through "quit" or, at end of input, right here.
#include <cstdio>

#include "interface/interface.h"
#include "interface/platform.h"

int main() {
    std::printf("%s", NAME_LINE);
    std::fflush(stdout);
    std::printf("Type help for a list of commands.\n");
    std::printf("If you've got questions or bug reports, mail to brenix@example.org.\n");
    init_zobrist();
    hash_clear();
    ignore_interrupt();
    new_game();
    time_per_move = DEFAULT_TIME_PER_MOVE;
    std::printf("using %i MB of hash.\n", HASH_MB);
    // The loop returns only at end of input; calling it again would find the input
    // still at its end and spin, so the program ends here.
    command_loop();
    return 0;
}
