// The thinking driver: iterative deepening with an aspiration window, one thinking
// line per pass, resignation, and the depth, mate and time rules that end a think.
#include <cstdint>
#include <cstdio>

#include "eval/eval.h"
#include "interface/interface.h"
#include "interface/platform.h"

std::int32_t think_start = 0;
std::int32_t root_ply = 0;
std::int32_t mate_depth = 0;
std::int32_t repetitions = 0;
std::int32_t last_score = 0;

namespace {

constexpr std::int32_t FIRST_ROOT_PLY = HORIZON_PLY + 1;  // depth 1
constexpr std::int32_t DEEPEST_ROOT_PLY = PLY_COUNT - 1;  // depth 48
constexpr std::int32_t OPENING_PLIES = 8;                 // plies_played up to this ...
constexpr std::int32_t OPENING_ROOT_PLY = HORIZON_PLY + 7; // ... stop at depth 7
constexpr std::int32_t MATE_STOP_ROOT_PLY = HORIZON_PLY + 4;
constexpr std::int32_t MIN_TIMED_ROOT_PLY = HORIZON_PLY + 5;
constexpr std::int32_t WIDENING_POWER = 6;

// However many passes fail in a row, the window never leaves these bounds, so the
// widening and the negated bounds inside the search stay far from 32-bit overflow.
constexpr std::int64_t WINDOW_LIMIT = 1'000'000'000;
// From this many failed passes on the widening exceeds WINDOW_LIMIT anyway (32^6 > 1e9),
// and counting on past it could only overflow.
constexpr std::int32_t WIDENING_SATURATION = 32;

// The list used to check the engine's own moves once a think is over. At 50 and above
// movegen offers castling, as it does at the root.
constexpr std::int32_t ROOT_CHECK_PLY = HORIZON_PLY + 1;

std::int64_t widening(std::int32_t fails) {
    if (fails >= WIDENING_SATURATION) return WINDOW_LIMIT;
    std::int64_t power = 1;
    for (std::int32_t i = 0; i < WIDENING_POWER; ++i) power *= fails;
    return power;
}

std::int32_t clamp_window(std::int64_t bound) {
    if (bound < -WINDOW_LIMIT) return static_cast<std::int32_t>(-WINDOW_LIMIT);
    if (bound > WINDOW_LIMIT) return static_cast<std::int32_t>(WINDOW_LIMIT);
    return static_cast<std::int32_t>(bound);
}

// Records 0 to count go to pv_by_ply, record i at ply index root_ply - i: the record
// one past the variation too, so the root's entry is written even by an empty pass.
void copy_variation(const pv_record& pv) {
    for (std::int32_t i = 0; i <= pv.count && i < PV_SIZE && root_ply - i >= 0; ++i) {
        pv_by_ply[root_ply - i] = pv.moves[i];
    }
}

bool same_move(const move_record& a, const move_record& b) {
    if (a.from != b.from || a.to != b.to || a.piece != b.piece || a.captured != b.captured ||
        a.promotion != b.promotion || a.castle != b.castle) {
        return false;
    }
    // `promoted` means something on promotion records only.
    return a.promotion != 1 || a.promoted == b.promoted;
}

// True when record 0 of root_pv is one of the engine's generated moves in the
// position on the board. A variation left by an earlier think, or a stored move of a
// colliding transposition-table entry, is not.
bool root_move_is_playable(bool written_this_think) {
    if (!written_this_think) return false;
    movegen(ROOT_CHECK_PLY, computer_side);
    for (std::int32_t i = 1; i <= move_count[ROOT_CHECK_PLY]; ++i) {
        if (same_move(move_list[ROOT_CHECK_PLY][i], root_pv.moves[0])) return true;
    }
    return false;
}

// True when some pseudo-legal move of the engine leaves its king safe.
bool engine_can_escape() {
    movegen(ROOT_CHECK_PLY, computer_side);
    return has_safe_move(ROOT_CHECK_PLY, computer_side);
}

void print_resignation() {
    std::printf(computer_side == WHITE ? "result 0-1 {White resigns}\n"
                                       : "result 1-0 {Black resigns}\n");
    std::fflush(stdout);
    // xboard ignores the result line, so the resignation is also given as a command.
    std::printf("resign\n");
    std::fflush(stdout);
}

// The think is over but there is no move of this position to play: nothing is
// played and the turn stays with the engine. In protocol mode the game's result is
// announced when the engine has no safe move, otherwise the engine resigns.
void end_without_move() {
    if (output_mode == 1) {
        std::printf("\n"); // ends the last row of the table
        return;
    }
    if (!engine_can_escape()) {
        if (in_check(computer_side) == 1) {
            std::printf(computer_side == WHITE ? "result 0-1 {Black mates}\n"
                                               : "result 1-0 {White mates}\n");
        } else {
            std::printf("result 1/2-1/2 {Stalemate}\n");
        }
        std::fflush(stdout);
        return;
    }
    print_resignation();
}

// Puts the first generated move of the engine that leaves its king safe into record
// 0 of root_pv and the root's entry of pv_by_ply, as a pass would; false when there
// is none.
bool take_first_safe_move() {
    movegen(ROOT_CHECK_PLY, computer_side);
    for (std::int32_t i = 1; i <= move_count[ROOT_CHECK_PLY]; ++i) {
        if (leaves_king_capturable(ROOT_CHECK_PLY, i, computer_side) == 1) continue;
        root_pv.moves[0] = move_list[ROOT_CHECK_PLY][i];
        root_pv.count = 1;
        pv_by_ply[root_ply] = root_pv.moves[0];
        return true;
    }
    return false;
}

bool engine_has_no_moves() {
    movegen(ROOT_CHECK_PLY, computer_side);
    return move_count[ROOT_CHECK_PLY] == 0;
}

} // namespace

// The variation's moves as the thinking line and the statistics show them: each move
// as two square names, a promotion letter in the piece's colour, then a blank.
void print_variation(const pv_record& pv) {
    for (std::int32_t i = 0; i < pv.count && i < PV_SIZE; ++i) {
        const move_record& m = pv.moves[i];
        std::printf("%s%s", square_name[m.from], square_name[m.to]);
        if (m.promotion == 1) std::printf("%c", piece_letter[m.promoted + 6]);
        std::printf(" ");
    }
}

void think() {
    force_mode = 0;
    std::int32_t alpha = -FULL_WINDOW;
    std::int32_t beta = FULL_WINDOW;

    nodes = 0;
    qnodes = 0;
    evals = 0;
    hash_hits = 0;
    null_move_cuts = 0;
    first_beta_cuts = 0;
    beta_cuts = 0;
    repetitions = 0;
    mate_depth = 0;

    think_start = clock_seconds();
    if (output_mode == 1) {
        std::printf("time depth\tnodes\t\tvalue\tprincipal variation\n");
        std::printf("================================================================================\n");
    }
    hash_clear();
    compute_hash_keys();
    clear_history();
    root_ply = FIRST_ROOT_PLY;

    bool variation_written = false; // some pass of this think produced a root move
    for (;;) {
        root_pv.count = 0;
        if (output_mode == 1) std::printf("%i", clock_seconds() - think_start);

        deepest_ply = PLY_COUNT;
        const std::int32_t score = search(root_ply, alpha, beta, computer_side, root_pv);
        last_score = score;
        if (root_pv.count > 0) variation_written = true;
        const std::int32_t depth = root_ply - HORIZON_PLY;
        if (score >= MATE_THRESHOLD && mate_depth == 0) mate_depth = depth;

        if (output_mode == 0) {
            std::printf("%i %i %i %i ", depth, score, clock_seconds() - think_start, nodes);
        } else {
            std::printf("\t%i\t%i\t\t%i\t", depth, nodes, score);
        }
        print_variation(root_pv);
        copy_variation(root_pv);
        if (output_mode == 0) {
            std::printf("\n");
            std::fflush(stdout);
        }

        if (output_mode == 0 && score <= -MATE_THRESHOLD) {
            if (root_move_is_playable(variation_written)) {
                print_resignation();
            } else {
                end_without_move();
            }
            return;
        }

        if (time_per_move == 0) time_per_move = 1;

        bool stop = (plies_played <= OPENING_PLIES && root_ply >= OPENING_ROOT_PLY) ||
                    (score > MATE_THRESHOLD && root_ply >= MATE_STOP_ROOT_PLY) ||
                    (root_ply >= MIN_TIMED_ROOT_PLY &&
                     (root_ply == DEEPEST_ROOT_PLY ||
                      clock_seconds() - think_start >= time_per_move));
        // Without a single pseudo-legal move every pass fails low at depth 1, and in
        // human-readable mode, where the engine does not resign, no other rule ends it.
        if (!stop && output_mode == 1 && !variation_written && engine_has_no_moves()) stop = true;
        // A pass that fails against a bound already at the window's limit will fail
        // the same way however often it is repeated: when a side has no move at all,
        // every line into its turn returns the bound itself. The search then cannot
        // rank the moves, and the first safe one is played.
        const bool window_exhausted = (score >= beta && beta >= WINDOW_LIMIT) ||
                                      (score <= alpha && alpha <= -WINDOW_LIMIT);

        if (stop || window_exhausted) {
            if (root_move_is_playable(variation_written) ||
                (window_exhausted && take_first_safe_move())) {
                play_computer_move();
            } else {
                end_without_move();
            }
            return;
        }

        if (alpha < score && score < beta) {
            failed_passes = 0;
            if (output_mode == 1) std::printf("\n");
            alpha = score - ASPIRATION_WINDOW;
            beta = score + ASPIRATION_WINDOW;
            ++root_ply;
            continue;
        }
        if (score <= alpha) {
            if (failed_passes < WIDENING_SATURATION) ++failed_passes;
            alpha = clamp_window(-static_cast<std::int64_t>(FULL_WINDOW) - widening(failed_passes));
        }
        if (score >= beta) {
            if (failed_passes < WIDENING_SATURATION) ++failed_passes;
            beta = clamp_window(static_cast<std::int64_t>(beta) + widening(failed_passes));
        }
        std::printf("\n");
    }
}
