// Playing the engine's move: the board update, the castling-moved flags, the "move"
// line with the mate and stalemate announcements, or the human-readable statistics.
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "board/castling.h"
#include "eval/eval.h"
#include "interface/interface.h"
#include "interface/platform.h"

std::int32_t static_eval = 0;

namespace {

// The list of the opponent's replies after the engine's move.
constexpr std::int32_t REPLY_PLY = 1;
constexpr std::int64_t PERCENT = 100;

void place_move(const move_record& m) {
    board[m.to] = m.promotion == 1 ? m.promoted : m.piece;
    board[m.from] = EMPTY;
    if (m.castle == 1) {
        if (const castling_rule* c = castling_of(m.piece, m.from, m.to)) place_castling_rook(*c);
    }
    // By the square left alone, whatever piece leaves it.
    set_castling_moved(m.from);
}

// x * 100 / (n + 1), in 64 bits so that neither the product nor the divisor overflows.
long long percent_of(std::int32_t x, std::int32_t n) {
    std::int64_t divisor = static_cast<std::int64_t>(n) + 1;
    if (divisor < 1) divisor = 1;
    return static_cast<long long>(static_cast<std::int64_t>(x) * PERCENT / divisor);
}

void print_statistics(const move_record& m) {
    static_eval = eval(0);
    const std::int32_t t1 = clock_seconds();
    const std::int32_t t2 = clock_seconds();
    std::int64_t seconds_plus_one = static_cast<std::int64_t>(t2) - think_start + 1;
    if (seconds_plus_one < 1) seconds_plus_one = 1;
    std::printf("%i nodes total, %i seconds: %lld nodes/sec\n", nodes, t1 - think_start,
                static_cast<long long>(nodes / seconds_plus_one));
    std::printf("q-nodes: %i (%lld%%)\tevals: %i (%lld%%)\n", qnodes, percent_of(qnodes, nodes),
                evals, percent_of(evals, nodes));
    std::printf("repetitions: %i null move cut: %i hash hits: %i hash alpha cut: %i hash beta "
                "cut: %i\n",
                repetitions, null_move_cuts, hash_hits, hash_alpha_cuts, hash_beta_cuts);
    std::printf("1st beta cut: %i (%lld%%)\n", first_beta_cuts, percent_of(first_beta_cuts, nodes));
    std::printf("static evaluation: %i \tVALUE: ", static_eval);
    if (last_score >= MATE_THRESHOLD) {
        std::printf("#%i\n", mate_depth / 2);
    } else if (last_score <= -MATE_THRESHOLD) {
        std::printf("-#%i\n", moves_until_king_lost(last_score, root_ply));
    } else {
        std::printf("%i\n", last_score);
    }
    const move_record& shown = pv_by_ply[root_ply];
    std::printf("my move: %s%s", square_name[shown.from], square_name[shown.to]);
    if (m.promotion == 1) std::printf("%c", piece_letter[m.promoted + 6]);
    std::printf("\n");
    std::printf("principal variation: ");
    print_variation(root_pv);
}

void announce_result() {
    const std::int32_t opponent = other_side(side_to_move);
    movegen(REPLY_PLY, opponent);
    if (in_check(opponent) == 1) {
        if (!has_safe_move(REPLY_PLY, opponent)) {
            std::printf(computer_side == WHITE ? "result 1-0 {White mates}\n"
                                               : "result 0-1 {Black mates}\n");
            std::fflush(stdout);
        }
    } else if (!has_safe_move(REPLY_PLY, opponent)) {
        std::printf("result 1/2-1/2 {Stalemate}\n");
        std::fflush(stdout);
    }
}

} // namespace

// A losing score is -(MATE_SCORE + p), p being the ply index at which the engine's king
// is captured, root_ply - p plies below the root. The engine moves on the plies 0, 2,
// 4, ... from the root and the capture comes on an odd one, so the engine has
// (root_ply - p + 1) / 2 moves of its own left. A score taken from a failed window is a
// bound rather than an exact mate score; p is then held to the plies below the root.
std::int32_t moves_until_king_lost(std::int32_t score, std::int32_t root) {
    std::int64_t p = -static_cast<std::int64_t>(score) - MATE_SCORE;
    if (p > root - 1) p = root - 1;
    if (p < 0) p = 0;
    return static_cast<std::int32_t>((root - p + 1) / 2);
}

void play_computer_move() {
    const move_record m = root_pv.moves[0];
    std::printf("\n");
    place_move(m);
    if (output_mode == 1) print_statistics(m);
    ++plies_played;

    if (output_mode == 1) {
        std::printf("\n");
        std::printf("\n\a");
        std::printf("your move:");
    } else {
        std::fflush(stdout);
        const move_record& shown = pv_by_ply[root_ply];
        std::printf("move %s%s", square_name[shown.from], square_name[shown.to]);
        if (m.promotion == 1) {
            std::printf("%c", std::toupper(static_cast<unsigned char>(piece_letter[m.promoted + 6])));
        }
        std::printf("\n");
        std::fflush(stdout);
        announce_result();
    }
    side_to_move = other_side(side_to_move);
}
