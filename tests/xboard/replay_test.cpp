// Drives the engine through pipes with the exact lines xboard 4.9 sends to a
// protocol-1 engine and checks every reply: one "move" line per engine turn, only
// thinking lines and the empty line before it, nothing in answer to any other line,
// and every engine move legal in a position kept here with the engine library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "board/board.h"

namespace {

constexpr std::int32_t ROOT = HORIZON_PLY + 1; // ply index 51

// The engine process, fed line by line.
class engine_process {
public:
    engine_process() {
        int to_child[2], from_child[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_child[0], 0);
            dup2(from_child[1], 1);
            close(to_child[1]);
            close(from_child[0]);
            execl(BRENIX_ENGINE_BIN, BRENIX_ENGINE_BIN, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(to_child[0]);
        close(from_child[1]);
        in_ = to_child[1];
        out_ = from_child[0];
    }
    ~engine_process() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // The next output line without its line feed; false at end of output or when
    // nothing arrives within the limit.
    bool read_line(std::string& line, int timeout_ms = 30000) {
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeout_ms) <= 0) return false;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Sends "quit" and returns everything printed after it, with the exit status.
    std::string quit(int& status) {
        send("quit");
        close(in_);
        in_ = -1;
        std::string rest, line;
        while (read_line(line)) rest += line + "\n";
        rest += buffer_;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return rest;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool reaped_ = false;
    std::string buffer_;
};

// The game as the test sees it, on the engine library's board, with the rules of
// chess: moves are applied here directly (castling, en passant, promotion) and the
// castling rights follow both sides' moves.
struct game_model {
    game_model() {
        new_game();
        last_double_step_to = 0;
    }

    static std::int32_t square(const std::string& name) {
        if (name.size() < 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return 0;
        return (name[1] - '1') * 8 + (name[0] - 'a') + 1;
    }
    static std::string name(const move_record& m) {
        std::string s = std::string(square_name[m.from]) + square_name[m.to];
        if (m.promotion == 1) s += static_cast<char>(std::tolower(piece_letter[m.promoted + 6]));
        return s;
    }

    // The legal moves of the side to move, en passant included.
    std::vector<std::string> legal_moves() {
        std::vector<std::string> out;
        movegen(ROOT, side_to_move);
        for (std::int32_t i = 1; i <= move_count[ROOT]; ++i) {
            make_move(ROOT, i);
            const bool safe = in_check(side_to_move) == 0;
            unmake_move(ROOT, i);
            if (safe) out.push_back(name(move_list[ROOT][i]));
        }
        for (const std::string& ep : en_passant_moves()) out.push_back(ep);
        return out;
    }

    std::vector<std::string> en_passant_moves() {
        std::vector<std::string> out;
        if (last_double_step_to == 0) return out;
        const std::int32_t pawn = side_to_move == WHITE ? PAWN : -PAWN;
        const std::int32_t to = last_double_step_to + (side_to_move == WHITE ? 8 : -8);
        for (std::int32_t df : {-1, 1}) {
            const std::int32_t f = file_of(last_double_step_to) + df;
            if (f < 1 || f > 8) continue;
            const std::int32_t from = last_double_step_to + df;
            if (board[from] != pawn) continue;
            const std::int32_t saved[3] = {board[from], board[to], board[last_double_step_to]};
            board[to] = pawn;
            board[from] = EMPTY;
            board[last_double_step_to] = EMPTY;
            const bool safe = in_check(side_to_move) == 0;
            board[from] = saved[0];
            board[to] = saved[1];
            board[last_double_step_to] = saved[2];
            if (safe) out.push_back(std::string(square_name[from]) + square_name[to]);
        }
        return out;
    }

    bool is_castling(const std::string& m) const {
        const std::int32_t from = square(m), to = square(m.substr(2));
        return std::abs(board[from]) == KING && std::abs(from - to) == 2;
    }
    bool is_en_passant(const std::string& m) const {
        const std::int32_t from = square(m), to = square(m.substr(2));
        return std::abs(board[from]) == PAWN && file_of(from) != file_of(to) && board[to] == EMPTY;
    }

    void play(const std::string& m) {
        const std::int32_t from = square(m), to = square(m.substr(2));
        const std::int32_t piece = board[from];
        // Castling rights as chess has them: lost once anything leaves or reaches the
        // king's or the rook's square, whichever side moved.
        for (std::int32_t sq : {from, to}) {
            if (sq == 5) e1_king_moved = 1;
            if (sq == 8) h1_rook_moved = 1;
            if (sq == 1) a1_rook_moved = 1;
            if (sq == 61) e8_king_moved = 1;
            if (sq == 64) h8_rook_moved = 1;
            if (sq == 57) a8_rook_moved = 1;
        }
        if (is_castling(m)) {
            const std::int32_t rook_from = to > from ? from + 3 : from - 4;
            const std::int32_t rook_to = to > from ? from + 1 : from - 1;
            board[rook_to] = board[rook_from];
            board[rook_from] = EMPTY;
        } else if (is_en_passant(m)) {
            board[to + (piece > 0 ? -8 : 8)] = EMPTY;
        }
        board[to] = piece;
        board[from] = EMPTY;
        if (m.size() == 5) {
            const std::int32_t code = m[4] == 'q' ? QUEEN : m[4] == 'r' ? ROOK : m[4] == 'b' ? BISHOP : KNIGHT;
            board[to] = piece > 0 ? code : -code;
        }
        last_double_step_to = std::abs(piece) == PAWN && std::abs(to - from) == 16 ? to : 0;
        side_to_move = other_side(side_to_move);
        ++plies_played;
    }

    std::int32_t last_double_step_to;
};

// The interface's own move choice, deterministic: castle or capture en passant when
// it can, else the first legal move of a short opening list, else the first legal move.
std::string interface_move(game_model& g) {
    const std::vector<std::string> legal = g.legal_moves();
    for (const std::string& m : legal)
        if (g.is_castling(m) || g.is_en_passant(m)) return m;
    static const std::vector<std::string> white = {"e2e4", "g1f3", "f1e2", "d2d4", "e4e5", "d4d5", "b1c3", "c2c4"};
    static const std::vector<std::string> black = {"e7e5", "g8f6", "f8e7", "d7d5", "e5e4", "d5d4", "b8c6", "c7c5"};
    for (const std::string& m : side_to_move == WHITE ? white : black)
        for (const std::string& l : legal)
            if (l == m) return m;
    return legal.empty() ? std::string() : legal.front();
}

bool is_square(const std::string& s, std::size_t at) {
    return at + 1 < s.size() && s[at] >= 'a' && s[at] <= 'h' && s[at + 1] >= '1' && s[at + 1] <= '8';
}

// A coordinate move of four characters and, where `letters` allows, a promotion letter.
bool is_move_word(const std::string& w, const char* letters) {
    if (w.size() != 4 && w.size() != 5) return false;
    if (!is_square(w, 0) || !is_square(w, 2)) return false;
    return w.size() == 4 || std::strchr(letters, w[4]) != nullptr;
}

bool is_number_word(const std::string& w, bool may_be_negative) {
    std::size_t i = may_be_negative && !w.empty() && w[0] == '-' ? 1 : 0;
    if (i == w.size()) return false;
    for (; i < w.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) return false;
    return true;
}

// "depth score seconds nodes " followed by the variation's moves, each with a blank.
bool is_thinking_line(const std::string& line) {
    if (line.empty() || line.back() != ' ') return false;
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ' ') continue;
        if (i == start) return false; // two blanks in a row
        words.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    if (words.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!is_number_word(words[i], i < 3)) return false;
    for (std::size_t i = 4; i < words.size(); ++i)
        if (!is_move_word(words[i], "QRBNqrbn")) return false;
    return true;
}

// Reads one engine turn: thinking lines and empty lines up to exactly one "move"
// line, whose move must be legal; it is then played on the model.
void expect_engine_move(engine_process& e, game_model& g, std::vector<std::string>& played) {
    std::string line;
    for (;;) {
        ASSERT_TRUE(e.read_line(line)) << "no move line after " << played.size() << " plies";
        if (line.empty() || is_thinking_line(line)) continue;
        ASSERT_TRUE(line.rfind("move ", 0) == 0 && is_move_word(line.substr(5), "QRBN"))
            << "unexpected output: \"" << line << "\"";
        break;
    }
    std::string mv = line.substr(5, 4);
    if (line.size() == 10) mv += static_cast<char>(std::tolower(static_cast<unsigned char>(line[9])));
    const std::vector<std::string> legal = g.legal_moves();
    ASSERT_NE(std::find(legal.begin(), legal.end(), mv), legal.end())
        << "illegal engine move " << mv << " after " << played.size() << " plies";
    g.play(mv);
    played.push_back(mv);
}

struct counts {
    int castlings = 0, en_passants = 0;
};

// Sends the interface's move after the clock lines; returns false when it has none.
bool send_interface_move(engine_process& e, game_model& g, std::vector<std::string>& played, counts& c,
                         const std::string& time_line, const std::string& otim_line) {
    const std::string mv = interface_move(g);
    if (mv.empty()) return false;
    c.castlings += g.is_castling(mv);
    c.en_passants += g.is_en_passant(mv);
    e.send(time_line);
    e.send(otim_line);
    e.send(mv);
    g.play(mv);
    played.push_back(mv);
    return true;
}

// The block xboard sends twice at the start of every game.
void send_setup(engine_process& e, const std::string& time_control) {
    for (int i = 0; i < 2; ++i)
        for (const char* l : {"new", "random", time_control.c_str(), "post", "hard", "easy", "force"}) e.send(l);
}

// Plays `engine_turns` engine moves after the game's opening lines have been sent and
// the engine's first move read; the clock lines count down from `clock`.
void play_on(engine_process& e, game_model& g, std::vector<std::string>& played, counts& c, int engine_turns,
             int clock, int step) {
    for (int t = 1; t < engine_turns; ++t) {
        clock -= step;
        if (!send_interface_move(e, g, played, c, "time " + std::to_string(clock),
                                 "otim " + std::to_string(clock)))
            return;
        if (g.legal_moves().empty()) return; // the interface mated or stalemated
        expect_engine_move(e, g, played);
        if (::testing::Test::HasFatalFailure() || g.legal_moves().empty()) return;
    }
}

// Reads the start-up lines.
void expect_startup(engine_process& e) {
    std::string line;
    ASSERT_TRUE(e.read_line(line));
    EXPECT_EQ(line, "myname \"brenix 0.04E ver19.11.2002\"");
}

// The other three start-up lines are not flushed, so they come with the first think.
void expect_rest_of_startup(engine_process& e) {
    std::string line;
    ASSERT_TRUE(e.read_line(line));
    EXPECT_EQ(line, "Type help for a list of commands.");
    ASSERT_TRUE(e.read_line(line));
    EXPECT_EQ(line.rfind("If you've got questions or bug reports, mail to ", 0), 0u) << line;
    ASSERT_TRUE(e.read_line(line));
    EXPECT_EQ(line, "using 16 MB of hash.");
}

void expect_clean_quit(engine_process& e) {
    int status = 0;
    EXPECT_EQ(e.quit(status), "") << "output after the last engine move";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Two games in one process, as xboard plays them: brenix White with "st 1", then
// after "new" brenix Black, then brenix White again under "level 40 1 0" with real
// clock values.
TEST(XboardReplay, GamesForBothColoursAndClockModes) {
    engine_process e;
    ASSERT_NO_FATAL_FAILURE(expect_startup(e));
    e.send("xboard");
    counts c;

    {   // brenix plays White.
        SCOPED_TRACE("engine White, st 1");
        game_model g;
        std::vector<std::string> played;
        send_setup(e, "st 1");
        for (const char* l : {"computer", "black", "time 200", "otim 200", "white", "go"}) e.send(l);
        ASSERT_NO_FATAL_FAILURE(expect_rest_of_startup(e));
        ASSERT_NO_FATAL_FAILURE(expect_engine_move(e, g, played));
        ASSERT_NO_FATAL_FAILURE(play_on(e, g, played, c, 8, 200, 0));
        e.send("result 1/2-1/2 {adjourned}");
        e.send("force");
    }
    {   // brenix plays Black: White's first move arrives in force mode.
        SCOPED_TRACE("engine Black, st 1");
        game_model g;
        std::vector<std::string> played;
        send_setup(e, "st 1");
        for (const char* l : {"computer", "time 200", "otim 200"}) e.send(l);
        e.send("e2e4");
        g.play("e2e4");
        e.send("black");
        e.send("go");
        ASSERT_NO_FATAL_FAILURE(expect_engine_move(e, g, played));
        ASSERT_NO_FATAL_FAILURE(play_on(e, g, played, c, 8, 200, 0));
        e.send("result 1/2-1/2 {adjourned}");
        e.send("force");
    }
    {   // Clock mode: "level 40 1 0" and the clock counting down from one minute.
        SCOPED_TRACE("engine White, level 40 1 0");
        game_model g;
        std::vector<std::string> played;
        send_setup(e, "level 40 1 0");
        for (const char* l : {"computer", "black", "time 6000", "otim 6000", "white", "go"}) e.send(l);
        ASSERT_NO_FATAL_FAILURE(expect_engine_move(e, g, played));
        ASSERT_NO_FATAL_FAILURE(play_on(e, g, played, c, 6, 6000, 300));
        e.send("result 1/2-1/2 {adjourned}");
        e.send("force");
    }
    ASSERT_NO_FATAL_FAILURE(expect_clean_quit(e));
    RecordProperty("interface_castlings", c.castlings);
    RecordProperty("interface_en_passants", c.en_passants);
}

// A game taken up after moves entered in force mode that include an en-passant
// capture and both castlings, typed by the interface; brenix then plays Black on.
TEST(XboardReplay, EnPassantAndCastlingFromTheInterface) {
    engine_process e;
    ASSERT_NO_FATAL_FAILURE(expect_startup(e));
    e.send("xboard");
    game_model g;
    std::vector<std::string> played;
    counts c;
    send_setup(e, "st 1");
    for (const char* l : {"computer", "time 200", "otim 200"}) e.send(l);
    for (const char* m : {"e2e4", "g8f6", "e4e5", "d7d5", "e5d6", "e7e6", "g1f3", "f8d6", "f1c4", "e8g8", "e1g1"}) {
        const std::vector<std::string> legal = g.legal_moves();
        ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << m;
        e.send(m);
        g.play(m);
    }
    EXPECT_EQ(board[36], EMPTY);      // d5: the pawn taken en passant
    EXPECT_EQ(board[63], -KING);      // g8
    EXPECT_EQ(board[62], -ROOK);      // f8
    EXPECT_EQ(board[7], KING);        // g1
    EXPECT_EQ(board[6], ROOK);        // f1
    e.send("black");
    e.send("go");
    ASSERT_NO_FATAL_FAILURE(expect_rest_of_startup(e));
    ASSERT_NO_FATAL_FAILURE(expect_engine_move(e, g, played));
    ASSERT_NO_FATAL_FAILURE(play_on(e, g, played, c, 4, 200, 0));
    ASSERT_NO_FATAL_FAILURE(expect_clean_quit(e));
}

} // namespace
