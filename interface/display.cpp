// The console views: the help text, the board as ASCII art, the introduction and
// the prompt for the thinking time.
#include <cctype>
#include <cstdio>

#include "interface/interface.h"

namespace {

constexpr const char* help_lines[] = {
    "Commands currently available:\n",
    "black...............Player is black, computer is white.\n",
    "display.............Displays the current board in nice ASCII\n",
    "                     fashion.\n",
    "eval................Displays static evaluation.\n",
    "evalperft <i>.......Measures how fast the evaluation function\n",
    "                     is (it is slow ;-). <i> is the time in\n",
    "                     seconds for this test.\n",
    "force...............Sets forcemode on / off.\n",
    "go..................Sets computer color to current side to move\n",
    "                     and produces a blunder (move).\n",
    "help................Displays the nonsense you're currently reading.\n",
    "new.................Resets the game.\n",
    "perft <i>...........Runs a movegen() benchmark. It measures how\n",
    "                     many nodes per second can be generated, made\n",
    "                     and unmade. <i> is the depth to reach, i.e.\n",
    "                     'perft 3' generates all moves up to depth 3.\n",
    "quit................Does just that.\n",
    "setboard <FEN>......THIS FUNCTION DOESN'T WORK YET (!!!!).\n",
    "showmoves...........Show all pseudolegal moves for the side to move.\n",
    "st <i>..............Sets the thinking time to <i> seconds per move.\n",
    "time <i>............Sets time for the whole game.\n",
    "white...............Player is white, computer is black.\n",
};

constexpr const char* intro_lines[] = {
    "This is just a buggy program which is able to play (mostly) legal moves ;-)\n",
    "If you detect some bugs (I hope you'll do) tell me about it.\n",
    "If you want to play against the newest version of this program, just\n",
    "logon to FICS and match brenix. It will accept all incoming challenges\n",
    "Now, enjoy this buggy thing, have fun :-)\n",
};

constexpr const char* RANK_SEPARATOR = "   --------------------------------------------------\n";

// Value of a digit character in bases up to 16; 16 for anything else.
std::int32_t digit_value(int c) {
    // Returns 16 for any non-digit, and also for EOF, which is not below any base used here (8, 10
    // or 16), so the digit loop below stops there.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 16;
}

// Reads one integer from standard input in the manner of the "%i" scan: leading
// white space, an optional sign, then decimal digits, octal after a leading 0 or
// hexadecimal after 0x. Values outside 32 bits are clamped. False when no digit came.
bool read_integer(std::int32_t& out) {
    int c = std::getchar();
    while (c != EOF && std::isspace(c)) c = std::getchar();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::getchar();
    }
    std::int32_t base = 10;
    bool any_digit = false;
    // A leading 0 counts as a digit, so "0" alone reads 0. "012" is read in base 8 and gives 10,
    // while "09" gives 0 and leaves the 9 unread.
    if (c == '0') {
        any_digit = true;
        c = std::getchar();
        if (c == 'x' || c == 'X') {
            base = 16;
            c = std::getchar();
        } else {
            base = 8;
        }
    }
    // The magnitude stops at 2^31 so that -2147483648 still fits once negated. The positive case
    // is brought down to 2147483647 further on.
    constexpr std::int64_t limit = 2147483648LL;
    std::int64_t magnitude = 0;
    while (digit_value(c) < base) {
        any_digit = true;
        magnitude = magnitude * base + digit_value(c);
        if (magnitude > limit) magnitude = limit;
        c = std::getchar();
    }
    // The first character that is not a digit goes back to the input, so a trailing newline waits
    // for the next read.
    if (c != EOF) std::ungetc(c, stdin);
    if (!any_digit) return false;
    std::int64_t value = negative ? -magnitude : magnitude;
    // Only a positive value can reach the limit. For example, "3000000000" saturates at 2147483648
    // and ends as 2147483647.
    if (value >= limit) value = limit - 1;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

void print_help() {
    // NAME_LINE already ends in a newline, so this "%s\n" leaves a blank line before the command
    // list.
    std::printf("%s\n", NAME_LINE);
    for (const char* text : help_lines) std::fputs(text, stdout);
}

std::int32_t print_board() {
    // The separator goes once above rank 8 and again after each rank, giving nine lines for the
    // eight ranks.
    std::fputs(RANK_SEPARATOR, stdout);
    // Ranks are printed from 8 down to 1, so rank 1 is at the bottom above the file letters.
    for (std::int32_t rank = 8; rank >= 1; --rank) {
        std::printf("%i  |", rank);
        for (std::int32_t file = 1; file <= 8; ++file)
            std::printf("  %c  |", piece_letter[board[square_at(rank, file)] + 6]);
        std::printf("\n%s", RANK_SEPARATOR);
    }
    std::printf("      A     B     C     D     E     F     G     H\n");
    return 0;
}

std::int32_t print_intro() {
    for (const char* text : intro_lines) std::fputs(text, stdout);
    return 0;
}

std::int32_t ask_time_per_move() {
    std::printf("time per move in seconds: ");
    std::int32_t seconds = 0;
    // When no digit arrives, for example on a letter or at end of input, time_per_move keeps its
    // earlier value.
    if (read_integer(seconds)) time_per_move = seconds;
    return 0;
}
