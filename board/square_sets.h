// Sets of squares read off the board in one pass: bit s - 1 stands for square s.
// The move generators visit only the moving side's pieces and the evaluation only
// the occupied squares, lowest square first, which is the board's square order.
// With SSE2 the board is read sixteen squares at a time.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/board.h"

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

// The squares of the side that moves, its pawns, the opponent's squares and the
// empty squares, from one pass.
struct side_sets {
    std::uint64_t own, own_pawns, enemy, empty;
};

template <bool WHITE_MOVES>
inline side_sets side_sets_of() {
    side_sets sets{0, 0, 0, 0};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i own_pawn = _mm_set1_epi8(WHITE_MOVES ? PAWN : -PAWN);
#pragma GCC unroll 4
    for (std::int32_t k = 0; k < 4; ++k) {
        const __m128i codes = packed_codes(k);
        const auto white = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(codes, zero)));
        const auto black = static_cast<std::uint32_t>(_mm_movemask_epi8(codes));
        const auto empty = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, zero)));
        const auto pawns = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, own_pawn)));
        sets.own |= std::uint64_t{WHITE_MOVES ? white : black} << (16 * k);
        sets.enemy |= std::uint64_t{WHITE_MOVES ? black : white} << (16 * k);
        sets.empty |= std::uint64_t{empty} << (16 * k);
        sets.own_pawns |= std::uint64_t{pawns} << (16 * k);
    }
#else
    for (std::int32_t s = A1; s <= H8; ++s) {
        const std::uint64_t bit = std::uint64_t{1} << (s - 1);
        const std::int32_t code = WHITE_MOVES ? board[s] : -board[s];
        if (code > 0) sets.own |= bit;
        if (code < 0) sets.enemy |= bit;
        if (code == 0) sets.empty |= bit;
        if (code == PAWN) sets.own_pawns |= bit;
    }
#endif
    return sets;
}
