#include "interface/platform.h"

#include <csignal>
#include <ctime>

std::int32_t clock_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int32_t>(now.tv_sec);
}

namespace {
// Linear congruential generator of the portable example in the C standard, started
// from 1 as an unseeded generator is.
std::uint32_t random_state = 1;
}

std::int32_t random15() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<std::int32_t>((random_state / 65536u) % 32768u);
}

void ignore_interrupt() {
    std::signal(SIGINT, SIG_IGN);
}
