// The static evaluation: worked scores of whole positions, single terms, boards
// without a king or with two kings of a colour, the counters it leaves behind, the
// edge test, and a signature over many boards.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "board/board.h"
#include "eval/eval.h"
#include "test_board.h"

namespace {

struct eval_case {
    const char* what;
    const char* placement; // FEN piece placement, rank 8 first
    std::int32_t score;
    std::int32_t pieces; // piece_count afterwards
    std::int32_t pawns;  // pawn_count afterwards
};

void expect_cases(const eval_case* cases, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const eval_case& c = cases[i];
        set_placement(c.placement);
        const std::string before = placement();
        EXPECT_EQ(eval(0), c.score) << c.what << ": " << c.placement;
        EXPECT_EQ(piece_count, c.pieces) << c.what;
        EXPECT_EQ(pawn_count, c.pawns) << c.what;
        EXPECT_EQ(placement(), before) << c.what << ": the board must not change";
    }
}

std::int32_t eval_of(const char* fen) {
    set_placement(fen);
    return eval(0);
}

} // namespace

TEST(Eval, WorkedPositions) {
    const eval_case cases[] = {
        {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", -45, 32, 16},
        {"start after e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", -39, 32, 16},
        {"test position 4", "4r2k/qp4pp/8/6N1/4P3/PQ1P4/2P3P1/7K", 182, 14, 8},
        {"two kings", "4k3/8/8/8/8/8/8/4K3", 0, 2, 0},
        {"white king and queen only", "8/8/8/8/8/8/4Q3/4K3", 0, 2, 0},
        {"K+Q v K", "4k3/8/8/8/8/8/4Q3/4K3", 999, 3, 0},
        {"K+R v K", "4k3/8/8/8/8/8/8/4K2R", 500, 3, 0},
        {"king a4, rook d1", "4k3/8/8/8/K7/8/8/3R4", 520, 3, 0},
        {"king h4, rook d1", "4k3/8/8/8/7K/8/8/3R4", 520, 3, 0},
        {"king b4, rook d1", "4k3/8/8/8/1K6/8/8/3R4", 576, 3, 0},
        {"king d4, rook d1", "4k3/8/8/8/3K4/8/8/3R4", 606, 3, 0},
        {"white pawn race", "8/8/8/4P3/8/4k3/8/K7", 316, 3, 1},
        {"black pawn race", "7k/8/3K4/8/3p4/8/8/8", -328, 3, 1},
        {"black doubled passer, rook", "7k/8/8/3p4/8/3p4/8/K6R", 309, 5, 2},
        {"three bishops", "4k3/8/8/8/8/8/8/2B1KBB1", 1040, 5, 0},
        {"bishop pair", "4k3/8/8/8/8/8/8/2B1KB2", 693, 4, 0},
    };
    expect_cases(cases, std::size(cases));
}

// Terms that the positions above leave untouched, each worked out by hand.
TEST(Eval, SingleTerms) {
    const eval_case cases[] = {
        // Bishop c2 with its own pawn diagonally above on d3: -8.
        {"blocked white bishop", "4k3/8/8/8/8/3P4/2B5/4K3", 480, 4, 1},
        // A black bishop on a7 looks at a8 (+16); one on h7 does not look at h8.
        {"black bishop a7, pawn a8", "p3k3/b7/8/8/8/8/8/4K3", -443, 4, 1},
        {"black bishop h7, pawn h8", "4k2p/7b/8/8/8/8/8/4K3", -456, 4, 1},
        // A rook between two pieces of its own colour: -10 for White, +10 for Black.
        {"white rook hemmed in", "4k3/8/8/8/8/8/8/2NRK3", 828, 4, 0},
        {"black rook hemmed in", "2nrk3/8/8/8/8/8/8/4K3", -848, 4, 0},
        // A white rook on the black queen's pawnless file: +12.
        {"rook on the queen's file", "3q3k/8/8/8/8/8/3R4/K7", -479, 4, 0},
        // Pawn endings won by the second race test alone: the king is not two ranks
        // behind, but the pawn is near enough for the king's file.
        {"white race, second test", "7k/8/P7/8/8/8/8/K7", 412, 3, 1},
        {"black race, second test", "7k/8/8/8/8/7p/8/1K6", -415, 3, 1},
    };
    expect_cases(cases, std::size(cases));
}

// With the e-pawns gone, a white queen on e3 instead of d1 meets the black king's
// open file: queen table -1, open file at the king +11 + 67, open file +16, heavy
// piece on the king's file +21 + 42.
TEST(Eval, QueenOnTheOpenFileOfTheKing) {
    const std::int32_t queen_home = eval_of("rnbqkbnr/pppp1ppp/8/8/8/8/PPPP1PPP/RNBQKBNR");
    const std::int32_t queen_e3 = eval_of("rnbqkbnr/pppp1ppp/8/8/8/4Q3/PPPP1PPP/RNB1KBNR");
    EXPECT_EQ(queen_e3 - queen_home, 156);
}

// With 14 or more pieces, a king on g8 (g1) with the f-pawn gone from f7 (f2) is
// worth 3 to the other side, compared with the same king on h8 (h1).
TEST(Eval, KingOnGFileWithoutFPawn) {
    struct pair_case {
        const char* on_g;
        const char* on_h;
        std::int32_t difference;
    };
    const pair_case cases[] = {
        {"rnbq1rk1/ppppp1pp/8/5p2/8/8/PPPPPPPP/RNBQKBNR", "rnbq1r1k/ppppp1pp/8/5p2/8/8/PPPPPPPP/RNBQKBNR", 3},
        {"rnbq1rk1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "rnbq1r1k/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 0},
        {"rnbqkbnr/pppppppp/8/8/5P2/8/PPPPP1PP/RNBQ1RK1", "rnbqkbnr/pppppppp/8/8/5P2/8/PPPPP1PP/RNBQ1R1K", -3},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1R1K", 0},
    };
    for (const pair_case& c : cases) EXPECT_EQ(eval_of(c.on_g) - eval_of(c.on_h), c.difference) << c.on_g;
}

// A colour without a king: the terms that read its king square are left out, the
// rest apply. With two kings of a colour the last one met (the higher square) counts.
TEST(Eval, MissingAndExtraKings) {
    const eval_case cases[] = {
        // Test position 1 has no kings at all; its middle-game king terms are skipped.
        {"no kings", "3n4/p2N2p1/1p6/2p2N2/3n1pP1/1P6/P2PP3/8", -14, 14, 10},
        // No black king: no +50 for its edge; the white king on e1 still takes -50.
        {"no black king, ending", "4r3/8/8/8/8/8/4Q3/4K3", 20429, 3, 0},
        // Start position less a king: only that king's e-file start term (9) goes,
        // besides its material; no back-rank term for a king that is not there.
        {"no black king, middle game", "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 19946, 31, 16},
        {"no white king, middle game", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR", -20036, 31, 16},
        // Two white kings: d4 (square 28) is met after a1 and counts, as alone (606).
        {"white kings a1 and d4", "4k3/8/8/8/3K4/8/8/K2R4", 20606, 4, 0},
        // a8 (57) is met after d4: no centre bonus, -50 for the edge.
        {"white kings d4 and a8", "K3k3/8/8/8/3K4/8/8/3R4", 20508, 4, 0},
        // Boards without exactly two pieces are scored like any other.
        {"empty board", "8/8/8/8/8/8/8/8", 0, 0, 0},
    };
    expect_cases(cases, std::size(cases));
}

TEST(Eval, CountsEveryCallAndIgnoresItsArgument) {
    set_placement("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    const std::int32_t before = evals;
    EXPECT_EQ(eval(0), -45);
    EXPECT_EQ(evals, before + 1);
    EXPECT_EQ(eval(57), -45);
    EXPECT_EQ(evals, before + 2);
    // The early return for two pieces counts as well and overwrites both counts.
    set_placement("4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(eval(0), 0);
    EXPECT_EQ(evals, before + 3);
    EXPECT_EQ(piece_count, 2);
    EXPECT_EQ(pawn_count, 0);
}

TEST(Eval, OnEdge) {
    for (const char* s : {"a1", "a4", "h4", "e1", "e8", "h8", "a8", "h1"}) EXPECT_EQ(on_edge(sq(s)), 1) << s;
    for (const char* s : {"b2", "d4", "g7", "e5", "b7", "g2"}) EXPECT_EQ(on_edge(sq(s)), 0) << s;
}

// A signature of eval() over many boards: the positions of pseudo-random games from
// the start, and boards of pieces dropped at random (kings missing or doubled, pawns
// on the back ranks). Every score and both counts go into it, so a change to the
// evaluation that alters any of them on any of these boards changes the signature.
TEST(Eval, SignatureOverManyBoards) {
    std::uint64_t state = 1;
    const auto next = [&state](std::uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int32_t>((state >> 33) % n);
    };
    std::uint64_t signature = 0;
    std::int32_t boards = 0;
    const auto add = [&](std::int32_t score) {
        const auto entry = static_cast<std::uint64_t>(static_cast<std::uint32_t>(score)) ^
                           (static_cast<std::uint64_t>(piece_count) << 32) ^
                           (static_cast<std::uint64_t>(pawn_count) << 48);
        signature = (signature ^ entry) * 1099511628211ULL;
        ++boards;
    };
    for (std::int32_t game = 0; game < 300; ++game) {
        new_game();
        std::int32_t side = WHITE;
        for (std::int32_t ply = 0; ply < 100; ++ply) {
            movegen(1, side);
            if (move_count[1] == 0) break;
            make_move(1, 1 + next(static_cast<std::uint32_t>(move_count[1])));
            add(eval(0));
            side = other_side(side);
        }
    }
    for (std::int32_t n = 0; n < 20000; ++n) {
        for (std::int32_t s = A1; s <= H8; ++s) board[s] = EMPTY;
        const std::int32_t pieces = next(33);
        for (std::int32_t i = 0; i < pieces; ++i) board[1 + next(64)] = next(13) - 6;
        add(eval(0));
    }
    EXPECT_EQ(boards, 50000);
    EXPECT_EQ(signature, 0x11bb89557d0a00bdULL);
}
