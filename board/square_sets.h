// Sets of squares read off the board in one pass: bit s - 1 stands for square s.
// The move generators visit only the moving side's pieces and the evaluation only
// the occupied squares, lowest square first, which is the board's square order.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/board.h"

enum class square_kind { occupied, white, black };

template <square_kind KIND>
constexpr bool is_kind(std::int32_t code) {
    if constexpr (KIND == square_kind::occupied) return code != EMPTY;
    if constexpr (KIND == square_kind::white) return code > 0;
    return code < 0;
}

// The squares whose code is of the kind. With SSE2, sixteen squares at a time: the
// codes (-6..6) are narrowed to bytes, which keeps their signs and zeros, and one
// byte mask gives the sixteen bits.
template <square_kind KIND>
inline std::uint64_t square_set() {
#if defined(__SSE2__)
    std::uint64_t set = 0;
    const __m128i zero = _mm_setzero_si128();
    const auto* const squares = reinterpret_cast<const __m128i*>(board + 1);
#pragma GCC unroll 4
    for (std::int32_t k = 0; k < 4; ++k) {
        const __m128i low = _mm_packs_epi32(_mm_loadu_si128(squares + 4 * k), _mm_loadu_si128(squares + 4 * k + 1));
        const __m128i high = _mm_packs_epi32(_mm_loadu_si128(squares + 4 * k + 2), _mm_loadu_si128(squares + 4 * k + 3));
        const __m128i codes = _mm_packs_epi16(low, high);
        std::uint32_t bits;
        if constexpr (KIND == square_kind::occupied)
            bits = ~static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, zero))) & 0xFFFFu;
        else if constexpr (KIND == square_kind::white)
            bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(codes, zero)));
        else
            bits = static_cast<std::uint32_t>(_mm_movemask_epi8(codes));
        set |= std::uint64_t{bits} << (16 * k);
    }
    return set;
#else
    std::uint64_t set = 0;
    for (std::int32_t s = 1; s <= 64; ++s)
        if (is_kind<KIND>(board[s])) set |= std::uint64_t{1} << (s - 1);
    return set;
#endif
}

// The occupied squares and the pawns of each colour, from one pass.
struct board_sets {
    std::uint64_t occupied, white_pawns, black_pawns;
};

inline board_sets occupied_and_pawns() {
    board_sets sets{0, 0, 0};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i white_pawn = _mm_set1_epi8(PAWN);
    const __m128i black_pawn = _mm_set1_epi8(-PAWN);
    const auto* const squares = reinterpret_cast<const __m128i*>(board + 1);
#pragma GCC unroll 4
    for (std::int32_t k = 0; k < 4; ++k) {
        const __m128i low = _mm_packs_epi32(_mm_loadu_si128(squares + 4 * k), _mm_loadu_si128(squares + 4 * k + 1));
        const __m128i high = _mm_packs_epi32(_mm_loadu_si128(squares + 4 * k + 2), _mm_loadu_si128(squares + 4 * k + 3));
        const __m128i codes = _mm_packs_epi16(low, high);
        const auto empty = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, zero)));
        const auto white = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, white_pawn)));
        const auto black = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, black_pawn)));
        sets.occupied |= std::uint64_t{~empty & 0xFFFFu} << (16 * k);
        sets.white_pawns |= std::uint64_t{white} << (16 * k);
        sets.black_pawns |= std::uint64_t{black} << (16 * k);
    }
#else
    for (std::int32_t s = 1; s <= 64; ++s) {
        const std::uint64_t bit = std::uint64_t{1} << (s - 1);
        if (board[s] != EMPTY) sets.occupied |= bit;
        if (board[s] == PAWN) sets.white_pawns |= bit;
        if (board[s] == -PAWN) sets.black_pawns |= bit;
    }
#endif
    return sets;
}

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
    const auto* const squares = reinterpret_cast<const __m128i*>(board + 1);
#pragma GCC unroll 4
    for (std::int32_t k = 0; k < 4; ++k) {
        const __m128i low = _mm_packs_epi32(_mm_loadu_si128(squares + 4 * k), _mm_loadu_si128(squares + 4 * k + 1));
        const __m128i high = _mm_packs_epi32(_mm_loadu_si128(squares + 4 * k + 2), _mm_loadu_si128(squares + 4 * k + 3));
        const __m128i codes = _mm_packs_epi16(low, high);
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
    for (std::int32_t s = 1; s <= 64; ++s) {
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
