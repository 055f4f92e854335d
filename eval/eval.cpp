// Static evaluation: the score of `board` in centipawns from White's point of view.
//
// One pass over the board, sixteen squares at a time where SSE2 is at hand, adds
// the pawns' material and square scores and gathers their structure by file: the
// pawns per file, the highest rank holding one, and the files with doubled,
// isolated and passed pawns. It also yields the set of the other occupied squares,
// which are then visited one by one: each adds its material and square table score,
// bishops, knights and rooks their placement terms, and the visit gathers the rooks
// and queens per file, the bishop counts and the king and queen squares. The file
// terms then work on sets of files (bit f for file f), visiting only the files that
// a term applies to. Which terms apply depends on the number of occupied squares
// (the game phase).
//
// A colour may lack its king (a typed move can capture one). Its king square then
// stays 0, and every term that reads that square is left out: square 0 reads 0 in the
// king tables and lies on file 0, which holds no pawn, rook or queen, so most of those
// terms vanish by themselves; the edge and race terms test for the square.
#include "eval/eval.h"

#include <array>
#include <bit>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "board/board.h"
#include "board/square_sets.h"

std::int32_t evals;
std::int32_t piece_count;
std::int32_t pawn_count;

namespace {

// Phase limits, by the number of occupied squares (kings and pawns included).
constexpr std::int32_t BARE_KINGS = 2;       // exactly this many: the score is 0
constexpr std::int32_t EDGE_MAX = 5;         // king edge terms
constexpr std::int32_t LATE_ENDING_MAX = 8;  // king table twice, larger passer bonus
constexpr std::int32_t ENDING_MAX = 13;      // king table once
constexpr std::int32_t MIDDLE_MIN = 14;      // king safety and development
constexpr std::int32_t KING_FILE_MIN = 16;   // heavy pieces on the kings' files
constexpr std::int32_t PASSER_MAX = 20;      // passed-pawn bonus

// Material and square table together, by piece code + 6 and square - 1: the piece's
// value plus its square table entry times the weight it counts with (2, queens 1).
// Kings and empty squares have no square table. Built once at start-up from the
// tables of tables.cpp, so that the scan adds one number per occupied square.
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

// Doubled pawns: the penalty for the number of pawns of one colour on a file.
constexpr std::int32_t doubled_penalty[9] = {0, 0, 27, 83, 100, 100, 100, 100, 100};

// Per file 1..8: the bonus per rank of a passed pawn, the extra bonus per rank in the
// late ending, and the bonus per rook or queen of the other colour for a file whose
// only pawns are isolated pawns of one colour.
constexpr std::int32_t passer_step[9] = {0, 2, 4, 4, 4, 4, 4, 4, 2};
constexpr std::int32_t passer_late_step[9] = {0, 3, 10, 10, 10, 10, 10, 10, 2};
constexpr std::int32_t isolated_file_bonus[9] = {0, 12, 15, 15, 15, 15, 15, 15, 12};

// The whole bonus per rank of a passed pawn in the late ending, by file.
constexpr std::array<std::int32_t, 9> passer_late_total = [] {
    std::array<std::int32_t, 9> t{};
    for (std::int32_t f = 1; f <= 8; ++f) t[f] = passer_step[f] + passer_late_step[f];
    return t;
}();

// Pawn structure is gathered in a file-major bit set: byte f - 1 holds file f, and
// bit r - 1 of that byte is set when a pawn of the colour stands on rank r. The
// helpers below work on all eight bytes at once.
constexpr std::uint64_t BYTE_ONES = 0x0101010101010101;
constexpr std::uint64_t BYTE_HIGHS = 0x8080808080808080;

// A set of squares (bit s - 1 for square s, rank by rank) turned file-major (byte
// f - 1, bit r - 1): the 8 x 8 bit matrix mirrored at its a1-h8 diagonal.
constexpr std::uint64_t files_major(std::uint64_t x) {
    std::uint64_t t = 0x0F0F0F0F00000000 & (x ^ (x << 28));
    x ^= t ^ (t >> 28);
    t = 0x3333000033330000 & (x ^ (x << 14));
    x ^= t ^ (t >> 14);
    t = 0x5500550055005500 & (x ^ (x << 7));
    x ^= t ^ (t >> 7);
    return x;
}
static_assert(files_major(std::uint64_t{1} << 17) == std::uint64_t{1} << 10); // b3: file 2, rank 3
static_assert(files_major(std::uint64_t{1} << 7) == std::uint64_t{1} << 56);   // h1
static_assert(files_major(std::uint64_t{1} << 56) == std::uint64_t{1} << 7);   // a8

// The number of set bits of each byte.
constexpr std::uint64_t byte_counts(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555);
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
}

// Of each byte, the number of its highest set bit counted from 1, or 0 when it is
// empty: for pawn ranks, the highest rank that holds a pawn.
constexpr std::uint64_t byte_tops(std::uint64_t x) {
    x |= (x >> 1) & 0x7F7F7F7F7F7F7F7F;
    x |= (x >> 2) & 0x3F3F3F3F3F3F3F3F;
    x |= (x >> 4) & 0x0F0F0F0F0F0F0F0F;
    return byte_counts(x);
}
static_assert(byte_tops(0x0000000000800005) == 0x0000000000080003); // ranks 1 and 3; rank 8

// 1 in each byte of x (every byte at most 0x80) that is not 0, else 0.
constexpr std::uint64_t byte_nonzero(std::uint64_t x) {
    return ((x + (0x7F * BYTE_ONES)) & BYTE_HIGHS) >> 7;
}

// The sum of the bytes of x (the sum must stay below 256).
constexpr std::int32_t byte_sum(std::uint64_t x) { return static_cast<std::int32_t>((x * BYTE_ONES) >> 56); }

// Byte f - 1 of x.
constexpr std::int32_t byte_of_file(std::uint64_t x, std::int32_t f) {
    return static_cast<std::int32_t>((x >> (8 * (f - 1))) & 0xFF);
}

// A bit set of files (bit f for file f) from flags that are 0 or 1 in each byte.
constexpr std::uint32_t file_set(std::uint64_t flags) {
    return static_cast<std::uint32_t>((flags * 0x0102040810204080) >> 56) << 1;
}
static_assert(file_set(0x0000000000010001) == ((1u << 1) | (1u << 3))); // files a and c

constexpr bool has_file(std::uint32_t files, std::int32_t f) { return ((files >> f) & 1u) != 0; }

// The number of files in a set of files, by the set shifted down to bits 0..7.
constexpr std::array<std::int32_t, 256> files_in_set = [] {
    std::array<std::int32_t, 256> t{};
    for (std::int32_t m = 0; m < 256; ++m)
        for (std::int32_t b = 0; b < 8; ++b) t[m] += (m >> b) & 1;
    return t;
}();

constexpr std::int32_t file_total(std::uint32_t files) { return files_in_set[(files >> 1) & 0xFF]; }

// The file of each square, with file 0 for square 0 ("no such piece"): file 0 of
// the working arrays and file sets is always empty, so a term that reads the file of
// a missing king or queen adds nothing.
constexpr std::array<std::int32_t, 65> square_file = [] {
    std::array<std::int32_t, 65> t{};
    for (std::int32_t s = A1; s <= H8; ++s) t[s] = file_of(s);
    return t;
}();

// Rank and file 1..8 of the square index + 1, and whether that file is one of b to g.
constexpr std::int32_t index_rank(std::int32_t index) { return (index >> 3) + 1; }
constexpr std::int32_t index_file(std::int32_t index) { return (index & 7) + 1; }
constexpr bool inner_file(std::int32_t index) { return static_cast<std::uint32_t>((index & 7) - 1) < 6u; }

constexpr std::int32_t abs32(std::int32_t v) { return v < 0 ? -v : v; }

// The rank-gap terms of one colour from its top ranks by file (0 for a file without
// its pawns): for each of the files b to g, the gaps to both neighbour files times 3
// when at least one of them is 2 or more.
constexpr std::int32_t rank_gap_sum(std::uint64_t tops) {
    // Byte i (0..6): the gap between files i + 1 and i + 2. Tops are at most 8, so
    // with the high bit of every byte of the left side set, no byte borrows from its
    // neighbour; each byte then holds the signed difference, made positive below.
    const std::uint64_t diff = ((tops | BYTE_HIGHS) - (tops >> 8)) ^ BYTE_HIGHS;
    const std::uint64_t negative = (diff >> 7) & BYTE_ONES;
    const std::uint64_t gap = (((diff ^ (negative * 0xFF)) + negative)) & 0x00FFFFFFFFFFFFFF;
    // Byte j (0..5): file j + 2, with the gaps to its two neighbour files.
    const std::uint64_t sum = gap + (gap >> 8);
    const std::uint64_t wide = byte_nonzero((gap | (gap >> 8)) & (0xFE * BYTE_ONES));
    return 3 * byte_sum(sum & (wide * 0xFF) & 0x0000FFFFFFFFFFFF);
}
// Tops 2, 5, 5 on files a to c: file b sees gaps 3 and 0, file c 0 and 5, file d 5
// and 0, so 3 * (3 + 5 + 5); gaps of 1 alone count nothing.
static_assert(rank_gap_sum(0x0000000000050502) == 39);
static_assert(rank_gap_sum(0x0202020202020302) == 0);

// What the pawn terms read of both colours' pawns: file by file (byte f - 1 for
// file f) the number of pawns and the highest rank holding one (0 for none); the
// pawns of each colour; sets of files (bit f for file f) with such pawns, with two
// or more, with isolated ones (no such pawn on a neighbour file) and with passed
// ones (no enemy pawn on the file or beside it); and the isolated-pawn and rank-gap
// terms as they count for White.
struct pawn_files {
    std::uint64_t white_counts, black_counts, white_tops, black_tops;
    std::int32_t white_total, black_total;
    std::uint32_t white_files, black_files, white_doubled, black_doubled;
    std::uint32_t white_isolated, black_isolated, white_passed, black_passed;
    std::int32_t isolated_terms, gap_terms;
};

// Isolated pawns: 9 for each.
constexpr std::int32_t ISOLATED_PENALTY = 9;

// The pawns' material and square scores as unsigned bytes, by square - 1: twice the
// square table entry plus a bias for each colour. White's entries lie between -4
// and 28 and Black's between -28 and 4, so every biased value lies between 0 and 64.
constexpr std::int32_t WHITE_PAWN_BIAS = 8;
constexpr std::int32_t BLACK_PAWN_BIAS = 56;

struct pawn_byte_tables {
    alignas(16) std::uint8_t white[64];
    alignas(16) std::uint8_t black[64];
};

pawn_byte_tables build_pawn_bytes() {
    pawn_byte_tables t{};
    for (std::int32_t s = A1; s <= H8; ++s) {
        t.white[s - 1] = static_cast<std::uint8_t>(2 * pst_white_pawn[s] + WHITE_PAWN_BIAS);
        t.black[s - 1] = static_cast<std::uint8_t>(2 * pst_black_pawn[s] + BLACK_PAWN_BIAS);
    }
    return t;
}

const pawn_byte_tables pawn_bytes = build_pawn_bytes();

// What one pass over the board gives the terms: the occupied squares other than
// pawns (bit s - 1 for square s), the material and square scores of all pawns, and
// the pawn structure by file.
struct board_scan {
    std::uint64_t pieces;
    std::int32_t pawn_score;
    pawn_files pawns;
};

#if defined(__SSE2__) && defined(__x86_64__)
// The board is read sixteen squares (two ranks) at a time, as bytes. Byte j of a
// block is file j % 8 + 1, so the per-file counts and top ranks of both ranks build
// up in the block's two halves, which are folded together at the end. White's
// pawns go to the low 64 bits of the result vectors and Black's to the high.
inline __m128i both(std::uint64_t bits) { return _mm_set1_epi64x(static_cast<long long>(bits)); }

// Per colour, the sum rank_gap_sum takes three times.
inline __m128i rank_gaps_both(__m128i tops) {
    const __m128i next = _mm_srli_epi64(tops, 8);
    const __m128i gap = _mm_and_si128(_mm_or_si128(_mm_subs_epu8(tops, next), _mm_subs_epu8(next, tops)),
                                      both(0x00FFFFFFFFFFFFFF));
    const __m128i right = _mm_srli_epi64(gap, 8);
    const __m128i narrow = _mm_cmpeq_epi8(_mm_subs_epu8(_mm_max_epu8(gap, right), _mm_set1_epi8(1)),
                                          _mm_setzero_si128());
    const __m128i sums = _mm_and_si128(_mm_andnot_si128(narrow, _mm_add_epi8(gap, right)),
                                       both(0x0000FFFFFFFFFFFF));
    return _mm_sad_epu8(sums, _mm_setzero_si128());
}

inline std::uint64_t low_half(__m128i v) { return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v)); }
inline std::uint64_t high_half(__m128i v) { return low_half(_mm_unpackhi_epi64(v, v)); }

// The sets of files of a byte mask of both colours: White's byte low, Black's high.
constexpr std::uint32_t white_of(std::uint32_t mask) { return (mask & 0xFFu) << 1; }
constexpr std::uint32_t black_of(std::uint32_t mask) { return (mask >> 7) & 0x1FEu; }

// Inlined by force, so that every compiled version of eval() holds its own copy.
[[gnu::always_inline]] inline board_scan scan_board() {
    const __m128i zero = _mm_setzero_si128();
    const __m128i white_pawn = _mm_set1_epi8(PAWN);
    const __m128i black_pawn = _mm_set1_epi8(-PAWN);
    __m128i white_counts = zero, black_counts = zero;
    __m128i white_tops = zero, black_tops = zero;
    __m128i sums = zero;
    std::uint64_t pieces = 0;
#pragma GCC unroll 4
    for (std::int32_t k = 0; k < 4; ++k) {
        const __m128i codes = packed_codes(k);
        const __m128i empty = _mm_cmpeq_epi8(codes, zero);
        const __m128i white = _mm_cmpeq_epi8(codes, white_pawn);
        const __m128i black = _mm_cmpeq_epi8(codes, black_pawn);
        // Masks are -1 per square, so subtracting them counts.
        white_counts = _mm_sub_epi8(white_counts, white);
        black_counts = _mm_sub_epi8(black_counts, black);
        const __m128i ranks = _mm_set_epi64x(static_cast<long long>((2 * k + 2) * BYTE_ONES),
                                             static_cast<long long>((2 * k + 1) * BYTE_ONES));
        white_tops = _mm_max_epu8(white_tops, _mm_and_si128(white, ranks));
        black_tops = _mm_max_epu8(black_tops, _mm_and_si128(black, ranks));
        const __m128i values =
            _mm_or_si128(_mm_and_si128(white, _mm_load_si128(reinterpret_cast<const __m128i*>(pawn_bytes.white) + k)),
                         _mm_and_si128(black, _mm_load_si128(reinterpret_cast<const __m128i*>(pawn_bytes.black) + k)));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(values, zero));
        const auto others = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(empty, _mm_or_si128(white, black))));
        pieces |= std::uint64_t{~others & 0xFFFFu} << (16 * k);
    }
    // Both colours, one file a byte: the two ranks of every block added or maxed.
    const __m128i counts = _mm_add_epi8(_mm_unpacklo_epi64(white_counts, black_counts),
                                        _mm_unpackhi_epi64(white_counts, black_counts));
    const __m128i tops = _mm_max_epu8(_mm_unpacklo_epi64(white_tops, black_tops),
                                      _mm_unpackhi_epi64(white_tops, black_tops));
    const __m128i totals = _mm_sad_epu8(counts, zero); // pawns of each colour
    const __m128i gaps = rank_gaps_both(tops);
    // Files as byte masks; a 64-bit shift by 8 moves each colour's files to their
    // neighbours, with nothing beyond files a and h. Swapping the halves sets each
    // colour's files against the other's.
    const __m128i held = _mm_andnot_si128(_mm_cmpeq_epi8(counts, zero), _mm_set1_epi8(-1));
    const __m128i beside = _mm_or_si128(_mm_slli_epi64(held, 8), _mm_srli_epi64(held, 8));
    const __m128i isolated = _mm_andnot_si128(beside, held);
    const __m128i blocked = _mm_shuffle_epi32(_mm_or_si128(held, beside), 0x4E);
    const __m128i passed = _mm_andnot_si128(blocked, held);
    const __m128i doubled = _mm_cmpgt_epi8(counts, _mm_set1_epi8(1));
    const __m128i isolated_counts = _mm_sad_epu8(_mm_and_si128(isolated, counts), zero);
    const auto files = static_cast<std::uint32_t>(_mm_movemask_epi8(held));
    const auto isolated_files = static_cast<std::uint32_t>(_mm_movemask_epi8(isolated));
    const auto passed_files = static_cast<std::uint32_t>(_mm_movemask_epi8(passed));
    const auto doubled_files = static_cast<std::uint32_t>(_mm_movemask_epi8(doubled));
    const auto white_total = static_cast<std::int32_t>(low_half(totals));
    const auto black_total = static_cast<std::int32_t>(high_half(totals));
    const std::int32_t pawn_score = static_cast<std::int32_t>(low_half(sums) + high_half(sums)) +
                                    (piece_value[PAWN + 6] - WHITE_PAWN_BIAS) * white_total +
                                    (piece_value[-PAWN + 6] - BLACK_PAWN_BIAS) * black_total;
    return {pieces,
            pawn_score,
            {low_half(counts), high_half(counts), low_half(tops), high_half(tops), white_total, black_total,
             white_of(files), black_of(files), white_of(doubled_files), black_of(doubled_files),
             white_of(isolated_files), black_of(isolated_files), white_of(passed_files), black_of(passed_files),
             ISOLATED_PENALTY * (static_cast<std::int32_t>(high_half(isolated_counts)) -
                                 static_cast<std::int32_t>(low_half(isolated_counts))),
             3 * (static_cast<std::int32_t>(high_half(gaps)) - static_cast<std::int32_t>(low_half(gaps)))}};
}
#else
// Inlined by force, so that every compiled version of eval() holds its own copy.
[[gnu::always_inline]] inline board_scan scan_board() {
    std::uint64_t occupied = 0, white_pawns = 0, black_pawns = 0;
    std::int32_t pawn_score = 0;
    for (std::int32_t s = A1; s <= H8; ++s) {
        const std::uint64_t bit = std::uint64_t{1} << (s - 1);
        if (board[s] != EMPTY) occupied |= bit;
        if (board[s] == PAWN) {
            white_pawns |= bit;
            pawn_score += square_score[PAWN + 6][s - 1];
        }
        if (board[s] == -PAWN) {
            black_pawns |= bit;
            pawn_score += square_score[-PAWN + 6][s - 1];
        }
    }
    const std::uint64_t white_ranks = files_major(white_pawns);
    const std::uint64_t black_ranks = files_major(black_pawns);
    pawn_files p{};
    p.white_counts = byte_counts(white_ranks);
    p.black_counts = byte_counts(black_ranks);
    p.white_tops = byte_tops(white_ranks);
    p.black_tops = byte_tops(black_ranks);
    p.white_total = byte_sum(p.white_counts);
    p.black_total = byte_sum(p.black_counts);
    p.white_files = file_set(byte_nonzero(p.white_counts));
    p.black_files = file_set(byte_nonzero(p.black_counts));
    // Counts are at most 8, so adding 126 sets the high bit of a byte exactly when
    // it is 2 or more.
    p.white_doubled = file_set(((p.white_counts + 126 * BYTE_ONES) & BYTE_HIGHS) >> 7);
    p.black_doubled = file_set(((p.black_counts + 126 * BYTE_ONES) & BYTE_HIGHS) >> 7);
    const std::uint32_t white_beside = (p.white_files << 1) | (p.white_files >> 1);
    const std::uint32_t black_beside = (p.black_files << 1) | (p.black_files >> 1);
    p.white_isolated = p.white_files & ~white_beside;
    p.black_isolated = p.black_files & ~black_beside;
    p.white_passed = p.white_files & ~(p.black_files | black_beside);
    p.black_passed = p.black_files & ~(p.white_files | white_beside);
    for (std::uint32_t m = p.white_isolated; m != 0; m &= m - 1)
        p.isolated_terms -= ISOLATED_PENALTY * byte_of_file(p.white_counts, std::countr_zero(m));
    for (std::uint32_t m = p.black_isolated; m != 0; m &= m - 1)
        p.isolated_terms += ISOLATED_PENALTY * byte_of_file(p.black_counts, std::countr_zero(m));
    p.gap_terms = rank_gap_sum(p.black_tops) - rank_gap_sum(p.white_tops);
    return {occupied & ~(white_pawns | black_pawns), pawn_score, p};
}
#endif

// Middle-game score of a white king by its square alone: start square or beside it,
// distance from the back rank, castled squares. Square 0 (no king) scores 0.
constexpr std::int32_t white_king_place(std::int32_t sq) {
    if (sq < 1 || sq > 64) return 0;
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

// The same for a black king, as seen by White.
constexpr std::int32_t black_king_place(std::int32_t sq) {
    if (sq < 1 || sq > 64) return 0;
    std::int32_t v = 0;
    if (sq == E8) v += 9;
    if (sq == F8) v += 17;
    if (sq == F7) v += 19;
    if (sq == D8) v += 31;
    const std::int32_t k = rank_of(sq);
    if (k < 8) v += 2 * (9 - k) * (9 - k);
    if (sq == G8 || sq == H8 || sq == G7 || sq == H7) v -= 22;
    if (sq == B8 || sq == C8) v -= 16;
    return v;
}

constexpr std::array<std::int32_t, 65> white_king_place_table = [] {
    std::array<std::int32_t, 65> t{};
    for (std::int32_t s = 0; s <= 64; ++s) t[s] = white_king_place(s);
    return t;
}();

constexpr std::array<std::int32_t, 65> black_king_place_table = [] {
    std::array<std::int32_t, 65> t{};
    for (std::int32_t s = 0; s <= 64; ++s) t[s] = black_king_place(s);
    return t;
}();

} // namespace

std::int32_t on_edge(std::int32_t sq) {
    if (rank_of(sq) == 8) return 1;
    if (rank_of(sq) == 1) return 1;
    if (file_of(sq) == 1) return 1;
    if (file_of(sq) == 8) return 1;
    return 0;
}

// With BRENIX_CPU_CLONES, eval() is compiled twice, for the x86-64 baseline and for
// x86-64-v3 (AVX2, BMI1, BMI2, POPCNT), and the loader picks the version the CPU
// can run. The three-operand vector forms and the bit instructions make the second
// markedly shorter; both compute the same score from the same code.
#if defined(BRENIX_CPU_CLONES) && defined(__x86_64__)
[[gnu::target_clones("arch=x86-64-v3", "default")]]
#endif
std::int32_t eval(std::int32_t) {
    ++evals;

    // Rooks plus queens per file 1..8; file 0 stays empty (see square_file).
    std::int32_t white_heavy[9] = {};
    std::int32_t black_heavy[9] = {};
    std::uint32_t heavy_files = 0; // bit f: file f holds a rook or queen
    std::int32_t white_bishops = 0, black_bishops = 0;
    std::int32_t white_queen_sq = 0, black_queen_sq = 0;
    std::int32_t white_king_sq = 0, black_king_sq = 0;
    std::int32_t pieces = 0;
    // Material, square tables and every other term add up in one score.
    std::int32_t score = 0;

    // The scan gives the pawns' scores and structure; the other pieces are then
    // visited from a1 to h8, so the last king or queen met of a colour is the
    // highest-numbered one.
    const board_scan scan = scan_board();
    const pawn_files& pawn_structure = scan.pawns;
    score = scan.pawn_score;
    for (std::uint64_t m = scan.pieces; m != 0; m &= m - 1) {
        const std::int32_t index = std::countr_zero(m); // square - 1
        const std::int32_t s = index + 1;
        ++pieces;
        // Each case adds the material and square score from its own row.
        switch (board[s]) {
        case BISHOP:
            score += square_score[BISHOP + 6][index];
            ++white_bishops;
            // Own pawns in front of the bishop block its diagonals; rank 8 has no
            // squares above it.
            if (inner_file(index) && index_rank(index) < 8 && (board[s + 7] == PAWN || board[s + 9] == PAWN))
                score -= 8;
            if (s > 16 && board[s - 8] == PAWN) score -= 16;
            break;
        case KNIGHT:
            score += square_score[KNIGHT + 6][index];
            // An advanced knight guarded by a pawn.
            if (inner_file(index) && index_rank(index) >= 5 && (board[s - 9] == PAWN || board[s - 7] == PAWN))
                score += 2 * index_rank(index);
            break;
        case ROOK:
            score += square_score[ROOK + 6][index];
            ++white_heavy[index_file(index)];
            heavy_files |= 1u << index_file(index);
            // A rook hemmed in between two of its own pieces.
            if (inner_file(index) && board[s - 1] > 0 && board[s + 1] > 0) score -= 10;
            break;
        case QUEEN:
            score += square_score[QUEEN + 6][index];
            white_queen_sq = s;
            ++white_heavy[index_file(index)];
            heavy_files |= 1u << index_file(index);
            break;
        case KING:
            score += square_score[KING + 6][index];
            white_king_sq = s;
            break;
        case -BISHOP:
            score += square_score[-BISHOP + 6][index];
            ++black_bishops;
            // Rank 1 has no squares below it; h7 does not look at h8.
            if (inner_file(index) && index_rank(index) > 1 && (board[s - 7] == -PAWN || board[s - 9] == -PAWN))
                score += 8;
            if (s < H7 && board[s + 8] == -PAWN) score += 16;
            break;
        case -KNIGHT:
            score += square_score[-KNIGHT + 6][index];
            if (inner_file(index) && index_rank(index) <= 4 &&
                (board[s + 9] == -PAWN || board[s + 7] == -PAWN))
                score -= 2 * (9 - index_rank(index));
            break;
        case -ROOK:
            score += square_score[-ROOK + 6][index];
            ++black_heavy[index_file(index)];
            heavy_files |= 1u << index_file(index);
            if (inner_file(index) && board[s - 1] < 0 && board[s + 1] < 0) score += 10;
            break;
        case -QUEEN:
            score += square_score[-QUEEN + 6][index];
            black_queen_sq = s;
            ++black_heavy[index_file(index)];
            heavy_files |= 1u << index_file(index);
            break;
        case -KING:
            score += square_score[-KING + 6][index];
            black_king_sq = s;
            break;
        default:
            break;
        }
    }

    // Pawns per file, packed one file a byte, and the files that hold any.
    const std::uint64_t white_counts = pawn_structure.white_counts;
    const std::uint64_t black_counts = pawn_structure.black_counts;
    const std::int32_t pawns = pawn_structure.white_total + pawn_structure.black_total;
    pieces += pawns;
    piece_count = pieces;
    pawn_count = pawns;
    if (pieces == BARE_KINGS) return 0;

    const std::uint32_t white_files = pawn_structure.white_files;
    const std::uint32_t black_files = pawn_structure.black_files;

    // Bishop pair: exactly two bishops.
    if (white_bishops == 2) score += 13;
    if (black_bishops == 2) score -= 13;

    // The ending: centralise the kings, keep them off the edge. Square 0 (no king)
    // reads 0 in the king table.
    if (pieces <= ENDING_MAX) {
        std::int32_t centre = 3 * pst_king[white_king_sq] - 3 * pst_king[black_king_sq];
        if (pieces <= LATE_ENDING_MAX) centre *= 2;
        score += centre;
        if (pieces <= EDGE_MAX) {
            if (white_king_sq != 0 && on_edge(white_king_sq)) score -= 50;
            if (black_king_sq != 0 && on_edge(black_king_sq)) score += 50;
        }
    }

    const std::int32_t white_king_file = square_file[white_king_sq];
    const std::int32_t black_king_file = square_file[black_king_sq];

    if (pieces >= MIDDLE_MIN) {
        // Knight pawns advanced one square, with no bishop to fill the holes.
        if (board[G3] == PAWN) {
            if (board[H2] == PAWN && board[G2] != BISHOP) score -= 14;
            if (white_bishops == 0) score -= 8;
        }
        if (board[B3] == PAWN && white_bishops == 0) score -= 5;
        if (board[G6] == -PAWN) {
            if (board[H7] == -PAWN && board[G7] != -BISHOP) score += 14;
            if (black_bishops == 0) score += 8;
        }
        if (board[B6] == -PAWN && black_bishops == 0) score += 5;

        // Minor pieces still at home.
        if (board[B1] == KNIGHT) score -= 15;
        if (board[G1] == KNIGHT) score -= 15;
        if (board[C1] == BISHOP) score -= 15;
        if (board[F1] == BISHOP) score -= 15;
        if (board[B8] == -KNIGHT) score += 15;
        if (board[G8] == -KNIGHT) score += 15;
        if (board[C8] == -BISHOP) score += 15;
        if (board[F8] == -BISHOP) score += 15;

        // King safety: where the king stands, a weakened f-pawn beside a g-file king,
        // and enemy rooks or queens on an open file at the king.
        score += white_king_place_table[white_king_sq] + black_king_place_table[black_king_sq];
        if (white_king_sq == G1 && board[F2] == EMPTY) score -= 3;
        if (black_king_sq == G8 && board[F7] == EMPTY) score += 3;
        if (black_heavy[white_king_file] >= 1 && !has_file(black_files, white_king_file)) {
            score -= 11;
            if (!has_file(white_files, white_king_file)) score -= 67;
        }
        if (white_heavy[black_king_file] >= 1 && !has_file(white_files, black_king_file)) {
            score += 11;
            if (!has_file(black_files, black_king_file)) score += 67;
        }
    }

    // Isolated pawns.
    const std::uint32_t white_isolated = pawn_structure.white_isolated;
    const std::uint32_t black_isolated = pawn_structure.black_isolated;
    score += pawn_structure.isolated_terms;

    // Doubled pawns, and more when no enemy pawn shares the file.
    for (std::uint32_t m = pawn_structure.white_doubled; m != 0; m &= m - 1) {
        const std::int32_t f = std::countr_zero(m);
        score -= doubled_penalty[byte_of_file(white_counts, f)];
        if (!has_file(black_files, f)) score -= 13;
    }
    for (std::uint32_t m = pawn_structure.black_doubled; m != 0; m &= m - 1) {
        const std::int32_t f = std::countr_zero(m);
        score += doubled_penalty[byte_of_file(black_counts, f)];
        if (!has_file(white_files, f)) score += 13;
    }

    // Files with pawns of one colour only are half-open for the other colour: 10 for
    // each, and 16 more per rook or queen there, more still when the pawns there are
    // isolated. Open files count 16 per rook or queen.
    const std::uint32_t white_only = white_files & ~black_files;
    const std::uint32_t black_only = black_files & ~white_files;
    score += 10 * (file_total(black_only) - file_total(white_only));
    for (std::uint32_t m = heavy_files & white_only; m != 0; m &= m - 1) {
        const std::int32_t f = std::countr_zero(m);
        score -= (16 + (has_file(white_isolated, f) ? isolated_file_bonus[f] : 0)) * black_heavy[f];
    }
    for (std::uint32_t m = heavy_files & black_only; m != 0; m &= m - 1) {
        const std::int32_t f = std::countr_zero(m);
        score += (16 + (has_file(black_isolated, f) ? isolated_file_bonus[f] : 0)) * white_heavy[f];
    }
    for (std::uint32_t m = heavy_files & ~(white_files | black_files); m != 0; m &= m - 1) {
        const std::int32_t f = std::countr_zero(m);
        score += 16 * (white_heavy[f] - black_heavy[f]);
    }

    // Passed pawns. The bonus per rank is the file's step, plus its late step in
    // the late ending.
    const std::uint64_t white_tops = pawn_structure.white_tops;
    const std::uint64_t black_tops = pawn_structure.black_tops;
    const std::uint32_t white_passed = pawn_structure.white_passed;
    const std::uint32_t black_passed = pawn_structure.black_passed;
    if (pieces <= PASSER_MAX) {
        const std::int32_t* const step = pieces <= LATE_ENDING_MAX ? passer_late_total.data() : passer_step;
        for (std::uint32_t m = white_passed; m != 0; m &= m - 1) {
            const std::int32_t f = std::countr_zero(m);
            score += 35 + step[f] * byte_of_file(white_tops, f);
        }
        for (std::uint32_t m = black_passed; m != 0; m &= m - 1) {
            const std::int32_t f = std::countr_zero(m);
            score -= 35 + step[f] * (9 - byte_of_file(black_tops, f));
        }
    }
    // Race in a pawn ending: the defending king is too far behind, or the pawn is
    // close enough to its promotion square for the king's file.
    if (pawns + 2 == pieces) {
        if (black_king_sq != 0) {
            for (std::uint32_t m = white_passed; m != 0; m &= m - 1) {
                const std::int32_t f = std::countr_zero(m);
                const std::int32_t t = byte_of_file(white_tops, f);
                if (t >= rank_of(black_king_sq) + 2 ||
                    9 - t <= abs32(byte_of_file(white_counts, f) - file_of(black_king_sq) + 2))
                    score += 30 * t + 100;
            }
        }
        if (white_king_sq != 0) {
            for (std::uint32_t m = black_passed; m != 0; m &= m - 1) {
                const std::int32_t f = std::countr_zero(m);
                const std::int32_t top = byte_of_file(black_tops, f);
                if (top <= rank_of(white_king_sq) - 2 ||
                    top <= abs32(byte_of_file(black_counts, f) - file_of(white_king_sq) - 2))
                    score -= 30 * (9 - top) + 100;
            }
        }
    }

    // Gaps between the top pawns of neighbouring files.
    score += pawn_structure.gap_terms;

    // Rooks and queens on the enemy king's file; file 0 (no king) is empty.
    if (pieces >= KING_FILE_MIN) {
        if (!has_file(white_files, black_king_file)) {
            score += 21 * white_heavy[black_king_file];
            if (!has_file(black_files, black_king_file)) score += 42 * white_heavy[black_king_file];
        }
        if (!has_file(black_files, white_king_file)) {
            score -= 21 * black_heavy[white_king_file];
            if (!has_file(white_files, white_king_file)) score -= 42 * black_heavy[white_king_file];
        }
    }

    // Rooks or queens on the enemy queen's file, once; file 0 (no queen) is empty.
    const std::int32_t black_queen_file = square_file[black_queen_sq];
    const std::int32_t white_queen_file = square_file[white_queen_sq];
    if (!has_file(white_files, black_queen_file) && white_heavy[black_queen_file] >= 1) score += 12;
    if (!has_file(black_files, white_queen_file) && black_heavy[white_queen_file] >= 1) score -= 12;

    return score;
}
