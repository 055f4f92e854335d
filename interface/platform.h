// The small layer between the engine and the machine it runs on.
#pragma once

#include <cstdint>

// Whole seconds from a clock that never goes back; only differences are used.
std::int32_t clock_seconds();

// A 15-bit pseudo-random generator (0..32767) with a fixed start, the same on every
// run and every machine.
std::int32_t random15();

// Makes the process ignore the console interrupt for the rest of the run.
void ignore_interrupt();
