// The squares by name: a1 = 1, b1 = 2, ..., h1 = 8, a2 = 9, ..., h8 = 64, rank by rank
// from White's side and files a to h within a rank. 0 names no square.
#pragma once

#include <cstdint>

constexpr std::int32_t NO_SQUARE = 0;
constexpr std::int32_t A1 = 1, B1 = 2, C1 = 3, D1 = 4, E1 = 5, F1 = 6, G1 = 7, H1 = 8;
constexpr std::int32_t A2 = 9, B2 = 10, C2 = 11, D2 = 12, E2 = 13, F2 = 14, G2 = 15, H2 = 16;
constexpr std::int32_t A3 = 17, B3 = 18, C3 = 19, D3 = 20, E3 = 21, F3 = 22, G3 = 23, H3 = 24;
constexpr std::int32_t A4 = 25, B4 = 26, C4 = 27, D4 = 28, E4 = 29, F4 = 30, G4 = 31, H4 = 32;
constexpr std::int32_t A5 = 33, B5 = 34, C5 = 35, D5 = 36, E5 = 37, F5 = 38, G5 = 39, H5 = 40;
constexpr std::int32_t A6 = 41, B6 = 42, C6 = 43, D6 = 44, E6 = 45, F6 = 46, G6 = 47, H6 = 48;
constexpr std::int32_t A7 = 49, B7 = 50, C7 = 51, D7 = 52, E7 = 53, F7 = 54, G7 = 55, H7 = 56;
constexpr std::int32_t A8 = 57, B8 = 58, C8 = 59, D8 = 60, E8 = 61, F8 = 62, G8 = 63, H8 = 64;

constexpr bool is_square(std::int32_t sq) { return sq >= A1 && sq <= H8; }

constexpr std::int32_t square_at(std::int32_t rank, std::int32_t file) { return 8 * (rank - 1) + file; }

// File 1..8 of a square; defined for every integer (remainder 0 reads as 8).
constexpr std::int32_t file_of(std::int32_t sq) {
    const std::int32_t f = sq % 8;
    return f == 0 ? 8 : f;
}

// Rank 1..8 of a square; everything up to 8 is rank 1, everything from 57 rank 8.
constexpr std::int32_t rank_of(std::int32_t sq) {
    if (sq >= A8) return 8;
    if (sq < A2) return 1;
    return (sq - 1) / 8 + 1;
}
