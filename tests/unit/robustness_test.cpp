// Positions that only hostile typed moves reach, run through the thinking driver in a
// child process with an alarm, so that a think that never ends fails the test instead
// of holding up the suite.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "first_run_zobrist.h"
#include "interface/interface.h"
#include "test_board.h"

namespace {

constexpr unsigned THINK_SECONDS_ALLOWED = 20;

struct lost_search_case {
    const char* name;
    const char* placement;
    std::int32_t side;
    std::int32_t output_mode;
};

// Child exit codes: 0 a move was played, 2 no move was played, 3 the board does not
// hold the move of a safe root move.
int think_in_child(const lost_search_case& c) {
    alarm(THINK_SECONDS_ALLOWED);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 4;
    if (!first_run::load_table()) return 4;
    set_placement(c.placement);
    side_to_move = c.side;
    computer_side = c.side;
    plies_played = 30;
    a1_rook_moved = h1_rook_moved = e1_king_moved = 1;
    a8_rook_moved = h8_rook_moved = e8_king_moved = 1;
    std::memset(&root_pv, 0, sizeof root_pv);
    std::memset(pv_by_ply, 0, sizeof pv_by_ply);
    failed_passes = 0;
    output_mode = c.output_mode;
    time_per_move = -1;
    const std::string before = placement();
    think();
    if (side_to_move == c.side || placement() == before) return 2;
    if (root_pv.moves[0].from == 0 || board[root_pv.moves[0].from] != EMPTY) return 3;
    return 0;
}

// When the side that replies has no move at all, every line into its turn returns
// the window's bound itself, so each pass fails however far the window is widened.
// The think must still end, and with a move of the engine's.
TEST(Robustness, ThinkEndsWithAMoveWhenNoPassCanFallInsideTheWindow) {
    const lost_search_case cases[] = {
        // White has nothing left: every pass fails high for Black.
        {"protocol, opponent without pieces", "rnbqkbnr/pppppppp/8/8/8/8/8/8", BLACK, 0},
        {"human-readable, opponent without pieces", "rnbqkbnr/pppppppp/8/8/8/8/8/8", BLACK, 1},
        // Black's one pawn is blocked after its single step: every pass fails low, and in
        // human-readable mode the engine never resigns.
        {"human-readable, engine blocked after its move", "8/8/8/8/p7/8/P7/RNBQKBNR", BLACK, 1},
    };
    for (const lost_search_case& c : cases) {
        EXPECT_EXIT(std::exit(think_in_child(c)), ::testing::ExitedWithCode(0), "") << c.name;
    }
}

} // namespace
