// Constant evaluation tables: material by piece code + 6 and the square tables by
// square. Every value is in centipawns from White's point of view. Each square table
// lists its 64 entries in square order behind an unused element 0: one row per rank,
// rank 1 first, files a to h from left to right.
#include "eval/eval.h"

// Indexed by piece code + 6: black king, queen, rook, bishop, knight, pawn, empty
// square, then the white pawn, knight, bishop, rook, queen and king.
const std::int32_t piece_value[13] = {
    -20000, -980, -480, -360, -350, -100, 0, 100, 350, 360, 480, 980, 20000,
};

// Both kings read this one table; it rewards a central king in the ending.
const std::int32_t pst_king[65] = {
    0,
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
      1,   1,   2,   3,   3,   2,   1,   1,  // rank 2
      1,   2,   3,   4,   4,   3,   2,   1,  // rank 3
      2,   3,   4,   8,   8,   4,   3,   2,  // rank 4
      2,   3,   4,   8,   8,   4,   3,   2,  // rank 5
      1,   2,   3,   4,   4,   3,   2,   1,  // rank 6
      1,   1,   2,   3,   3,   2,   1,   1,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

const std::int32_t pst_white_pawn[65] = {
    0,
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
      4,   1,  -1,  -4,  -4,   0,   0,   4,  // rank 2
      1,   2,   1,   2,   2,   0,   3,   1,  // rank 3
      0,   0,   3,  11,  11,   3,   0,   0,  // rank 4
      0,   0,   3,   7,   7,   3,   0,   0,  // rank 5
      2,   4,   2,   3,   3,   2,   4,   2,  // rank 6
     28,  28,  28,  28,  28,  28,  28,  28,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

const std::int32_t pst_black_pawn[65] = {
    0,
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
    -28, -28, -28, -28, -28, -28, -28, -28,  // rank 2
     -2,  -4,  -2,  -3,  -3,  -2,  -4,  -2,  // rank 3
      0,   0,  -3,  -7,  -7,  -3,   0,   0,  // rank 4
      0,   0,  -3, -11, -11,  -3,   0,   0,  // rank 5
     -1,  -2,  -1,   0,   0,   0,  -3,  -6,  // rank 6
     -4,  -1,   1,   4,   4,   0,   0,  -4,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

const std::int32_t pst_white_knight[65] = {
    0,
    -10, -10, -10, -10, -10, -10, -10, -10,  // rank 1
      0,   4,   0,   5,   4,   0,   4,   0,  // rank 2
      0,   2,   6,   4,   4,   6,   2,   0,  // rank 3
      0,   0,   6,   7,   7,   6,   0,   0,  // rank 4
      0,   6,   4,   8,   6,   4,   6,   0,  // rank 5
      0,   6,   9,   6,   6,   9,   7,   0,  // rank 6
      0,   6,   6,   8,   8,   6,   6,   0,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

const std::int32_t pst_black_knight[65] = {
    0,
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
      0,  -6,  -6,  -8,  -8,  -6,  -6,   0,  // rank 2
      0,  -6,  -9,  -6,  -6,  -9,  -6,   0,  // rank 3
      0,  -6,  -4,  -8,  -6,  -4,  -6,   0,  // rank 4
      0,   0,  -6,  -7,  -7,  -6,   0,   0,  // rank 5
      0,  -2,  -6,  -4,  -4,  -6,  -2,   0,  // rank 6
      0,  -4,   0,  -5,  -4,   0,  -4,   0,  // rank 7
      0,   4,   0,   0,   0,   0,   4,   0,  // rank 8
};

const std::int32_t pst_white_bishop[65] = {
    0,
      2,   1, -10,   0,   0, -10,   0,   1,  // rank 1
      1,   2,   1,   2,   2,   0,   3,   0,  // rank 2
      0,   1,   0,   3,   3,   0,   1,   0,  // rank 3
      2,   0,   4,   2,   2,   4,   0,   2,  // rank 4
      0,   4,   3,   3,   3,   3,   4,   0,  // rank 5
      1,   2,   3,   3,   3,   3,   2,   1,  // rank 6
      1,   2,   3,   3,   3,   3,   2,   1,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

const std::int32_t pst_black_bishop[65] = {
    0,
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
     -1,  -2,  -3,  -3,  -3,  -3,  -2,  -1,  // rank 2
     -1,  -2,  -3,  -3,  -3,  -3,  -2,  -1,  // rank 3
      0,  -4,  -3,  -3,  -3,  -3,  -4,   0,  // rank 4
     -2,   0,  -4,  -2,  -2,  -4,   0,  -2,  // rank 5
      0,  -1,   0,  -3,  -3,   0,  -1,   0,  // rank 6
     -1,  -3,   0,  -3,  -3,  -2,  -4,   0,  // rank 7
     -2,  -2,   4,   0,   0,   4,   0,  -1,  // rank 8
};

const std::int32_t pst_white_rook[65] = {
    0,
      2,   2,   4,   6,   6,   4,   2,   2,  // rank 1
      2,   0,   6,   4,   4,   4,   0,   2,  // rank 2
      0,   0,   1,   1,   1,   1,   0,   0,  // rank 3
      0,   0,   1,   1,   1,   1,   0,   0,  // rank 4
      0,   0,   1,   1,   1,   1,   0,   0,  // rank 5
      4,   4,   4,   4,   4,   4,   4,   4,  // rank 6
     18,  18,  18,  18,  18,  18,  18,  18,  // rank 7
     18,  18,  18,  18,  18,  18,  18,  18,  // rank 8
};

const std::int32_t pst_black_rook[65] = {
    0,
    -18, -18, -18, -18, -18, -18, -18, -18,  // rank 1
    -18, -18, -18, -18, -18, -18, -18, -18,  // rank 2
     -4,  -4,  -4,  -4,  -4,  -4,  -4,  -4,  // rank 3
      0,   0,  -1,  -1,  -1,  -1,   0,   0,  // rank 4
      0,   0,  -1,  -1,  -1,  -1,   0,   0,  // rank 5
      0,   0,  -1,  -1,  -1,  -1,   0,   0,  // rank 6
     -2,   0,  -6,  -4,  -4,  -4,   0,  -2,  // rank 7
     -2,  -2,  -4,  -6,  -6,  -4,  -2,  -2,  // rank 8
};

const std::int32_t pst_white_queen[65] = {
    0,
      1,   0,   0,   2,   1,   0,   0,   0,  // rank 1
      0,   0,   3,   4,   3,   1,   0,   0,  // rank 2
      0,   4,   1,   3,   1,   0,   0,   0,  // rank 3
      4,   1,   0,   5,   3,   1,   0,   0,  // rank 4
      0,   0,   0,   4,   4,   0,   4,   0,  // rank 5
      4,   4,   5,   6,   6,   7,   5,   4,  // rank 6
      8,   9,  10,  14,  14,  18,  10,   8,  // rank 7
     18,  18,  18,  18,  18,  18,  18,  18,  // rank 8
};

const std::int32_t pst_black_queen[65] = {
    0,
    -18, -18, -18, -18, -18, -18, -18, -18,  // rank 1
     -8, -10, -18, -14, -14, -10,  -9,  -8,  // rank 2
     -4,  -5,  -7,  -6,  -6,  -5,  -4,  -4,  // rank 3
      0,  -4,   0,  -4,  -4,   0,   0,   0,  // rank 4
      0,  -1,  -1,  -3,  -3,   0,  -1,  -2,  // rank 5
      0,   0,  -1,  -1,  -3,  -1,  -4,   0,  // rank 6
      0,   0,  -1,  -3,  -4,  -3,   0,   0,  // rank 7
      0,   0,   0,   1,   2,   0,   0,   1,  // rank 8
};
