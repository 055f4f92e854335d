// Sets of squares (bit s - 1 stands for square s), the files and ranks the
// generators and the evaluation test against, and the sets read off the board in
// one pass.
// The move generators visit only the moving side's pieces and the evaluation only
// the occupied squares, lowest square first, which is the board's square order.
// With SSE2 the board is read sixteen squares at a time; the loop below it is the
// same reading for machines without SSE2.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/board.h"

// Bit s - 1 for a square s of 1..64, none for any other value (an empty slot's 0).
constexpr std::uint64_t square_bit(std::int32_t sq) {
    return is_square(sq) ? std::uint64_t{1} << (sq - 1) : 0;
}

constexpr std::uint64_t FILE_A = 0x0101010101010101u;
constexpr std::uint64_t FILE_H = 0x8080808080808080u;
constexpr std::uint64_t RANK_2 = 0x000000000000FF00u;
constexpr std::uint64_t RANK_7 = 0x00FF000000000000u;

#if defined(__SSE2__)
// Squares 16k + 1 to 16k + 16 as one byte each: the codes (-6..6) are narrowed to
// bytes, which keeps their signs and zeros, so that one byte mask gives sixteen bits.
inline __m128i packed_codes(std::int32_t k) {
    const auto* const squares = reinterpret_cast<const __m128i*>(board + 1) + 4 * k;
    const __m128i low = _mm_packs_epi32(_mm_loadu_si128(squares), _mm_loadu_si128(squares + 1));
    const __m128i high = _mm_packs_epi32(_mm_loadu_si128(squares + 2), _mm_loadu_si128(squares + 3));
    return _mm_packs_epi16(low, high);
}
#endif

// The squares of each colour and of each colour's pawns, from one pass.
struct board_sets {
    std::uint64_t white, black, white_pawns, black_pawns;
};

[[gnu::always_inline]] inline board_sets read_board_sets() {
    board_sets sets{0, 0, 0, 0};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i white_pawn = _mm_set1_epi8(PAWN);
    const __m128i black_pawn = _mm_set1_epi8(-PAWN);
#pragma GCC unroll 4
    for (std::int32_t k = 0; k < 4; ++k) {
        const __m128i codes = packed_codes(k);
        const auto mask = [](__m128i bytes) { return static_cast<std::uint32_t>(_mm_movemask_epi8(bytes)); };
        sets.white |= std::uint64_t{mask(_mm_cmpgt_epi8(codes, zero))} << (16 * k);
        sets.black |= std::uint64_t{mask(codes)} << (16 * k);
        sets.white_pawns |= std::uint64_t{mask(_mm_cmpeq_epi8(codes, white_pawn))} << (16 * k);
        sets.black_pawns |= std::uint64_t{mask(_mm_cmpeq_epi8(codes, black_pawn))} << (16 * k);
    }
#else
    for (std::int32_t s = A1; s <= H8; ++s) {
        const std::uint64_t bit = square_bit(s);
        if (board[s] > 0) sets.white |= bit;
        if (board[s] < 0) sets.black |= bit;
        if (board[s] == PAWN) sets.white_pawns |= bit;
        if (board[s] == -PAWN) sets.black_pawns |= bit;
    }
#endif
    return sets;
}

// The same, for the side that moves: its squares and pawns, the opponent's squares
// and the empty squares.
struct side_sets {
    std::uint64_t own, own_pawns, enemy, empty;
};

template <bool WHITE_MOVES>
[[gnu::always_inline]] inline side_sets side_sets_of() {
    const board_sets b = read_board_sets();
    return {WHITE_MOVES ? b.white : b.black, WHITE_MOVES ? b.white_pawns : b.black_pawns,
            WHITE_MOVES ? b.black : b.white, ~(b.white | b.black)};
}
