// The command loop: reads standard input a line at a time, runs every command whose
// word the line's first word begins with, and hands any other word to the move parse.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eval/eval.h"
#include "interface/interface.h"

// Game flags.
std::int32_t computer_side = WHITE;
std::int32_t force_mode = 0;
std::int32_t output_mode = 0;
std::int32_t time_per_move = 0;
std::int32_t show_moves = 0;

// Loop state, set afresh at every start of command_loop.
std::int32_t command_number = 0;
pv_record root_pv;
std::int32_t failed_passes = 0;

namespace {

constexpr std::int64_t INT32_LOW = -2147483648LL;
constexpr std::int64_t INT32_HIGH = 2147483647LL;

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Whether the word begins with the whole command word (exact, case-sensitive).
bool begins_with(const char* word, const char* command) {
    return std::strncmp(word, command, std::strlen(command)) == 0;
}

// Copies the line's first run of non-blank characters into `out` (room for `size`
// characters, terminator included); returns its length, 0 when the line holds no word.
std::size_t first_word(const char* line, char* out, std::size_t size) {
    while (*line != '\0' && is_blank(*line)) ++line;
    std::size_t n = 0;
    while (line[n] != '\0' && !is_blank(line[n]) && n + 1 < size) {
        out[n] = line[n];
        ++n;
    }
    out[n] = '\0';
    return n;
}

// "setboard %s": the word "setboard" at the start of the line, then the next word.
bool scan_setboard_field(const char* line, char* field, std::size_t size) {
    static constexpr const char* word = "setboard";
    if (!begins_with(line, word)) return false;
    return first_word(line + std::strlen(word), field, size) > 0;
}

} // namespace

bool scan_number(const char* line, const char* word, std::int32_t& out) {
    if (!begins_with(line, word)) return false;
    const char* p = line + std::strlen(word);
    while (*p != '\0' && is_blank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    // Accumulate the magnitude, saturating just past the 32-bit range so that any
    // number of digits is read without overflow.
    std::int64_t magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > -INT32_LOW) magnitude = -INT32_LOW;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_HIGH) value = INT32_HIGH;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::int32_t setboard_fen(const char*) { return 0; }

bool run_line(const char* line) {
    char word[LINE_SIZE];
    const std::size_t length = first_word(line, word, sizeof word);
    if (length == 0) return true;

    if (begins_with(word, "eval")) std::printf("eval() to current position: %i\n", eval(0));
    if (begins_with(word, "display")) print_board();
    if (begins_with(word, "st")) scan_number(line, "st", time_per_move);
    if (begins_with(word, "black")) computer_side = WHITE;
    if (begins_with(word, "white")) computer_side = BLACK;
    if (begins_with(word, "help")) print_help();
    if (begins_with(word, "go")) {
        computer_side = side_to_move;
        think();
        return true;
    }
    if (begins_with(word, "showmoves")) {
        show_moves = 1;
        movegen(0, side_to_move);
        show_moves = 0;
        std::printf("\n");
    }
    if (begins_with(word, "setboard")) {
        char field[LINE_SIZE] = "";
        scan_setboard_field(line, field, sizeof field);
        setboard_fen(field);
    }
    if (begins_with(word, "time")) {
        scan_number(line, "time", command_number);
        time_per_move = (command_number / 100) / 40;
    }
    if (begins_with(word, "evalperft")) evalperft_command(line);
    if (begins_with(word, "perft")) perft_command(line);
    if (begins_with(word, "output")) output_mode = 1;
    if (begins_with(word, "quit")) return false;
    if (begins_with(word, "force")) force_mode = 1;
    if (begins_with(word, "new")) {
        new_game();
        hash_clear();
        side_to_move = WHITE;
        computer_side = BLACK;
    }

    std::int32_t from = 0;
    std::int32_t to = 0;
    if (!parse_move(word, from, to)) return true;
    const char promotion_letter = length >= 5 ? word[4] : '\0';
    if (apply_player_move(from, to, promotion_letter)) think();
    return true;
}

std::int32_t command_loop() {
    command_number = 0;
    failed_passes = 0;
    std::memset(&root_pv, 0, sizeof root_pv);
    if (output_mode == 1) think();

    char line[LINE_SIZE];
    for (;;) {
        // Through a pipe or into a file stdout is fully buffered: whatever the last
        // line (or the think above) printed must reach the reader before the loop
        // waits, or a reader waiting for it waits for ever.
        std::fflush(stdout);
        if (std::fgets(line, sizeof line, stdin) == nullptr) break;
        // "quit" ends the process at once, with status 0.
        if (!run_line(line)) std::exit(0);
    }
    return 0;
}
