// The benchmark commands: "perft" times a move-generation count from the current
// board, "evalperft" counts evaluations of test position 4 for some seconds.
#include <cinttypes>
#include <cstdio>

#include "eval/eval.h"
#include "interface/interface.h"
#include "interface/platform.h"

namespace {

constexpr std::int32_t MAX_PERFT_DEPTH = PLY_COUNT; // depth d uses ply indexes 0..d-1
constexpr std::int32_t EVALPERFT_POSITION = 4;
constexpr std::uint64_t EVALPERFT_MAX_ITERATIONS = 4294967295ULL;
// Added to the elapsed seconds so that a count within one second divides by more than 0.
constexpr double PERFT_TIME_PAD = 0.01;

constexpr std::int32_t clamp_to_int32(std::int64_t v) {
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483648LL) return static_cast<std::int32_t>(-2147483648LL);
    return static_cast<std::int32_t>(v);
}

} // namespace

std::int64_t perft_rate(std::int64_t counted, std::int64_t elapsed_seconds) {
    // Double-extended precision: the double 0.01 lies a little above one hundredth,
    // and the quotient keeps that difference, so 20 moves within one second give 1999.
    const long double divisor = static_cast<long double>(elapsed_seconds) + PERFT_TIME_PAD;
    const long double rate = static_cast<long double>(counted) / divisor;
    constexpr long double limit = 9.2e18L; // inside the 64-bit range
    if (rate >= limit) return static_cast<std::int64_t>(limit);
    if (rate <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(rate); // truncates toward zero
}

void perft_command(const char* line) {
    scan_number(line, "perft", command_number);
    const std::int32_t start = clock_seconds();
    perft_nodes = 0;
    if (command_number == 0) command_number = 1;
    // Depths outside 1..99 would take perft outside its ply indexes: nothing is counted.
    if (command_number < 1 || command_number > MAX_PERFT_DEPTH) return;
    perft(command_number - 1, WHITE);
    std::printf("movegen() to depth %i -> %" PRId64 " nodes\n", command_number, perft_nodes);
    const std::int64_t rate = perft_rate(perft_nodes, clock_seconds() - start);
    command_number = clamp_to_int32(rate);
    std::printf("%" PRId64 " nodes per second\n", rate);
}

void evalperft_command(const char* line) {
    scan_number(line, "evalperft", command_number);
    if (command_number == 0) command_number = 1;
    evalperft(command_number);
}

std::int32_t evalperft(std::int32_t seconds) {
    // A duration below one second would let the loop end at once with nothing elapsed.
    if (seconds < 1) seconds = 1;
    set_test_position(EVALPERFT_POSITION);
    const std::int32_t t0 = clock_seconds();
    std::uint64_t count = 0;
    for (;;) {
        eval(0);
        ++count;
        if (clock_seconds() - t0 >= seconds) break;
        if (count >= EVALPERFT_MAX_ITERATIONS) return 0;
    }
    const std::int32_t elapsed = clock_seconds() - t0;
    const std::int64_t calls = static_cast<std::int64_t>(count);
    std::printf("%" PRId64 " eval() calls in %i seconds: %" PRId64 " evals/sec\n", calls, elapsed,
                calls / (elapsed > 0 ? elapsed : 1));
    std::printf("eval() of test position 4 (intern): %i\n", eval(0));
    return 0;
}
