/*
 * Checks that the board code builds and links, through one simple value.
 */
#include <gtest/gtest.h>
#include "board/board.h"
// Square 1 is a1 under the 8*(rank-1)+file numbering, so file 1.
TEST(Smoke, FileOf) { EXPECT_EQ(file_of(1), 1); }
