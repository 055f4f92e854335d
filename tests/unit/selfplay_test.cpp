// brenix against itself: the engine is run on a script of "go" lines, so that it plays
// both sides, and every move it prints is replayed here with the project's own
// generator and king-capture test. Each move must be one of the generated moves of
// the side to move and must not leave the mover's king capturable unless every move
// does; the first result line must fit the position it was printed in.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "engine_runner.h"
#include "interface/interface.h"

namespace {

constexpr int MAX_PLIES = 200;
constexpr std::int32_t REPLAY_PLY = HORIZON_PLY + 1; // castling is generated here

struct replay {
    std::int32_t side = WHITE;

    // Index of the generated record that the "move" text names, 0 for none.
    static std::int32_t find(const std::string& text) {
        for (std::int32_t i = 1; i <= move_count[REPLAY_PLY]; ++i) {
            const move_record& m = move_list[REPLAY_PLY][i];
            std::string name = std::string(square_name[m.from]) + square_name[m.to];
            if (m.promotion == 1) {
                name += static_cast<char>(
                    std::toupper(static_cast<unsigned char>(piece_letter[m.promoted + 6])));
            }
            if (name == text) return i;
        }
        return 0;
    }

    // Whether the side to move has a generated move that keeps its king safe.
    bool has_escape() const {
        movegen(REPLAY_PLY, side);
        bool escape = false;
        for (std::int32_t i = 1; i <= move_count[REPLAY_PLY]; ++i) {
            make_move(REPLAY_PLY, i);
            if (in_check(side) == 0) escape = true;
            unmake_move(REPLAY_PLY, i);
        }
        return escape;
    }

    // Checks the move and plays it as the engine does, castling-moved flags included.
    void play(const std::string& text, int ply_number) {
        SCOPED_TRACE("ply " + std::to_string(ply_number) + ": " + text);
        const bool escape = has_escape();
        movegen(REPLAY_PLY, side);
        const std::int32_t i = find(text);
        ASSERT_NE(i, 0) << "not a generated move";
        make_move(REPLAY_PLY, i);
        if (escape) {
            EXPECT_EQ(in_check(side), 0) << "leaves the king capturable";
        }
        set_castling_moved(move_list[REPLAY_PLY][i].from);
        side = other_side(side);
    }
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class SelfPlay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { new_game(); }
    void TearDown() override { new_game(); }
};

// The game starts from the start position after the given opening moves, typed in
// force mode, and goes on with the engine playing both sides.
TEST_P(SelfPlay, EveryEngineMoveIsLegalAndTheGameEndsWithAFittingResult) {
    const std::string opening = GetParam();
    std::string script = "force\n";
    std::istringstream words(opening);
    std::vector<std::string> typed;
    for (std::string w; words >> w;) {
        typed.push_back(w);
        script += w + "\n";
    }
    // A negative time per move stops every think after the opening plies at depth 5,
    // so the game is the same on every run.
    script += "st -1\n";
    for (int i = 0; i < MAX_PLIES; ++i) script += "go\n";
    script += "quit\n";
    const engine_run run = run_engine(script);
    ASSERT_EQ(run.status, 0);

    replay game;
    for (const std::string& w : typed) {
        game.play(w, 0);
        ASSERT_FALSE(HasFatalFailure());
    }
    int plies = 0;
    std::string result, after_result;
    const std::vector<std::string> lines = lines_of(run.out);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.rfind("result", 0) == 0) {
            result = line;
            if (n + 1 < lines.size()) after_result = lines[n + 1];
            break;
        }
        if (line.rfind("move ", 0) == 0) {
            ++plies;
            game.play(line.substr(5), plies);
            if (HasFatalFailure()) return;
        }
    }
    ASSERT_GT(plies, 0);
    ASSERT_LE(plies, MAX_PLIES);
    if (result.empty()) {
        EXPECT_EQ(plies, MAX_PLIES);
        return;
    }

    // The side to move in the replay is the one the result speaks about.
    const bool white_to_move = game.side == WHITE;
    const bool escape = game.has_escape();
    const bool in_check_now = in_check(game.side) == 1;
    if (result == "result 1-0 {White mates}" || result == "result 0-1 {Black mates}") {
        EXPECT_EQ(result == "result 1-0 {White mates}", !white_to_move) << result;
        EXPECT_FALSE(escape) << result;
        EXPECT_TRUE(in_check_now) << result;
    } else if (result == "result 1/2-1/2 {Stalemate}") {
        EXPECT_FALSE(escape);
        EXPECT_FALSE(in_check_now);
    } else if (result == "result 0-1 {White resigns}" || result == "result 1-0 {Black resigns}") {
        EXPECT_EQ(result == "result 0-1 {White resigns}", white_to_move) << result;
        EXPECT_EQ(after_result, "resign");
    } else {
        ADD_FAILURE() << "unexpected result line: " << result;
    }
    std::printf("self-play: %d plies, %s\n", plies, result.c_str());
}

// From the start position; and from an opening whose game runs into an ending with a
// promotion.
INSTANTIATE_TEST_SUITE_P(Games, SelfPlay, ::testing::Values("", "e2e4 d7d5 e4d5 d8d5"));

} // namespace
