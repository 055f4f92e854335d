// The positions and set-ups shared by the benchmarks and the instruction counts.
#pragma once

#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "board/board.h"
#include "eval/eval.h"
#include "interface/interface.h"
#include "search/search.h"

namespace workload {

// A middle game with every piece kind on the board and captures for both sides.
constexpr std::int32_t MIDDLE_GAME_POSITION = 13;
// The position the eval figures are quoted for.
constexpr std::int32_t EVAL_POSITION = 4;

// What the program does at start-up before its first command.
inline void start_up() {
    init_zobrist();
    hash_clear();
    new_game();
    time_per_move = DEFAULT_TIME_PER_MOVE;
}

// Moves a perft 5 from the start position generates, makes and takes back at its
// five levels: 20 + 400 + 8902 + 197742 + 4896998.
constexpr std::int64_t PERFT5_MOVES = 5104062;
constexpr std::int64_t PERFT5_LEAVES = 4896998;

// perft 5 from the start position; returns the moves counted at the last level.
inline std::int64_t perft5() {
    new_game();
    compute_hash_keys();
    perft_nodes = 0;
    perft(4, WHITE);
    return perft_nodes;
}

// The first think of a game, as after "go" in a fresh program (depth 7 by the
// opening rule), with its output thrown away; returns the nodes searched.
inline std::int32_t think_from_start() {
    new_game();
    computer_side = WHITE;
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, STDOUT_FILENO);
    close(null_fd);
    think();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return nodes;
}

} // namespace workload
