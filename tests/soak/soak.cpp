// Feeds brenix16 thousands of generated lines (random words and bytes, coordinate
// moves legal and not, promotion letters on every rank, castling words, commands with
// extreme numbers) and checks that it keeps answering, that "quit" ends it with
// status 0, and that every move it plays is one of its generated moves in the
// position it was in. The position is followed in this process: each line is run
// here too, in force mode, and the engine's printed move is then applied.
//
// After every generated line an "eval" line is sent; its answer must come, and must
// equal the evaluation of the position followed here.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine_runner.h"
#include "eval/eval.h"
#include "interface/interface.h"

namespace {

constexpr const char* EVAL_PREFIX = "eval() to current position: ";
constexpr std::int32_t ROOT = HORIZON_PLY + 1; // the engine's root list
constexpr std::size_t PIECE = LINE_SIZE - 1;   // the longest piece one read takes
constexpr std::uint32_t LAST_SEED = 4;

std::mt19937 rng;
std::int32_t moves_checked = 0; // engine moves found among the generated moves
std::int32_t human_moves_checked = 0; // of them, moves read in human-readable mode

std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); }

const char* pick_of(const std::vector<const char*>& v) { return v[pick(static_cast<std::uint32_t>(v.size()))]; }

std::string square_word(bool sane) {
    std::string s;
    s += sane ? static_cast<char>('a' + pick(8)) : "abcdefghiA@"[pick(11)];
    s += sane ? static_cast<char>('1' + pick(8)) : "123456780"[pick(9)];
    return s;
}

std::string move_word() {
    std::string w = square_word(pick(10) != 0) + square_word(pick(10) != 0);
    if (pick(3) == 0) w += "qrnbQkx"[pick(7)];
    if (pick(20) == 0) w += "junk";
    return w;
}

// A pawn-like move onto the last or first rank (or any rank) with a promotion letter.
std::string promotion_word() {
    const char file = static_cast<char>('a' + pick(8));
    const char to_file = static_cast<char>(file + (pick(3) == 0 && file < 'h' ? 1 : 0));
    const char rank = static_cast<char>('1' + pick(8));
    const char to_rank = pick(2) == 0 ? (pick(2) == 0 ? '8' : '1') : static_cast<char>('1' + pick(8));
    std::string w{file, rank, to_file, to_rank};
    w += "qrnbQ"[pick(5)];
    return w;
}

std::string random_word() {
    std::string w;
    const std::uint32_t n = 1 + pick(12);
    for (std::uint32_t i = 0; i < n; ++i) w += static_cast<char>('!' + pick(94));
    return w;
}

std::string random_bytes() {
    std::string w;
    const std::uint32_t n = 1 + pick(40);
    for (std::uint32_t i = 0; i < n; ++i) {
        char c = static_cast<char>(pick(256));
        if (c == '\n') c = '\t';
        w += c;
    }
    return w;
}

// Lines that set the time per move are followed by "st -1", so that a think stops
// at depth 5 (depth 7 in the first eight plies).
const std::vector<const char*> number_lines = {
    "perft 2147483647", "perft -5", "perft -2147483648", "perft 0", "perft 1", "perft 2",
    "perft 100", "perft", "perft 99999999999999999999", "st 99999999999", "st 0", "st -1",
    "st", "st -", "time -2147483648", "time 2147483647", "time", "time 12000", " time 5",
    "stop", "st 5 6", "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "setboard", "display", "showmoves", "help", "white", "black", "new", "newt", "force",
    "EVAL", "E2E4", "Quit", "xboard", "protover 2", "level 40 5 0", "otim 300", "hard",
};

std::string generate_line() {
    const std::uint32_t kind = pick(100);
    if (kind < 30) return move_word();
    if (kind < 42) return promotion_word();
    if (kind < 47) return pick_of({"e1g1", "e1c1", "e8g8", "e8c8", "e1g1q", "e8c8n", "e1e8", "e8e1"});
    if (kind < 60) return random_word();
    if (kind < 65) return random_bytes();
    if (kind < 90) return pick_of(number_lines);
    if (kind < 92) return std::string(300 + pick(300), static_cast<char>('A' + pick(26)));
    if (kind < 93) return std::string(PIECE, ' ') + move_word(); // a move in the second piece
    return move_word() + " " + random_word();
}

// The line's first word, as the loop takes it.
std::string first_word(const char* line) {
    while (*line != '\0' && std::isspace(static_cast<unsigned char>(*line))) ++line;
    std::string w;
    while (*line != '\0' && !std::isspace(static_cast<unsigned char>(*line))) w += *line++;
    return w;
}

bool begins(const std::string& word, const char* command) {
    return word.compare(0, std::strlen(command), command) == 0;
}

// The pieces one read after another takes from a line and its line feed.
std::vector<std::string> pieces_of(const std::string& line) {
    const std::string text = line + "\n";
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size(); pos += PIECE) out.push_back(text.substr(pos, PIECE));
    return out;
}

struct session {
    std::vector<std::string> lines; // the generated lines, in order
    std::string input;              // what is sent to the engine
};

session build_session(std::uint32_t seed, std::int32_t count) {
    rng.seed(seed);
    session s;
    auto send = [&](const std::string& line) {
        s.lines.push_back(line);
        s.input += line + "\n" + "eval\n";
    };
    send("force");
    send("st -1");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string line = generate_line();
        send(line);
        const std::string w = first_word(line.c_str());
        if (begins(w, "st") || begins(w, "time")) send("st -1");
        if (pick(60) == 0) {
            send("go");
            if (pick(2) == 0) send(move_word()); // a typed move may start a think too
            send("force");
        }
        if (pick(150) == 0) send("new");
        // The last session goes on in human-readable mode from its middle.
        if (seed == LAST_SEED && i == count / 2) send("output");
        if (pick(400) == 0) send("evalperft -3"); // a second of evaluations
    }
    s.input += "quit\neval\n"; // nothing may answer the line after "quit"
    return s;
}

// The output lines of the engine, split at line feeds.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// The move the engine printed on this output line ("move e2e4", or in human-readable
// mode "my move: e2e4"), or "".
std::string played_move(const std::string& line) {
    if (line.rfind("move ", 0) == 0) return line.substr(5);
    const std::size_t at = line.find("my move: ");
    if (at != std::string::npos) return line.substr(at + 9);
    return "";
}

std::string move_name(const move_record& m, bool upper) {
    std::string name = std::string(square_name[m.from]) + square_name[m.to];
    if (m.promotion == 1) {
        const char letter = piece_letter[m.promoted + 6];
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
    }
    return name;
}

// Applies the engine's move to the followed position; false when it is none of the
// side to move's generated moves.
bool apply_engine_move(const std::string& name, bool protocol) {
    movegen(ROOT, side_to_move);
    for (std::int32_t i = 1; i <= move_count[ROOT]; ++i) {
        const move_record m = move_list[ROOT][i];
        if (move_name(m, protocol) != name) continue;
        make_move(ROOT, i);
        set_castling_moved(m.from);
        ++plies_played;
        side_to_move = other_side(side_to_move);
        ++moves_checked;
        if (!protocol) ++human_moves_checked;
        return true;
    }
    return false;
}

bool fail(std::uint32_t seed, std::size_t line, const std::string& what) {
    std::fprintf(stderr, "seed %u, generated line %zu: %s\n", seed, line, what.c_str());
    return false;
}

bool run_session(std::uint32_t seed, std::int32_t count) {
    const session s = build_session(seed, count);
    const engine_run run = run_engine(s.input);
    if (run.status != 0) return fail(seed, 0, "exit status " + std::to_string(run.status));
    const std::vector<std::string> out = split_lines(run.out);

    // The followed game, as start-up leaves it.
    new_game();
    hash_clear();
    computer_side = WHITE;
    output_mode = 0;
    time_per_move = DEFAULT_TIME_PER_MOVE;
    bool human = false;

    std::size_t o = 4; // past the four start-up lines
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        std::int32_t evals_expected = 1; // the "eval" sent after the line
        std::string move;
        for (const std::string& piece : pieces_of(s.lines[i])) {
            const std::string w = first_word(piece.c_str());
            if (begins(w, "eval")) ++evals_expected;
            if (begins(w, "output")) human = true;
            if (begins(w, "go")) {
                computer_side = side_to_move;
            } else if (begins(w, "evalperft")) {
                set_test_position(4);
            } else if (!begins(w, "perft")) {
                force_mode = 1; // the engine's own think is read from its output
                run_line(piece.c_str());
            }
        }
        // The answer to the line runs up to its last eval line.
        for (;;) {
            if (o >= out.size()) return fail(seed, i, "no answer to \"" + s.lines[i] + "\"");
            const std::string& line = out[o++];
            const std::string played = played_move(line);
            if (!played.empty()) {
                if (!move.empty()) return fail(seed, i, "two moves for one line");
                move = played;
                if (!apply_engine_move(move, !human))
                    return fail(seed, i, "\"" + move + "\" is not a move of the position");
            }
            const std::size_t at = line.find(EVAL_PREFIX);
            if (at == std::string::npos) continue;
            if (--evals_expected > 0) continue;
            const std::string value = line.substr(at + std::strlen(EVAL_PREFIX));
            if (value != std::to_string(eval(0)))
                return fail(seed, i, "eval " + value + ", expected " + std::to_string(eval(0)));
            break;
        }
    }
    for (; o < out.size(); ++o) {
        if (out[o].find(EVAL_PREFIX) != std::string::npos) return fail(seed, s.lines.size(), "answer after quit");
    }
    return true;
}

} // namespace

int main() {
    std::FILE* sink = std::freopen("/dev/null", "w", stdout); // the lines run here print too
    if (sink == nullptr) return 1;
    init_zobrist();
    bool ok = true;
    for (std::uint32_t seed = 1; seed <= LAST_SEED; ++seed) ok = run_session(seed, 1200) && ok;
    std::fprintf(stderr, "soak: %d engine moves checked, %d in human-readable mode\n", moves_checked, human_moves_checked);
    if (moves_checked < 40) ok = false; // the sessions must reach the engine's moves
    std::fprintf(stderr, ok ? "soak: all sessions passed\n" : "soak: FAILED\n");
    return ok ? 0 : 1;
}
