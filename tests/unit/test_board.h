// Test helpers: put a position on the board from the piece-placement field of a FEN
// string (rank 8 first), and read the board back in the same form.
#pragma once

#include <cctype>
#include <string>

#include "board/board.h"

// The start position's placement.
inline constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Clears squares 1..64 and places the pieces; leaves every flag and count alone.
inline void set_placement(const std::string& fen) {
    for (std::int32_t s = 1; s <= 64; ++s) board[s] = EMPTY;
    std::int32_t rank = 8, file = 1;
    for (char c : fen) {
        if (c == '/') {
            --rank;
            file = 1;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            file += c - '0';
        } else {
            board[8 * (rank - 1) + file] = piece_code_of_letter(c);
            ++file;
        }
    }
}

inline std::string placement() {
    std::string out;
    for (std::int32_t rank = 8; rank >= 1; --rank) {
        std::int32_t empty = 0;
        for (std::int32_t file = 1; file <= 8; ++file) {
            const std::int32_t code = board[8 * (rank - 1) + file];
            if (code == EMPTY) {
                ++empty;
                continue;
            }
            if (empty) out += static_cast<char>('0' + empty);
            empty = 0;
            out += piece_letter[code + 6];
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (rank > 1) out += '/';
    }
    return out;
}

// Square number from a name such as "e4".
constexpr std::int32_t sq(const char* name) {
    return 8 * (name[1] - '1') + (name[0] - 'a') + 1;
}
