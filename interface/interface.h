// Command interface and game control: start-up, the command loop, the player's
// move, the thinking driver, the engine's move, benchmarks and the console views.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/search.h"

constexpr const char* NAME_LINE = "myname \"brenix 0.04E ver19.11.2002\"\n";
constexpr std::int32_t DEFAULT_TIME_PER_MOVE = 15;
constexpr std::int32_t LINE_SIZE = 256; // input line buffer, terminator included

// Thinking driver constants.
constexpr std::int32_t FULL_WINDOW = 28000;
constexpr std::int32_t ASPIRATION_WINDOW = 50;
constexpr std::int32_t MATE_THRESHOLD = 19000;

// Game flags.
extern std::int32_t computer_side;
extern std::int32_t force_mode;
extern std::int32_t output_mode;
extern std::int32_t time_per_move;
extern std::int32_t show_moves;

// State of the command loop, set afresh whenever the loop starts.
extern std::int32_t command_number;
extern pv_record root_pv;
extern std::int32_t failed_passes;

// Thinking driver state.
extern std::int32_t think_start;
extern std::int32_t root_ply;
extern std::int32_t mate_depth;
extern std::int32_t repetitions;
extern std::int32_t last_score; // score of the last pass, printed with the statistics
extern std::int32_t static_eval;

// Command loop.
std::int32_t command_loop();
// Runs one input line as the loop does; false when the line was "quit" and the
// process is to end.
bool run_line(const char* line);
std::int32_t setboard_fen(const char* fen);

// Whole-line scan of "<word> %d": the literal word at the start of the line, optional
// white space, then a decimal integer with an optional sign, clamped to 32 bits.
// Returns true and sets `out` when a number is there; otherwise leaves `out` alone.
bool scan_number(const char* line, const char* word, std::int32_t& out);

// Player's move.
bool parse_move(const char* word, std::int32_t& from, std::int32_t& to);
// Applies the move and runs the mate test; returns true when the think should start.
bool apply_player_move(std::int32_t from, std::int32_t to, char promotion_letter);

// Thinking and the engine's move.
void think();
void play_computer_move();
void print_variation(const pv_record& pv);
// The engine's own moves left until its king is captured, for a losing score.
std::int32_t moves_until_king_lost(std::int32_t score, std::int32_t root);

// Benchmarks.
void perft_command(const char* line);
void evalperft_command(const char* line);
std::int32_t evalperft(std::int32_t seconds);
std::int64_t perft_rate(std::int64_t counted, std::int64_t elapsed_seconds);

// Console views.
void print_help();
std::int32_t print_board();
std::int32_t print_intro();
std::int32_t ask_time_per_move();
