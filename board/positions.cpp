// The 42 built-in test positions. Each is kept as the piece placement of a FEN
// string (rank 8 first) and turned into a board of piece codes at compile time.
// Position 14 is an edit of the current board rather than a whole position.
#include <array>

#include "board/board.h"

namespace {

constexpr std::int32_t POSITION_COUNT = 42;
constexpr std::int32_t TEST_POSITION_PLIES = 25;

constexpr const char* const placements[POSITION_COUNT + 1] = {
    "",
    "3n4/p2N2p1/1p6/2p2N2/3n1pP1/1P6/P2PP3/8",
    "q5k1/5p1p/5Qp1/8/8/8/5PPP/2B3K1",
    "r3k3/ppp5/n7/3N4/8/8/2PP1P2/3K1B2",
    "4r2k/qp4pp/8/6N1/4P3/PQ1P4/2P3P1/7K",
    "7k/8/8/pppppppp/PPPPPPPP/8/8/K7",
    "6k1/8/R7/5K2/8/8/8/8",
    "1r3rk1/1q4p1/6P1/8/6P1/8/PPP3P1/1K1QR2R",
    "kbK5/pp6/1P6/8/8/8/8/R7",
    "3R4/6k1/5Np1/4K1P1/8/8/8/8",
    "6B1/3K4/3p1Pkp/2p3np/1n3R1P/4p1R1/4Q1pp/6bb",
    "8/8/8/3K1k2/2Q5/8/8/8",
    "5rk1/5ppp/8/8/8/1B6/6PP/2R2RK1",
    "r7/pp4k1/2p1r1P1/4p3/3nBpb1/P1BP4/1PP2PK1/R4R2",
    "", // 14: an edit, see below
    "r6k/1P6/8/8/8/8/8/7K",
    "6rk/8/8/8/8/8/1p6/R1R4K",
    "8/8/5k2/1P6/p7/8/6K1/8",
    "6br/5Ppk/7p/8/8/8/8/7K",
    "8/5ppp/8/5PPP/8/k7/8/K7",
    "7k/8/8/8/2K5/8/P7/8",
    "5k2/8/8/8/8/8/8/4K2R",
    "2krr3/2pb2pp/1p1p1p2/p2P4/P1P2PP1/1P2R2P/3B4/2KR4",
    "5RKb/4P1n1/2p4p/3p2p1/3B2Q1/5B2/r6k/4r3",
    "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3",
    "4k3/p7/8/8/8/8/P7/4K3",
    "8/5ppp/8/5PPP/8/k7/8/K7",
    "8/8/p3R3/1p5p/7p/6rp/5K1p/7k",
    "k6K/8/p7/8/8/8/8/8",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7",
    "k7/8/8/8/8/8/8/K6R",
    "k7/8/8/8/8/8/BB6/K7",
    "8/5k1p/1R2Rn2/5q2/1p6/6P1/5P2/6K1",
    "7k/8/8/8/8/8/8/K7",
    "8/k1P1q3/8/8/8/8/7P/7K",
    "5r1k/q7/6Q1/8/8/8/8/7K",
    "7k/8/8/8/3pP3/8/8/7K",
    "r1q1r1k1/pp4bp/4n1p1/nP1Q1p2/P2P4/4B3/4BPPP/R3R1K1",
    "k7/8/8/8/8/8/P7/K7",
    "8/8/8/8/8/1kq5/8/RK6",
    "3k4/8/8/8/4K3/4P3/8/8",
    "8/8/5ppp/8/5PPP/K7/8/k7",
    "r4rk1/3q3p/bppPp2P/p3Pp2/3P1P2/N4N2/2Q2K2/6RR",
};

// Positions that also set plies_played, so the opening depth limit does not apply.
constexpr bool sets_plies(std::int32_t n) {
    switch (n) {
    case 4: case 7: case 8: case 26: case 29: case 31: case 35: case 38: case 39: case 40:
    case 41: case 42: return true;
    default: return false;
    }
}

using placement_board = std::array<std::int8_t, 65>;

constexpr placement_board parse(const char* fen) {
    placement_board b{};
    std::int32_t rank = 8, file = 1;
    for (const char* c = fen; *c != '\0'; ++c) {
        if (*c == '/') {
            --rank;
            file = 1;
        } else if (*c >= '1' && *c <= '8') {
            file += *c - '0';
        } else {
            b[square_at(rank, file)] = static_cast<std::int8_t>(piece_code_of_letter(*c));
            ++file;
        }
    }
    return b;
}

constexpr std::array<placement_board, POSITION_COUNT + 1> build_positions() {
    std::array<placement_board, POSITION_COUNT + 1> all{};
    for (std::int32_t n = 1; n <= POSITION_COUNT; ++n) all[n] = parse(placements[n]);
    return all;
}

constexpr auto positions = build_positions();

// Position 14: squares emptied, then pieces placed, each in this order.
constexpr std::int32_t EDIT_CLEARED[12] = {G1, B1, F1, B8, E2, D6, E3, D2, C8, D7, E7, E6};
struct placed_piece {
    std::int32_t square;
    std::int32_t code;
};
constexpr placed_piece EDIT_PLACED[9] = {
    {D4, -KNIGHT}, {D6, -PAWN}, {G4, -BISHOP}, {E5, -PAWN}, {E4, PAWN},
    {D3, PAWN},    {C3, KNIGHT}, {C4, BISHOP}, {F3, KNIGHT},
};

} // namespace

// Puts test position n (1..42) on the board; any other number changes nothing.
std::int32_t set_test_position(std::int32_t n) {
    if (n < 1 || n > POSITION_COUNT) return 0;
    if (n == 14) {
        for (const std::int32_t s : EDIT_CLEARED) board[s] = EMPTY;
        for (const placed_piece& p : EDIT_PLACED) board[p.square] = p.code;
        return 0;
    }
    if (sets_plies(n)) plies_played = TEST_POSITION_PLIES;
    const placement_board& b = positions[n];
    for (std::int32_t s = A1; s <= H8; ++s) board[s] = b[s];
    return 0;
}
