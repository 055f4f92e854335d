// Static evaluation: the score of `board` in centipawns from White's point of view.
//
// One pass over the board reads the occupied squares and each colour's pawns as sets
// of squares; then every occupied square adds its material and square table score,
// the pieces other than pawns add the placement terms of bishops, knights and rooks,
// and the scan gathers what the later terms need: the pawns of each colour as a
// file-major bit set, the rooks and queens per file, the bishop counts and the king
// and queen squares. The file terms then work on sets of files (bit f for file f),
// visiting only the files that a term applies to. Which terms apply depends on the
// number of occupied squares (the game phase).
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

// Squares named in the terms below.
constexpr std::int32_t B1 = 2, C1 = 3, D1 = 4, E1 = 5, F1 = 6, G1 = 7, H1 = 8;
constexpr std::int32_t F2 = 14, G2 = 15, H2 = 16, B3 = 18, G3 = 23;
constexpr std::int32_t B6 = 42, G6 = 47, F7 = 54, G7 = 55, H7 = 56;
constexpr std::int32_t B8 = 58, C8 = 59, D8 = 60, E8 = 61, F8 = 62, G8 = 63, H8 = 64;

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
        for (std::int32_t s = 1; s <= 64; ++s)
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
    for (std::int32_t s = 1; s <= 64; ++s) t[s] = file_of(s);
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

// What the pawn terms read of both colours' pawns, file by file (byte f - 1 for
// file f): the number of pawns, the highest rank holding one (0 for none), and the
// rank-gap terms as they count for White.
struct pawn_files {
    std::uint64_t white_counts, black_counts, white_tops, black_tops;
    std::int32_t gap_terms;
};

#if defined(__SSE2__) && defined(__x86_64__)
// The same steps as files_major, byte_counts, byte_tops and rank_gap_sum, done for
// both colours at once: White in the low 64 bits of a vector, Black in the high.
// Shifting 16-bit lanes gives the same bytes as shifting the whole 64 bits, since
// every mask clears the bits that come in from a neighbour byte.
inline __m128i both(std::uint64_t bits) { return _mm_set1_epi64x(static_cast<long long>(bits)); }

inline __m128i files_major_both(__m128i x) {
    __m128i t = _mm_and_si128(both(0x0F0F0F0F00000000), _mm_xor_si128(x, _mm_slli_epi64(x, 28)));
    x = _mm_xor_si128(x, _mm_xor_si128(t, _mm_srli_epi64(t, 28)));
    t = _mm_and_si128(both(0x3333000033330000), _mm_xor_si128(x, _mm_slli_epi64(x, 14)));
    x = _mm_xor_si128(x, _mm_xor_si128(t, _mm_srli_epi64(t, 14)));
    t = _mm_and_si128(both(0x5500550055005500), _mm_xor_si128(x, _mm_slli_epi64(x, 7)));
    return _mm_xor_si128(x, _mm_xor_si128(t, _mm_srli_epi64(t, 7)));
}

inline __m128i byte_counts_both(__m128i x) {
    x = _mm_sub_epi8(x, _mm_and_si128(_mm_srli_epi16(x, 1), both(0x5555555555555555)));
    x = _mm_add_epi8(_mm_and_si128(x, both(0x3333333333333333)),
                     _mm_and_si128(_mm_srli_epi16(x, 2), both(0x3333333333333333)));
    return _mm_and_si128(_mm_add_epi8(x, _mm_srli_epi16(x, 4)), both(0x0F0F0F0F0F0F0F0F));
}

inline __m128i byte_tops_both(__m128i x) {
    x = _mm_or_si128(x, _mm_and_si128(_mm_srli_epi16(x, 1), both(0x7F7F7F7F7F7F7F7F)));
    x = _mm_or_si128(x, _mm_and_si128(_mm_srli_epi16(x, 2), both(0x3F3F3F3F3F3F3F3F)));
    x = _mm_or_si128(x, _mm_and_si128(_mm_srli_epi16(x, 4), both(0x0F0F0F0F0F0F0F0F)));
    return byte_counts_both(x);
}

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

inline pawn_files pawn_files_of(std::uint64_t white_pawns, std::uint64_t black_pawns) {
    const __m128i ranks = files_major_both(
        _mm_set_epi64x(static_cast<long long>(black_pawns), static_cast<long long>(white_pawns)));
    const __m128i counts = byte_counts_both(ranks);
    const __m128i tops = byte_tops_both(ranks);
    const __m128i gaps = rank_gaps_both(tops);
    return {low_half(counts), high_half(counts), low_half(tops), high_half(tops),
            3 * (static_cast<std::int32_t>(high_half(gaps)) - static_cast<std::int32_t>(low_half(gaps)))};
}
#else
inline pawn_files pawn_files_of(std::uint64_t white_pawns, std::uint64_t black_pawns) {
    const std::uint64_t white_ranks = files_major(white_pawns);
    const std::uint64_t black_ranks = files_major(black_pawns);
    const std::uint64_t white_tops = byte_tops(white_ranks);
    const std::uint64_t black_tops = byte_tops(black_ranks);
    return {byte_counts(white_ranks), byte_counts(black_ranks), white_tops, black_tops,
            rank_gap_sum(black_tops) - rank_gap_sum(white_tops)};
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

    // The scan reads the occupied squares and the pawns of each colour off the
    // board as sets of squares. Pawns add their material and square scores and are
    // gathered by file; the other pieces are then visited from a1 to h8, so the last
    // king or queen met of a colour is the highest-numbered one.
    const board_sets sets = occupied_and_pawns();
    const std::uint64_t white_pawn_set = sets.white_pawns;
    const std::uint64_t black_pawn_set = sets.black_pawns;
    const std::uint64_t occupied = sets.occupied;
    pieces = byte_sum(byte_counts(occupied)); // at most 64, so the byte sum cannot overflow
    for (std::uint64_t m = white_pawn_set; m != 0; m &= m - 1)
        score += square_score[PAWN + 6][std::countr_zero(m)];
    for (std::uint64_t m = black_pawn_set; m != 0; m &= m - 1)
        score += square_score[-PAWN + 6][std::countr_zero(m)];
    const pawn_files pawn_structure = pawn_files_of(white_pawn_set, black_pawn_set);
    for (std::uint64_t m = occupied & ~(white_pawn_set | black_pawn_set); m != 0; m &= m - 1) {
        const std::int32_t index = std::countr_zero(m); // square - 1
        const std::int32_t s = index + 1;
        const std::int32_t code = board[s];
        // Each case adds the material and square score from its own row.
        switch (code) {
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
    const std::int32_t white_pawn_total = byte_sum(white_counts);
    const std::int32_t black_pawn_total = byte_sum(black_counts);
    const std::int32_t pawns = white_pawn_total + black_pawn_total;
    piece_count = pieces;
    pawn_count = pawns;
    if (pieces == BARE_KINGS) return 0;

    const std::uint32_t white_files = file_set(byte_nonzero(white_counts));
    const std::uint32_t black_files = file_set(byte_nonzero(black_counts));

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

    // "beside": the files that have such a pawn on a neighbour file.
    const std::uint32_t white_beside = (white_files << 1) | (white_files >> 1);
    const std::uint32_t black_beside = (black_files << 1) | (black_files >> 1);
    const std::uint32_t white_isolated = white_files & ~white_beside;
    const std::uint32_t black_isolated = black_files & ~black_beside;

    for (std::uint32_t m = white_isolated; m != 0; m &= m - 1)
        score -= 9 * byte_of_file(white_counts, std::countr_zero(m));
    for (std::uint32_t m = black_isolated; m != 0; m &= m - 1)
        score += 9 * byte_of_file(black_counts, std::countr_zero(m));

    // Doubled pawns, and more when no enemy pawn shares the file. Counts are at most
    // 8, so adding 126 sets the high bit of a byte exactly when it is 2 or more.
    const std::uint32_t white_doubled = file_set(((white_counts + 126 * BYTE_ONES) & BYTE_HIGHS) >> 7);
    const std::uint32_t black_doubled = file_set(((black_counts + 126 * BYTE_ONES) & BYTE_HIGHS) >> 7);
    for (std::uint32_t m = white_doubled; m != 0; m &= m - 1) {
        const std::int32_t f = std::countr_zero(m);
        score -= doubled_penalty[byte_of_file(white_counts, f)];
        if (!has_file(black_files, f)) score -= 13;
    }
    for (std::uint32_t m = black_doubled; m != 0; m &= m - 1) {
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

    // Passed pawns: no enemy pawn on the file or beside it.
    const std::uint64_t white_tops = pawn_structure.white_tops;
    const std::uint64_t black_tops = pawn_structure.black_tops;
    const bool pawn_ending = pawns + 2 == pieces;
    if (pieces <= PASSER_MAX || pawn_ending) {
        const bool late_ending = pieces <= LATE_ENDING_MAX;
        const bool passers_count = pieces <= PASSER_MAX;
        for (std::uint32_t m = white_files & ~(black_files | black_beside); m != 0; m &= m - 1) {
            const std::int32_t f = std::countr_zero(m);
            const std::int32_t t = byte_of_file(white_tops, f);
            // Race in a pawn ending: the defending king is too far behind, or the
            // pawn is close enough to its promotion square for the king's file.
            if (pawn_ending && black_king_sq != 0 &&
                (t >= rank_of(black_king_sq) + 2 ||
                 9 - t <= abs32(byte_of_file(white_counts, f) - file_of(black_king_sq) + 2)))
                score += 30 * t + 100;
            if (passers_count) {
                score += 35 + passer_step[f] * t;
                if (late_ending) score += passer_late_step[f] * t;
            }
        }
        for (std::uint32_t m = black_files & ~(white_files | white_beside); m != 0; m &= m - 1) {
            const std::int32_t f = std::countr_zero(m);
            const std::int32_t top = byte_of_file(black_tops, f);
            const std::int32_t t = 9 - top;
            if (pawn_ending && white_king_sq != 0 &&
                (top <= rank_of(white_king_sq) - 2 ||
                 top <= abs32(byte_of_file(black_counts, f) - file_of(white_king_sq) - 2)))
                score -= 30 * t + 100;
            if (passers_count) {
                score -= 35 + passer_step[f] * t;
                if (late_ending) score -= passer_late_step[f] * t;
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
