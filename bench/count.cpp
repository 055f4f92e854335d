// A fixed workload for callgrind: `brenix_count MODE N` runs the start-up and then
// N repetitions of one measured routine, so that the difference of two runs with
// different N is the routine's own instruction count.
//   perft  N perfts 5 from the start position
//   eval   N calls of eval() on test position 4
//   think  N first thinks of a game from the start position (depth 7)
// It prints the count(s) per repetition that the instructions are divided by.
#include <cstdlib>
#include <cstring>

#include "bench/workloads.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brenix_count perft|eval|think N\n");
        return 2;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    workload::start_up();
    if (std::strcmp(argv[1], "perft") == 0) {
        for (long i = 0; i < n; ++i)
            if (workload::perft5() != workload::PERFT5_LEAVES) return 1;
        std::printf("%lld %lld\n", static_cast<long long>(workload::PERFT5_MOVES),
                    static_cast<long long>(workload::PERFT5_LEAVES));
    } else if (std::strcmp(argv[1], "eval") == 0) {
        set_test_position(workload::EVAL_POSITION);
        std::int32_t sum = 0;
        for (long i = 0; i < n; ++i) sum += eval(0);
        std::printf("1 %d\n", sum);
    } else if (std::strcmp(argv[1], "think") == 0) {
        std::int32_t searched = 0;
        for (long i = 0; i < n; ++i) searched = workload::think_from_start();
        std::printf("%d\n", searched);
    } else {
        return 2;
    }
    return 0;
}
