// Static evaluation: the score of `board` in centipawns from White's point of view.
//
// eval() reads the board once into a scan record (where each colour's pieces stand,
// as sets of squares, its king and queen squares, its pawns by file, and the material
// and square-table score) and then adds the terms group by group. A term that counts
// alike for both colours is written once, for one colour seen from its own side (its
// first rank is rank 1, its pawns move up), and counted for White and against Black.
// Which terms apply depends on the number of occupied squares, kings and pawns
// included: the game phase.
//
// A colour may lack its king (a typed move can capture one). Its king square is then
// 0, and every term that reads that square is left out: square 0 reads 0 in the king
// tables and lies on file 0, which holds no pawn, rook or queen; the edge and race
// terms test for the square.
#include "eval/eval.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "board/board.h"
#include "board/square_sets.h"

std::int32_t evals;
std::int32_t piece_count;
std::int32_t pawn_count;

namespace {

// Phase limits, by the number of occupied squares.
constexpr std::int32_t BARE_KINGS = 2;      // exactly this many: the score is 0
constexpr std::int32_t EDGE_MAX = 5;        // king edge terms
constexpr std::int32_t LATE_ENDING_MAX = 8; // king table twice, larger passer bonus
constexpr std::int32_t ENDING_MAX = 13;     // king table once
constexpr std::int32_t MIDDLE_MIN = 14;     // king safety and development
constexpr std::int32_t KING_FILE_MIN = 16;  // rooks and queens on the enemy king's file
constexpr std::int32_t PASSER_MAX = 20;     // passed-pawn bonus

// ---- sets of squares and of files ---------------------------------------------

// Sets of squares hold bit s - 1 for square s.
constexpr std::uint64_t INNER_FILES = ~(FILE_A | FILE_H); // files b to g

// The squares a set holds shifted towards rank 8 (`up`) or rank 1 by n squares: s is
// in up(set, n) when s - n is in the set.
constexpr std::uint64_t up(std::uint64_t set, std::int32_t n) { return set << n; }
constexpr std::uint64_t down(std::uint64_t set, std::int32_t n) { return set >> n; }
// The same towards the other side (`forward`) or back, for a colour.
template <bool W>
constexpr std::uint64_t forward(std::uint64_t set, std::int32_t n) { return W ? up(set, n) : down(set, n); }
template <bool W>
constexpr std::uint64_t backward(std::uint64_t set, std::int32_t n) { return W ? down(set, n) : up(set, n); }

// The number of squares in a set, for the small sets of the terms.
constexpr std::int32_t square_count(std::uint64_t set) {
    std::int32_t n = 0;
    for (; set != 0; set &= set - 1) ++n;
    return n;
}

// The highest-numbered square of a set, 0 for none.
constexpr std::int32_t highest_square(std::uint64_t set) {
    return set == 0 ? NO_SQUARE : 64 - std::countl_zero(set);
}

// The index (square - 1) of the lowest square of a set that is not empty, unsigned
// so that indexing with it needs no sign extension.
inline std::size_t lowest_index(std::uint64_t set) {
    return static_cast<std::uint32_t>(std::countr_zero(set));
}

template <typename Visit>
void for_each_square(std::uint64_t set, Visit visit) {
    for (; set != 0; set &= set - 1) visit(std::countr_zero(set) + 1);
}

// Sets of files hold bit f for file f. File 0 is no file: the file of a missing king
// or queen, which holds nothing.
constexpr bool has_file(std::uint32_t files, std::int32_t f) { return ((files >> f) & 1u) != 0; }
constexpr std::uint32_t beside(std::uint32_t files) { return (files << 1) | (files >> 1); }
constexpr std::int32_t file_or_none(std::int32_t sq) { return sq == NO_SQUARE ? 0 : file_of(sq); }

constexpr std::array<std::int32_t, 256> files_in_byte = [] {
    std::array<std::int32_t, 256> t{};
    for (std::int32_t m = 0; m < 256; ++m)
        for (std::int32_t b = 0; b < 8; ++b) t[m] += (m >> b) & 1;
    return t;
}();
constexpr std::int32_t file_count(std::uint32_t files) { return files_in_byte[(files >> 1) & 0xFF]; }

template <typename Visit>
void for_each_file(std::uint32_t files, Visit visit) {
    for (; files != 0; files &= files - 1) visit(std::countr_zero(files));
}

// ---- pawns by file -------------------------------------------------------------

// A colour's pawns by file are kept one byte a file, byte f - 1 for file f, so that
// the pawn terms read all eight files at once. The routines below work on a 64-bit
// word or, for both colours at once, on a pair of them (lane 0 White, lane 1 Black),
// which the compiler keeps in one vector register.
using colour_pair = std::uint64_t __attribute__((vector_size(16)));

constexpr std::uint64_t BYTE_ONES = 0x0101010101010101;
constexpr std::uint64_t BYTE_HIGHS = 0x8080808080808080;

// A set of squares turned file by file (byte f - 1, bit r - 1 for the square on
// rank r): the 8 x 8 bit matrix mirrored at its a1-h8 diagonal.
template <typename T>
constexpr T by_files(T x) {
    T t = (x ^ (x << 28)) & 0x0F0F0F0F00000000;
    x ^= t ^ (t >> 28);
    t = (x ^ (x << 14)) & 0x3333000033330000;
    x ^= t ^ (t >> 14);
    t = (x ^ (x << 7)) & 0x5500550055005500;
    x ^= t ^ (t >> 7);
    return x;
}
static_assert(by_files(std::uint64_t{1} << 17) == std::uint64_t{1} << 10); // b3: file 2, rank 3
static_assert(by_files(std::uint64_t{1} << 7) == std::uint64_t{1} << 56);   // h1
static_assert(by_files(std::uint64_t{1} << 56) == std::uint64_t{1} << 7);   // a8

// The number of set bits of each byte.
template <typename T>
constexpr T byte_counts(T x) {
    x = x - ((x >> 1) & 0x5555555555555555);
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
}

// Of each byte, the number of its highest set bit counted from 1, or 0 when it is
// empty: for a file's pawns, the highest rank holding one.
template <typename T>
constexpr T byte_tops(T x) {
    x |= (x >> 1) & 0x7F7F7F7F7F7F7F7F;
    x |= (x >> 2) & 0x3F3F3F3F3F3F3F3F;
    x |= (x >> 4) & 0x0F0F0F0F0F0F0F0F;
    return byte_counts(x);
}
static_assert(byte_tops(std::uint64_t{0x0000000000800005}) == 0x0000000000080003); // ranks 1 and 3; rank 8

// The rank gaps that count, from the top ranks by file (0 for a file without pawns):
// byte j (0..5) holds, for file j + 2, the gaps to its two neighbour files when one
// of them is 2 or more, else 0. Their sum is the colour's rank-gap total.
template <typename T>
constexpr T rank_gaps(T tops) {
    // Byte i (0..6): the gap between files i + 1 and i + 2. Tops are at most 8, so
    // with the high bit of every byte of the left side set, no byte borrows from its
    // neighbour; each byte then holds the signed difference, made positive below.
    const T diff = ((tops | BYTE_HIGHS) - (tops >> 8)) ^ BYTE_HIGHS;
    const T negative = (diff >> 7) & BYTE_ONES;
    const T gap = ((diff ^ ((negative << 8) - negative)) + negative) & 0x00FFFFFFFFFFFFFF;
    const T sum = gap + (gap >> 8);
    const T wide = ((((gap | (gap >> 8)) & (0xFE * BYTE_ONES)) + 0x7F * BYTE_ONES) & BYTE_HIGHS) >> 7;
    return sum & ((wide << 8) - wide) & 0x0000FFFFFFFFFFFF;
}

// The sum of the bytes (below 256).
constexpr std::int32_t byte_sum(std::uint64_t x) { return static_cast<std::int32_t>((x * BYTE_ONES) >> 56); }

// Tops 2, 5, 5 on files a to c: file b sees gaps 3 and 0, file c 0 and 5, file d 5
// and 0, so 3 + 5 + 5; gaps of 1 alone count nothing.
static_assert(byte_sum(rank_gaps(std::uint64_t{0x0000000000050502})) == 13);
static_assert(byte_sum(rank_gaps(std::uint64_t{0x0202020202020302})) == 0);

constexpr std::int32_t byte_of_file(std::uint64_t x, std::int32_t f) {
    return static_cast<std::int32_t>((x >> (8 * (f - 1))) & 0xFF);
}

// The set of files whose byte is 2 or more (bytes at most 8).
constexpr std::uint32_t files_with_two(std::uint64_t bytes) {
    const std::uint64_t highs = (bytes + 0x7E * BYTE_ONES) & BYTE_HIGHS;
    return static_cast<std::uint32_t>(((highs >> 7) * 0x0102040810204080) >> 56) << 1;
}
static_assert(files_with_two(0x0000000000020001) == (1u << 3));

// The files of a set of squares, as the low byte of each word.
template <typename T>
constexpr T files_of(T set) {
    set |= set >> 32;
    set |= set >> 16;
    set |= set >> 8;
    return set & 0xFF;
}

// ---- the scan ------------------------------------------------------------------

// What the terms read of the board: the squares of each piece code, and of each colour
// the squares of all its pieces, the highest-numbered square holding its king and its
// queen (0 for none), and its pawns by file: their number and the highest rank holding
// one (0 for none).
struct side_scan {
    std::uint64_t pieces;
    std::int32_t king, queen;
    std::uint64_t pawns_by_file, tops;
    std::uint32_t pawn_files, heavy_files; // files holding a pawn; a rook or a queen
    std::int32_t rank_gaps;                // the rank-gap total of its pawns
};

struct board_scan {
    std::uint64_t squares[13]; // by piece code + 6
    side_scan white, black;
    std::int32_t material; // material and square tables, from White's side
    std::int32_t pieces;   // occupied squares, kings and pawns included
    std::int32_t pawns;    // pawns of both colours
};

// Material and square table together, by piece code + 6 and square - 1: the piece's
// value plus its square table entry times the weight it counts with (2, queens 1).
// Kings and empty squares have no square table. Built once at start-up from the
// tables of tables.cpp, so that each occupied square adds one number.
using square_score_table = std::array<std::array<std::int32_t, 64>, 13>;

square_score_table build_square_scores() {
    const std::int32_t* const table[13] = {
        nullptr,         pst_black_queen, pst_black_rook,   pst_black_bishop, pst_black_knight,
        pst_black_pawn,  nullptr,         pst_white_pawn,   pst_white_knight, pst_white_bishop,
        pst_white_rook,  pst_white_queen, nullptr,
    };
    constexpr std::int32_t weight[13] = {0, 1, 2, 2, 2, 2, 0, 2, 2, 2, 2, 1, 0};
    square_score_table t{};
    for (std::int32_t c = 0; c < 13; ++c)
        for (std::int32_t s = A1; s <= H8; ++s)
            t[c][s - 1] = piece_value[c] + (table[c] != nullptr ? weight[c] * table[c][s] : 0);
    return t;
}

const square_score_table square_score = build_square_scores();

// The same for the pawns of one colour on one file, by the set of ranks they stand on
// (bit r - 1 for rank r), so that a colour's pawns add one number a file. Eight pawns
// score at most 8 x (100 + 2 x 28) either way, which 16 bits hold.
using pawn_score_table = std::array<std::array<std::int16_t, 256>, 8>;

pawn_score_table build_pawn_scores(std::int32_t code) {
    pawn_score_table t{};
    for (std::int32_t f = 0; f < 8; ++f)
        for (std::int32_t ranks = 0; ranks < 256; ++ranks)
            for (std::int32_t r = 0; r < 8; ++r)
                if ((ranks >> r) & 1)
                    t[f][ranks] = static_cast<std::int16_t>(t[f][ranks] + square_score[code + 6][8 * r + f]);
    return t;
}

const pawn_score_table white_pawn_scores = build_pawn_scores(PAWN);
const pawn_score_table black_pawn_scores = build_pawn_scores(-PAWN);

// The material and square scores of a colour's pawns, from their ranks by file.
inline std::int32_t pawn_material(const pawn_score_table& scores, std::uint64_t ranks) {
    std::int32_t sum = 0;
#pragma GCC unroll 8
    for (std::int32_t f = 0; f < 8; ++f) sum += scores[f][(ranks >> (8 * f)) & 0xFF];
    return sum;
}

template <bool W>
constexpr std::int32_t own_code(std::int32_t kind) { return W ? kind : -kind; }

// One colour's king, queen and files, from the squares of its pieces, and its lane of
// the pawns by file.
template <bool W>
[[gnu::always_inline]] inline void add_side(side_scan& side, const std::uint64_t (&squares)[13],
                                            std::uint64_t pieces, const colour_pair& counts,
                                            const colour_pair& tops, const colour_pair& gaps,
                                            const colour_pair& files) {
    constexpr std::int32_t lane = W ? 0 : 1;
    side.pieces = pieces;
    side.king = highest_square(squares[own_code<W>(KING) + 6]);
    side.queen = highest_square(squares[own_code<W>(QUEEN) + 6]);
    side.pawns_by_file = counts[lane];
    side.tops = tops[lane];
    side.rank_gaps = byte_sum(gaps[lane]);
    side.pawn_files = static_cast<std::uint32_t>(files[lane] & 0xFF) << 1;
    side.heavy_files = static_cast<std::uint32_t>(files[lane] >> 8) << 1;
}

// The pieces other than pawns are visited one by one, each adding its material and
// square score. The pawns of both colours are then read by file, where they add
// theirs one file at a time.
board_scan scan_board() {
    board_scan scan;
    const board_sets sets = read_board_sets();
    std::uint64_t (&squares)[13] = scan.squares;
    for (std::uint64_t& set : squares) set = 0;
    std::int32_t material = 0;
    std::int32_t pieces = 0;
    for (std::uint64_t m = (sets.white | sets.black) & ~(sets.white_pawns | sets.black_pawns); m != 0;
         m &= m - 1) {
        // Unsigned indexes spare the sign extensions of this, the hottest loop.
        const std::size_t index = lowest_index(m);                         // square - 1
        const auto row = static_cast<std::uint32_t>(board[index + 1] + 6); // piece code + 6
        material += square_score[row][index];
        squares[row] |= std::uint64_t{1} << index;
        ++pieces;
    }
    squares[PAWN + 6] = sets.white_pawns;
    squares[-PAWN + 6] = sets.black_pawns;

    const colour_pair pawns{sets.white_pawns, sets.black_pawns};
    const colour_pair ranks = by_files(pawns);
    material += pawn_material(white_pawn_scores, ranks[0]) + pawn_material(black_pawn_scores, ranks[1]);
    const colour_pair counts = byte_counts(ranks);
    const colour_pair tops = byte_tops(ranks);
    const colour_pair heavy{squares[ROOK + 6] | squares[QUEEN + 6], squares[-ROOK + 6] | squares[-QUEEN + 6]};
    // Files of the pawns in the low byte, of the rooks and queens in the next.
    const colour_pair files = files_of(pawns) | (files_of(heavy) << 8);
    const colour_pair gaps = rank_gaps(tops);
    add_side<true>(scan.white, squares, sets.white, counts, tops, gaps, files);
    add_side<false>(scan.black, squares, sets.black, counts, tops, gaps, files);
    scan.material = material;
    scan.pawns = byte_sum(scan.white.pawns_by_file) + byte_sum(scan.black.pawns_by_file);
    scan.pieces = pieces + scan.pawns;
    return scan;
}

// ---- one colour seen from its own side -----------------------------------------

template <bool W>
constexpr std::int32_t relative_rank(std::int32_t sq) { return W ? rank_of(sq) : 9 - rank_of(sq); }
// A square of White's side named for the colour: g3 is g6 for Black.
template <bool W>
constexpr std::int32_t relative(std::int32_t sq) { return W ? sq : square_at(9 - rank_of(sq), file_of(sq)); }
// The squares of a colour's ranks from `first` to `last`, counted from its own side.
template <bool W>
constexpr std::uint64_t ranks_from(std::int32_t first, std::int32_t last) {
    std::uint64_t set = 0;
    for (std::int32_t s = A1; s <= H8; ++s)
        if (relative_rank<W>(s) >= first && relative_rank<W>(s) <= last) set |= square_bit(s);
    return set;
}

template <bool W>
const side_scan& own_side(const board_scan& scan) { return W ? scan.white : scan.black; }
// The squares of a colour's pieces of one kind.
template <bool W>
std::uint64_t own_squares(const board_scan& scan, std::int32_t kind) {
    return scan.squares[own_code<W>(kind) + 6];
}
template <bool W>
const side_scan& enemy_side(const board_scan& scan) { return W ? scan.black : scan.white; }

// The rooks and queens of a colour on file f; none on file 0.
template <bool W>
std::int32_t heavy_on(const board_scan& scan, std::int32_t f) {
    const std::uint64_t heavy = own_squares<W>(scan, ROOK) | own_squares<W>(scan, QUEEN);
    return f == 0 ? 0 : square_count(heavy & (FILE_A << (f - 1)));
}

// ---- pawn structure ------------------------------------------------------------

constexpr std::int32_t ISOLATED_PENALTY = 9; // per pawn with no own pawn on a neighbour file
// By the number of the colour's pawns on a file; 13 more when no enemy pawn is there.
constexpr std::int32_t doubled_penalty[9] = {0, 0, 27, 83, 100, 100, 100, 100, 100};
constexpr std::int32_t DOUBLED_UNOPPOSED_PENALTY = 13;
// Files b to g against both neighbours: the rank gaps between the top pawns (0 for a
// file without pawns), 3 per rank when one of the two gaps is 2 or more.
constexpr std::int32_t RANK_GAP_PENALTY = 3;

template <bool W>
std::int32_t pawn_structure(const board_scan& scan) {
    const side_scan& own = own_side<W>(scan);
    const side_scan& enemy = enemy_side<W>(scan);
    std::int32_t score = -RANK_GAP_PENALTY * own.rank_gaps;
    for_each_file(own.pawn_files & ~beside(own.pawn_files),
                  [&](std::int32_t f) { score -= ISOLATED_PENALTY * byte_of_file(own.pawns_by_file, f); });
    for_each_file(files_with_two(own.pawns_by_file), [&](std::int32_t f) {
        score -= doubled_penalty[byte_of_file(own.pawns_by_file, f)];
        if (!has_file(enemy.pawn_files, f)) score -= DOUBLED_UNOPPOSED_PENALTY;
    });
    return score;
}

// ---- passed pawns and the pawn-ending race -------------------------------------

// A passer: no enemy pawn on its file or beside it. It earns a bonus and, per rank of
// advance, its file's step, plus its late step in the late ending.
constexpr std::int32_t PASSER_BONUS = 35;
constexpr std::int32_t passer_step[9] = {0, 2, 4, 4, 4, 4, 4, 4, 2};
constexpr std::int32_t passer_late_step[9] = {0, 3, 10, 10, 10, 10, 10, 10, 2};
constexpr std::array<std::int32_t, 9> passer_late_total = [] {
    std::array<std::int32_t, 9> t{};
    for (std::int32_t f = 1; f <= 8; ++f) t[f] = passer_step[f] + passer_late_step[f];
    return t;
}();
// In a pawn ending, a passer the defending king cannot catch: 100 and 30 per rank.
constexpr std::int32_t RACE_BONUS = 100;
constexpr std::int32_t RACE_STEP = 30;
constexpr std::int32_t RACE_KING_LEAD = 2;

// The advance of the colour's pawns on a file, from the highest rank holding one: for
// White its most advanced pawn, but for Black its rear-most. That is deliberate.
template <bool W>
constexpr std::int32_t advance(const side_scan& own, std::int32_t f) {
    const std::int32_t top = byte_of_file(own.tops, f);
    return W ? top : 9 - top;
}

template <bool W>
std::int32_t passed_pawns(const board_scan& scan) {
    const side_scan& own = own_side<W>(scan);
    const side_scan& enemy = enemy_side<W>(scan);
    const std::uint32_t passers = own.pawn_files & ~(enemy.pawn_files | beside(enemy.pawn_files));
    if (passers == 0) return 0;
    std::int32_t score = 0;
    if (scan.pieces <= PASSER_MAX) {
        const std::int32_t* const step =
            scan.pieces <= LATE_ENDING_MAX ? passer_late_total.data() : passer_step;
        for_each_file(passers, [&](std::int32_t f) { score += PASSER_BONUS + step[f] * advance<W>(own, f); });
    }
    const std::int32_t king = enemy.king;
    if (scan.pawns + 2 == scan.pieces && king != NO_SQUARE) {
        for_each_file(passers, [&](std::int32_t f) {
            const std::int32_t t = advance<W>(own, f);
            // First: the defending king stands too far behind. Second: the pawn is near
            // enough to its last rank for the king's file, which is set against the
            // file's pawn count, not its number, and the sign of the 2 differs between
            // the colours. Both on purpose.
            if (t >= relative_rank<W>(king) + RACE_KING_LEAD ||
                9 - t <= std::abs(byte_of_file(own.pawns_by_file, f) - file_of(king) + (W ? 2 : -2)))
                score += RACE_STEP * t + RACE_BONUS;
        });
    }
    return score;
}

// ---- bishops, knights, rooks and queens ----------------------------------------

constexpr std::int32_t BISHOP_PAIR_BONUS = 13;     // exactly two bishops
constexpr std::int32_t BISHOP_BLOCKED_PENALTY = 8; // an own pawn diagonally in front
constexpr std::int32_t BISHOP_BACKED_PENALTY = 16; // an own pawn right behind
constexpr std::int32_t KNIGHT_POST_STEP = 2;       // per rank of an advanced knight a pawn guards
constexpr std::int32_t ROOK_HEMMED_PENALTY = 10;   // own pieces on both sides
// Middle game: knight pawns advanced one square, and minor pieces still at home.
constexpr std::int32_t KNIGHT_PAWN_HOLE_PENALTY = 14;
constexpr std::int32_t G_PAWN_NO_BISHOP_PENALTY = 8;
constexpr std::int32_t B_PAWN_NO_BISHOP_PENALTY = 5;
constexpr std::int32_t UNDEVELOPED_PENALTY = 15;
// Files: a file with only own pawns is half-open for the enemy; rooks and queens count
// on open files and on files half-open for them, more where the enemy's pawns there
// are isolated; and once on the enemy queen's file when no own pawn is there.
constexpr std::int32_t HALF_OPEN_FILE_PENALTY = 10;
constexpr std::int32_t HEAVY_FILE_BONUS = 16;
constexpr std::int32_t isolated_file_bonus[9] = {0, 12, 15, 15, 15, 15, 15, 15, 12};
constexpr std::int32_t QUEEN_FILE_BONUS = 12;

template <bool W>
std::int32_t minor_pieces(const board_scan& scan) {
    const std::uint64_t pawns = own_squares<W>(scan, PAWN);
    const std::uint64_t bishop_squares = own_squares<W>(scan, BISHOP);
    const std::uint64_t other_bishops = bishop_squares & (bishop_squares - 1); // all but the lowest
    const bool two_bishops = other_bishops != 0 && (other_bishops & (other_bishops - 1)) == 0;
    std::int32_t score = two_bishops ? BISHOP_PAIR_BONUS : 0;
    // Bishops below the last rank with an own pawn diagonally in front; bishops with an
    // own pawn right behind them. Deliberately not mirrored: White's second test starts
    // on rank 3, Black's reaches down from rank 7, h7 excepted.
    const std::uint64_t in_front = backward<W>(pawns, 7) | backward<W>(pawns, 9);
    const std::uint64_t blocked = bishop_squares & INNER_FILES & ranks_from<W>(1, 7) & in_front;
    score -= BISHOP_BLOCKED_PENALTY * square_count(blocked);
    constexpr std::uint64_t backed_squares = W ? ranks_from<true>(3, 8) : square_bit(H7) - 1;
    score -= BISHOP_BACKED_PENALTY * square_count(bishop_squares & backed_squares & forward<W>(pawns, 8));
    // Knights on the other half of the board with an own pawn diagonally behind.
    const std::uint64_t guarded = forward<W>(pawns, 7) | forward<W>(pawns, 9);
    for_each_square(own_squares<W>(scan, KNIGHT) & INNER_FILES & ranks_from<W>(5, 8) & guarded,
                    [&](std::int32_t s) { score += KNIGHT_POST_STEP * relative_rank<W>(s); });
    if (scan.pieces < MIDDLE_MIN) return score;
    constexpr std::int32_t pawn = own_code<W>(PAWN);
    if (board[relative<W>(G3)] == pawn) {
        if (board[relative<W>(H2)] == pawn && board[relative<W>(G2)] != own_code<W>(BISHOP))
            score -= KNIGHT_PAWN_HOLE_PENALTY;
        if (bishop_squares == 0) score -= G_PAWN_NO_BISHOP_PENALTY;
    }
    if (board[relative<W>(B3)] == pawn && bishop_squares == 0) score -= B_PAWN_NO_BISHOP_PENALTY;
    for (const std::int32_t sq : {B1, G1})
        if (board[relative<W>(sq)] == own_code<W>(KNIGHT)) score -= UNDEVELOPED_PENALTY;
    for (const std::int32_t sq : {C1, F1})
        if (board[relative<W>(sq)] == own_code<W>(BISHOP)) score -= UNDEVELOPED_PENALTY;
    return score;
}

template <bool W>
std::int32_t rooks_and_queens(const board_scan& scan) {
    const side_scan& own = own_side<W>(scan);
    const side_scan& enemy = enemy_side<W>(scan);
    const std::uint64_t hemmed =
        own_squares<W>(scan, ROOK) & INNER_FILES & up(own.pieces, 1) & down(own.pieces, 1);
    std::int32_t score = -ROOK_HEMMED_PENALTY * square_count(hemmed);
    score -= HALF_OPEN_FILE_PENALTY * file_count(own.pawn_files & ~enemy.pawn_files);
    const std::uint32_t enemy_isolated = enemy.pawn_files & ~beside(enemy.pawn_files);
    for_each_file(own.heavy_files & ~own.pawn_files, [&](std::int32_t f) {
        std::int32_t bonus = HEAVY_FILE_BONUS;
        if (has_file(enemy_isolated, f)) bonus += isolated_file_bonus[f];
        score += bonus * heavy_on<W>(scan, f);
    });
    const std::int32_t queen_file = file_or_none(enemy.queen);
    if (has_file(own.heavy_files & ~own.pawn_files, queen_file)) score += QUEEN_FILE_BONUS;
    return score;
}

template <bool W>
std::int32_t pieces(const board_scan& scan) {
    return minor_pieces<W>(scan) + rooks_and_queens<W>(scan);
}

// ---- the kings and the phase terms ---------------------------------------------

// The ending: the king table (both kings read it) counts 3 times, 6 in the late
// ending, and a king on the edge loses 50.
constexpr std::int32_t KING_CENTRE_WEIGHT = 3;
constexpr std::int32_t KING_EDGE_PENALTY = 50;
// Middle game: a king on g1 with f2 empty, and one on a file without enemy pawns that
// holds an enemy rook or queen, more when no own pawn is there either.
constexpr std::int32_t KING_F_PAWN_GONE_PENALTY = 3;
constexpr std::int32_t KING_OPEN_FILE_PENALTY = 11;
constexpr std::int32_t KING_BARE_FILE_PENALTY = 67;
// Rooks and queens on the enemy king's file without own pawns, more without any pawn.
constexpr std::int32_t KING_FILE_BONUS = 21;
constexpr std::int32_t KING_OPEN_FILE_BONUS = 42;

// Middle-game score of a king by its square alone, for White's king and the squares
// of White's side: its start square or beside it, its distance from the back rank,
// castled squares.
constexpr std::int32_t king_place(std::int32_t sq) {
    std::int32_t v = 0;
    if (sq == E1) v -= 9;
    if (sq == F1) v -= 17;
    if (sq == F2) v -= 19;
    if (sq == D1) v -= 31;
    const std::int32_t k = rank_of(sq);
    if (k > 1) v -= 2 * k * k;
    if (sq == G1 || sq == H1 || sq == G2 || sq == H2) v += 22;
    if (sq == B1 || sq == C1) v += 16;
    return v;
}

// By the colour's king square, 0 for none.
template <bool W>
constexpr std::array<std::int32_t, 65> king_place_table = [] {
    std::array<std::int32_t, 65> t{};
    for (std::int32_t s = A1; s <= H8; ++s) t[s] = king_place(relative<W>(s));
    return t;
}();

template <bool W>
std::int32_t kings(const board_scan& scan) {
    const side_scan& own = own_side<W>(scan);
    const side_scan& enemy = enemy_side<W>(scan);
    const std::int32_t king = own.king;
    std::int32_t score = 0;
    if (scan.pieces <= ENDING_MAX) {
        std::int32_t centre = KING_CENTRE_WEIGHT * pst_king[king];
        if (scan.pieces <= LATE_ENDING_MAX) centre *= 2;
        score += centre;
        if (scan.pieces <= EDGE_MAX && king != NO_SQUARE && on_edge(king)) score -= KING_EDGE_PENALTY;
    }
    if (scan.pieces >= MIDDLE_MIN) {
        score += king_place_table<W>[king];
        if (king == relative<W>(G1) && board[relative<W>(F2)] == EMPTY) score -= KING_F_PAWN_GONE_PENALTY;
        const std::int32_t f = file_or_none(king);
        if (has_file(enemy.heavy_files & ~enemy.pawn_files, f)) {
            score -= KING_OPEN_FILE_PENALTY;
            if (!has_file(own.pawn_files, f)) score -= KING_BARE_FILE_PENALTY;
        }
    }
    if (scan.pieces >= KING_FILE_MIN) {
        const std::int32_t f = file_or_none(enemy.king);
        if (has_file(own.heavy_files & ~own.pawn_files, f)) {
            score += KING_FILE_BONUS * heavy_on<W>(scan, f);
            if (!has_file(enemy.pawn_files, f)) score += KING_OPEN_FILE_BONUS * heavy_on<W>(scan, f);
        }
    }
    return score;
}

} // namespace

std::int32_t on_edge(std::int32_t sq) {
    if (rank_of(sq) == 8) return 1;
    if (rank_of(sq) == 1) return 1;
    if (file_of(sq) == 1) return 1;
    if (file_of(sq) == 8) return 1;
    return 0;
}

std::int32_t eval(std::int32_t) {
    ++evals;
    const board_scan scan = scan_board();
    piece_count = scan.pieces;
    pawn_count = scan.pawns;
    if (scan.pieces == BARE_KINGS) return 0;
    return scan.material +
           pawn_structure<true>(scan) - pawn_structure<false>(scan) +
           passed_pawns<true>(scan) - passed_pawns<false>(scan) +
           pieces<true>(scan) - pieces<false>(scan) +
           kings<true>(scan) - kings<false>(scan);
}
