// The alpha-beta search on small positions, its fixed-depth signatures, and a check
// that it never touches the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "eval/eval.h"
#include "first_run_zobrist.h"
#include "search/search.h"
#include "search/search_internal.h"
#include "test_board.h"

// ---- heap watch ------------------------------------------------------------
// A counting replacement of the global allocation functions for this whole test
// program; it counts only while `heap_watch` is on.
namespace {
bool heap_watch = false;
long heap_calls = 0;
} // namespace

namespace {
void* acquire(std::size_t size) {
    if (heap_watch) ++heap_calls;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void release(void* p) noexcept {
    if (heap_watch && p != nullptr) ++heap_calls;
    std::free(p);
}
} // namespace

void* operator new(std::size_t size) { return acquire(size); }
void* operator new[](std::size_t size) { return acquire(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

std::int32_t for_side(std::int32_t white_score, std::int32_t side) {
    return side == BLACK ? -white_score : white_score;
}

std::string move_text(const move_record& m) {
    return std::string(square_name[m.from]) + square_name[m.to];
}

std::string line_text(const pv_record& pv) {
    std::string out;
    for (std::int32_t n = 0; n < pv.count; ++n) out += (n ? " " : "") + move_text(pv.moves[n]);
    return out;
}

// The eval of the board after moving the piece on `from` to `to` (a plain move or
// capture), from White's point of view; the board is put back afterwards.
std::int32_t eval_after(std::int32_t from, std::int32_t to) {
    const std::int32_t piece = board[from], target = board[to];
    board[to] = piece;
    board[from] = EMPTY;
    const std::int32_t score = eval(0);
    board[from] = piece;
    board[to] = target;
    return score;
}

class SearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(first_run::load_table()); }

    // Sets up a position and the search's state as the thinking driver leaves it
    // before its first pass: table cleared, keys computed from the board, history
    // cleared. On top of that the ordering slots and pv_by_ply start empty (a driver
    // leaves earlier thinks' entries there), the castling-moved flags are 0, and
    // piece_count is that of this position, as an eval() of it leaves it (the driver
    // leaves whatever the last evaluation counted).
    void prepare(const char* placement) {
        ASSERT_TRUE(first_run::load_table());
        set_placement(placement);
        a1_rook_moved = h1_rook_moved = e1_king_moved = 0;
        a8_rook_moved = h8_rook_moved = e8_king_moved = 0;
        hash_clear();
        compute_hash_keys();
        clear_history();
        std::memset(ply_slots, 0, sizeof ply_slots);
        std::memset(pv_by_ply, 0, sizeof pv_by_ply);
        null_move_flag = 0;
        eval(0);
        nodes = qnodes = evals = hash_hits = null_move_cuts = first_beta_cuts = beta_cuts = 0;
        deepest_ply = 99;
        pv.count = 0;
    }

    // One search; the board, both keys, the null-move flag and the table's last entry
    // must come out as they went in.
    std::int32_t run(std::int32_t ply, std::int32_t alpha, std::int32_t beta,
                     std::int32_t side) {
        std::int32_t before[65];
        std::memcpy(before, board, sizeof before);
        const std::uint64_t key = hash_key, lock = hash_lock;
        const std::int32_t score = search(ply, alpha, beta, side, pv);
        EXPECT_EQ(std::memcmp(before, board, sizeof before), 0) << "board changed";
        EXPECT_EQ(hash_key, key) << "hash_key changed";
        EXPECT_EQ(hash_lock, lock) << "hash_lock changed";
        EXPECT_EQ(null_move_flag, 0);
        EXPECT_EQ(hash_table[hash_modulus].lock, 0u) << "the last entry was written";
        return score;
    }

    const hash_entry& root_entry() const { return hash_table[hash_key % hash_modulus]; }

    static inline pv_record pv{};
};

// ---- ends of a node ----------------------------------------------------------

TEST_F(SearchTest, MateInOneScoresTheKingCaptureAndLeadsWithTheMate) {
    struct mate_case {
        const char* placement;
        std::int32_t side;
        std::int32_t from, to;
    } const cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1", WHITE, sq("a1"), sq("a8")},
        {"r5k1/8/8/8/8/8/5PPP/6K1", BLACK, sq("a8"), sq("a1")},
    };
    for (const mate_case& c : cases) {
        prepare(c.placement);
        const std::int32_t score = run(52, -28000, 28000, c.side);
        // The king falls at ply index 50, two plies below the root.
        EXPECT_EQ(score, MATE_SCORE + HORIZON_PLY) << c.placement;
        ASSERT_EQ(pv.count, 3) << line_text(pv);
        EXPECT_EQ(pv.moves[0].from, c.from) << line_text(pv);
        EXPECT_EQ(pv.moves[0].to, c.to) << line_text(pv);
        EXPECT_EQ(pv.moves[2].captured, c.side == WHITE ? -KING : KING) << line_text(pv);
    }
}

TEST_F(SearchTest, KingCaptureEndsTheNodeWhereverTheOrderingPutsIt) {
    const char* placement = "k7/8/8/8/8/8/8/R6K";

    // Tried first: the node ends at once.
    prepare(placement);
    pv.count = 9;
    EXPECT_EQ(run(51, -28000, 28000, WHITE), MATE_SCORE + 51);
    EXPECT_EQ(nodes, 1);
    ASSERT_EQ(pv.count, 1);
    EXPECT_EQ(move_text(pv.moves[0]), "a1a8");
    EXPECT_EQ(pv.moves[0].captured, -KING);
    EXPECT_EQ(root_entry().lock, 0u) << "a king capture stores nothing";

    // a1b1 seeded as the hash move is tried first; the capture still ends the node.
    prepare(placement);
    pv_by_ply[51].from = sq("a1");
    pv_by_ply[51].to = sq("b1");
    EXPECT_EQ(run(51, -28000, 28000, WHITE), MATE_SCORE + 51);
    EXPECT_GT(nodes, 1) << "the hash move was not tried first";
    ASSERT_EQ(pv.count, 1);
    EXPECT_EQ(move_text(pv.moves[0]), "a1a8");
    EXPECT_EQ(history[51][sq("a1")][sq("a8")], 0);
    EXPECT_EQ(ply_slots[51].killer1.from, 0) << "a king capture sets no killer";
    EXPECT_EQ(root_entry().lock, 0u);

    // ... unless the move tried before it cuts off.
    prepare(placement);
    pv_by_ply[51].from = sq("a1");
    pv_by_ply[51].to = sq("b1");
    pv.count = 9;
    EXPECT_EQ(run(51, -28000, -27999, WHITE), -27999);
    EXPECT_EQ(pv.count, 9);
    EXPECT_EQ(move_text(ply_slots[51].killer1), "a1b1");
    EXPECT_EQ(root_entry().flag, HASH_BETA);
}

TEST_F(SearchTest, StalemateScoresZeroAboveTheHorizonOnly) {
    // Black king a8, white queen b6: every king move walks into capture.
    const char* placement = "k7/8/1Q6/8/8/8/8/2K5";
    prepare(placement);
    pv.count = 4;
    EXPECT_EQ(run(51, -28000, 28000, BLACK), 0);
    EXPECT_EQ(pv.count, 0) << "the variation must be emptied";
    EXPECT_EQ(root_entry().lock, 0u) << "a stalemate stores nothing";

    // The horizon node has no stalemate test and no captures: it stands pat.
    prepare(placement);
    pv.count = 4;
    EXPECT_EQ(run(50, -28000, 28000, BLACK), -eval(0));
    EXPECT_EQ(pv.count, 0);
    EXPECT_EQ(root_entry().lock, 0u);

    // In check the test is skipped: a mated side meets the king capture one ply deeper.
    prepare("k7/1Q6/1K6/8/8/8/8/8");
    EXPECT_EQ(run(51, -28000, 28000, BLACK), -(MATE_SCORE + HORIZON_PLY));
    ASSERT_EQ(pv.count, 2) << line_text(pv);
    EXPECT_EQ(pv.moves[1].captured, -KING);
}

TEST_F(SearchTest, SideWithoutMovesReturnsAlpha) {
    // White's only piece, a pawn on e4, is blocked.
    const char* placement = "7k/8/8/8/4p3/4P3/8/8";
    prepare(placement);
    pv.count = 6;
    EXPECT_EQ(run(51, -123, 456, WHITE), -123);
    EXPECT_EQ(pv.count, 6) << "the variation must stay untouched";
    EXPECT_EQ(root_entry().lock, 0u) << "an empty list stores nothing";

    // At the horizon the stand-pat score has raised alpha first ...
    prepare(placement);
    const std::int32_t stand_pat = eval(0);
    ASSERT_GT(stand_pat, -28000);
    EXPECT_EQ(run(50, -28000, 28000, WHITE), stand_pat);
    EXPECT_EQ(root_entry().lock, 0u);

    // ... or cut off, storing the evaluation as a lower bound.
    prepare(placement);
    EXPECT_EQ(run(50, -28000, stand_pat, WHITE), stand_pat);
    EXPECT_EQ(root_entry().flag, HASH_BETA);
    EXPECT_EQ(root_entry().value, stand_pat);
    EXPECT_EQ(root_entry().depth, 50);
    EXPECT_EQ(root_entry().best_move.from, 0);
}

TEST_F(SearchTest, PlyZeroOnlyEvaluates) {
    const char* placement = "r3k3/8/8/8/8/8/8/4K2R";
    for (std::int32_t side : {WHITE, BLACK}) {
        prepare(placement);
        const std::int32_t expected = for_side(eval(0), side);
        evals = 0;
        EXPECT_EQ(run(0, 100000, 100001, side), expected);
        EXPECT_EQ(evals, 2) << "the search counts one evaluation besides eval()'s own";
        EXPECT_EQ(nodes, 1);
        EXPECT_EQ(qnodes, 1);
        EXPECT_EQ(root_entry().flag, HASH_EXACT);
        EXPECT_EQ(root_entry().depth, 0);
        EXPECT_EQ(root_entry().value, expected);
    }
}

TEST_F(SearchTest, HangingQueenIsTaken) {
    struct queen_case {
        const char* placement;
        std::int32_t side;
        std::int32_t from, to;
    } const cases[] = {
        {"6k1/8/8/3q4/8/8/8/3R2K1", WHITE, sq("d1"), sq("d5")},
        {"3r2k1/8/8/8/3Q4/8/8/6K1", BLACK, sq("d8"), sq("d4")},
    };
    for (const queen_case& c : cases) {
        // Full window: the capture is the best move; the opponent has no capture left,
        // so the score is the evaluation after it.
        prepare(c.placement);
        const std::int32_t expected = for_side(eval_after(c.from, c.to), c.side);
        ASSERT_GT(expected, 300) << c.placement;
        EXPECT_EQ(run(51, -28000, 28000, c.side), expected) << c.placement;
        ASSERT_EQ(pv.count, 1) << line_text(pv);
        EXPECT_EQ(pv.moves[0].from, c.from);
        EXPECT_EQ(pv.moves[0].to, c.to);
        EXPECT_EQ(root_entry().flag, HASH_EXACT);
        EXPECT_EQ(root_entry().value, expected);
        EXPECT_EQ(root_entry().best_move.to, c.to);
        EXPECT_GE(history[51][c.from][c.to], 1);

        // Window below it: the capture, tried first, cuts off.
        prepare(c.placement);
        pv.count = 3;
        EXPECT_EQ(run(51, 0, 1, c.side), 1) << c.placement;
        EXPECT_EQ(pv.count, 3);
        EXPECT_EQ(first_beta_cuts, 1);
        EXPECT_EQ(beta_cuts, 1);
        EXPECT_EQ(history[51][c.from][c.to], 1);
        EXPECT_EQ(ply_slots[51].killer1.to, c.to);
        EXPECT_EQ(root_entry().flag, HASH_BETA);
        // The reply stood pat below its alpha and returned that alpha (fail-hard), so
        // the score that caused the cut, and is stored, is 1.
        EXPECT_EQ(root_entry().value, 1);
        EXPECT_EQ(root_entry().depth, 51);
    }
}

TEST_F(SearchTest, NullMoveCanCutAtTheRoot) {
    // White a rook up with ten pieces on the board; a window far below the score.
    prepare("6k1/5ppp/8/8/8/8/5PPP/R5K1");
    ASSERT_GE(piece_count, NULL_MOVE_MIN_PIECES);
    pv.count = 5;
    EXPECT_EQ(run(53, -500, -499, WHITE), -499);
    EXPECT_EQ(null_move_cuts, 1);
    EXPECT_EQ(pv.count, 5) << "a null-move cut leaves the variation alone";
    EXPECT_EQ(root_entry().flag, HASH_BETA);
    EXPECT_EQ(root_entry().depth, 53);
    EXPECT_EQ(root_entry().best_move.from, 0);

    // With fewer pieces on the board no null move is tried.
    prepare("6k1/7p/8/8/8/8/7P/R5K1");
    EXPECT_EQ(run(53, -500, -499, WHITE), -499);
    EXPECT_EQ(null_move_cuts, 0);
}

TEST_F(SearchTest, FirstNodeBelowANullMoveSkipsTheTable) {
    const char* placement = "6k1/8/8/3q4/8/8/8/3R2K1";
    for (std::int32_t flag : {0, 1}) {
        prepare(placement);
        const std::int32_t real = for_side(eval_after(sq("d1"), sq("d5")), WHITE);
        hash_store(hash_key % hash_modulus, 60, 4321, 0, HASH_EXACT);
        null_move_flag = flag;
        EXPECT_EQ(run(51, -28000, 28000, WHITE), flag ? real : 4321) << "flag " << flag;
    }
}

TEST_F(SearchTest, CountersAndHistoryStopAtTheirLimits) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    const char* placement = "6k1/8/8/3q4/8/8/8/3R2K1";
    prepare(placement);
    history[51][sq("d1")][sq("d5")] = HISTORY_LIMIT;
    nodes = MAX - 1;
    qnodes = MAX;
    first_beta_cuts = beta_cuts = MAX;
    EXPECT_EQ(run(51, 0, 1, WHITE), 1); // the capture cuts off
    EXPECT_EQ(nodes, MAX);
    EXPECT_EQ(qnodes, MAX);
    EXPECT_EQ(first_beta_cuts, MAX);
    EXPECT_EQ(beta_cuts, MAX);
    EXPECT_EQ(history[51][sq("d1")][sq("d5")], HISTORY_LIMIT);

    // The capture's ordering score with every bonus on top still fits.
    ply_slots[51].hash_move = ply_slots[51].killer1 = ply_slots[51].killer2 =
        ply_slots[51].killer1;
    movegen(51, WHITE);
    bool seen = false;
    for (std::int32_t i = 1; i <= move_count[51]; ++i) {
        const move_record& m = move_list[51][i];
        EXPECT_GE(m.score, 0) << move_text(m);
        if (m.to == sq("d5")) {
            seen = true;
            EXPECT_EQ(m.score, MAX - KING + QUEEN);
        }
    }
    EXPECT_TRUE(seen);

    hash_alpha_cuts = hash_beta_cuts = MAX;
    hash_store(hash_key % hash_modulus, 51, 900, 0, HASH_BETA);
    EXPECT_EQ(run(51, 0, 1, WHITE), 1);
    EXPECT_EQ(hash_beta_cuts, MAX);
    std::memset(history, 0, sizeof history);
}

// ---- signatures ----------------------------------------------------------------
// One pass from a fresh state (prepare above) with the driver's first window. The node
// count fixes the shape of the whole tree: a change in ordering, pruning, the table or
// the evaluation shows up here.

struct signature_case {
    const char* name;
    const char* placement;
    std::int32_t side;
    std::int32_t depth;
    std::int32_t score;
    std::int32_t nodes;
    const char* line;
};

TEST_F(SearchTest, FixedDepthSignatures) {
    const signature_case cases[] = {
        {"start position", START, WHITE, 7, 24, 282113, "g1f3 d7d6 b1c3 b8c6 e2e4 c8g4 f1b5"},
        {"queen's gambit declined, black to move",
         "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R", BLACK, 5, 256, 233922,
         "d5c4 f1c4 c8d7 e1g1 a8c8"},
        {"rook ending", "8/5pk1/6p1/8/8/1r6/5PPP/3R2K1", WHITE, 7, 137, 160778,
         "d1d7 g7h6 g2g3 b3b1 g1g2 f7f5 g2f3"},
    };
    for (const signature_case& c : cases) {
        prepare(c.placement);
        const std::int32_t score = run(HORIZON_PLY + c.depth, -28000, 28000, c.side);
        EXPECT_EQ(score, c.score) << c.name;
        EXPECT_EQ(nodes, c.nodes) << c.name;
        EXPECT_EQ(line_text(pv), c.line) << c.name;
        EXPECT_LE(pv.count, c.depth + 1) << c.name;
    }
}

TEST_F(SearchTest, SearchNeverTouchesTheHeap) {
    // The watch itself works ...
    static void* volatile probe = nullptr;
    heap_watch = true;
    probe = ::operator new(16);
    heap_watch = false;
    EXPECT_EQ(heap_calls, 1);
    ::operator delete(probe);
    heap_calls = 0;

    // ... and sees nothing while a search runs.
    prepare(START);
    heap_watch = true;
    search(HORIZON_PLY + 5, -28000, 28000, WHITE, pv);
    heap_watch = false;
    EXPECT_EQ(heap_calls, 0);
    EXPECT_GT(nodes, 1000);
}

TEST_F(SearchTest, GenerationPerftAndEvalNeverTouchTheHeap) {
    prepare(START);
    heap_calls = 0;
    heap_watch = true;
    perft_nodes = 0;
    perft(3, WHITE);
    for (const std::int32_t n : {4, 13, 22}) {
        set_test_position(n);
        movegen(HORIZON_PLY + 1, WHITE);
        capgen(1, BLACK);
        in_check(WHITE);
        eval(0);
    }
    heap_watch = false;
    EXPECT_EQ(heap_calls, 0);
    EXPECT_EQ(perft_nodes, 197742);
}

} // namespace
