// libFuzzer target for the command loop: the input is read as the engine reads
// standard input (pieces of at most 255 characters, each ending after a line feed)
// and every piece is run as one line on a fresh game, with the output thrown away.
//
// What one input may cost is capped so that a run explores many inputs:
// - at most MAX_THINKS thinks per input, and a think only while no side has more of
//   any piece than it starts with (extra queens from promotion letters make even a
//   depth-5 search cost millions of nodes); otherwise force mode is kept on and lines
//   whose word begins with "go" are skipped, so typed moves are still applied;
// - the time per move is kept negative, so that a think stops at depth 5 (depth 7
//   in the first eight plies of a game) rather than after some seconds;
// - perft lines whose depth would lie in 4..99 are skipped (other depths count
//   nothing); evalperft lines are skipped, as each runs for at least a second.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "interface/interface.h"

namespace {

constexpr std::int32_t MAX_THINKS = 2;
constexpr std::int32_t MAX_FUZZ_PERFT_DEPTH = 3;

// The line's first word, leading white space skipped, begins with `command`.
bool word_begins_with(const char* line, const char* command) {
    while (*line == ' ' || (*line >= '\t' && *line <= '\r')) ++line;
    return std::strncmp(line, command, std::strlen(command)) == 0;
}

// No side has more pieces of a kind than in the start position (kings included).
bool start_material_at_most() {
    constexpr std::int32_t start_count[7] = {0, 8, 2, 2, 2, 1, 1};
    std::int32_t count[13] = {};
    for (std::int32_t s = 1; s <= 64; ++s) ++count[board[s] + 6];
    for (std::int32_t code = 1; code <= KING; ++code) {
        if (count[code + 6] > start_count[code] || count[6 - code] > start_count[code]) return false;
    }
    return true;
}

// The state start-up and the start of the command loop leave.
void reset_game() {
    new_game();
    hash_clear();
    clear_history();
    std::memset(pv_by_ply, 0, sizeof pv_by_ply);
    std::memset(ply_slots, 0, sizeof ply_slots);
    computer_side = WHITE;
    force_mode = 0;
    output_mode = 0;
    time_per_move = DEFAULT_TIME_PER_MOVE;
    show_moves = 0;
    command_number = 0;
    failed_passes = 0;
    std::memset(&root_pv, 0, sizeof root_pv);
}

// Whether the line may run here; also applies the caps on thinking.
bool admit(const char* line, std::int32_t thinks) {
    if (time_per_move >= 0) time_per_move = -1;
    if (thinks >= MAX_THINKS || !start_material_at_most()) {
        force_mode = 1;
        if (word_begins_with(line, "go")) return false;
    }
    if (word_begins_with(line, "evalperft")) return false;
    if (word_begins_with(line, "perft")) {
        std::int32_t depth = command_number;
        scan_number(line, "perft", depth);
        if (depth == 0) depth = 1;
        if (depth > MAX_FUZZ_PERFT_DEPTH && depth < PLY_COUNT + 1) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    init_zobrist();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_game();
    std::int32_t thinks = 0;
    char line[LINE_SIZE];
    std::size_t pos = 0;
    while (pos < size) {
        // As fgets: up to LINE_SIZE - 1 characters, stopping after a line feed.
        std::size_t n = 0;
        while (pos < size && n < static_cast<std::size_t>(LINE_SIZE - 1)) {
            const char c = static_cast<char>(data[pos++]);
            line[n++] = c;
            if (c == '\n') break;
        }
        line[n] = '\0';
        if (!admit(line, thinks)) continue;
        nodes = 0;
        if (!run_line(line)) break; // "quit"
        if (nodes != 0) ++thinks;   // every think searches at least its root
    }
    std::fflush(stdout);
    return 0;
}
