// Shared by the two move generators: per-square target tables laid out in the exact
// order of generation, so that no edge arithmetic is done while generating, the
// routine that writes and scores one move record, and the board scan itself, which
// movegen runs for every move and capgen for captures only.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/board.h"
#include "board/castling.h"
#include "board/square_sets.h"
#include "search/search.h"

namespace gen {

// Records 1..254 of a list can hold moves; once a list holds that many, further
// moves are dropped so that nothing is ever written past the end of a list.
constexpr std::int32_t LIST_CAPACITY = MOVE_LIST_SIZE - 1;

constexpr bool on_board(std::int32_t rank, std::int32_t file) {
    return rank >= 1 && rank <= 8 && file >= 1 && file <= 8;
}

// ---- knight and king ---------------------------------------------------------

struct step_targets {
    std::uint8_t count;
    std::uint8_t to[8];
};
using step_table = std::array<step_targets, 65>;

constexpr step_table build_steps(const std::int32_t (&dr)[8], const std::int32_t (&df)[8]) {
    step_table t{};
    for (std::int32_t s = A1; s <= H8; ++s) {
        step_targets e{};
        for (std::int32_t d = 0; d < 8; ++d) {
            const std::int32_t r = rank_of(s) + dr[d];
            const std::int32_t f = file_of(s) + df[d];
            if (on_board(r, f)) e.to[e.count++] = static_cast<std::uint8_t>(square_at(r, f));
        }
        t[s] = e;
    }
    return t;
}

// Knight steps -17, -15, +17, +15, -10, +6, -6, +10.
inline constexpr std::int32_t KNIGHT_DR[8] = {-2, -2, 2, 2, -1, 1, -1, 1};
inline constexpr std::int32_t KNIGHT_DF[8] = {-1, 1, 1, -1, -2, -2, 2, 2};
// King steps +1, -1, +8, -8, +9, +7, -7, -9.
inline constexpr std::int32_t KING_DR[8] = {0, 0, 1, -1, 1, 1, -1, -1};
inline constexpr std::int32_t KING_DF[8] = {1, -1, 0, 0, 1, -1, 1, -1};

inline constexpr step_table knight_targets = build_steps(KNIGHT_DR, KNIGHT_DF);
inline constexpr step_table king_targets = build_steps(KING_DR, KING_DF);

// ---- sliders -----------------------------------------------------------------

// A slider's targets from one square, all its rays interleaved by distance (nearest
// first, and among equal distances in the piece's direction order). Each entry names
// its direction by one bit, so that a blocked direction can be skipped.
struct ray_entry {
    std::uint8_t to;
    std::uint8_t dir;
};
struct ray_targets {
    std::uint8_t count;
    std::uint8_t dirs; // the directions that have at least one square
    ray_entry e[27];
};
using ray_table = std::array<ray_targets, 65>;

template <std::size_t N>
constexpr ray_table build_rays(const std::int32_t (&dr)[N], const std::int32_t (&df)[N]) {
    ray_table t{};
    for (std::int32_t s = A1; s <= H8; ++s) {
        ray_targets e{};
        for (std::int32_t k = 1; k <= 7; ++k) {
            for (std::size_t d = 0; d < N; ++d) {
                const std::int32_t r = rank_of(s) + k * dr[d];
                const std::int32_t f = file_of(s) + k * df[d];
                if (!on_board(r, f)) continue;
                const auto bit = static_cast<std::uint8_t>(1u << d);
                e.e[e.count++] = {static_cast<std::uint8_t>(square_at(r, f)), bit};
                e.dirs = static_cast<std::uint8_t>(e.dirs | bit);
            }
        }
        t[s] = e;
    }
    return t;
}

// Bishop +9, +7, -9, -7; rook +1, -1, +8, -8; queen the bishop's four, then the rook's.
inline constexpr std::int32_t BISHOP_DR[4] = {1, 1, -1, -1};
inline constexpr std::int32_t BISHOP_DF[4] = {1, -1, -1, 1};
inline constexpr std::int32_t ROOK_DR[4] = {0, 0, 1, -1};
inline constexpr std::int32_t ROOK_DF[4] = {1, -1, 0, 0};
inline constexpr std::int32_t QUEEN_DR[8] = {1, 1, -1, -1, 0, 0, 1, -1};
inline constexpr std::int32_t QUEEN_DF[8] = {1, -1, -1, 1, 1, -1, 0, 0};

inline constexpr ray_table bishop_rays = build_rays(BISHOP_DR, BISHOP_DF);
inline constexpr ray_table rook_rays = build_rays(ROOK_DR, ROOK_DF);
inline constexpr ray_table queen_rays = build_rays(QUEEN_DR, QUEEN_DF);

// ---- quick tests -------------------------------------------------------------

// Per square, as a set of squares (bit s - 1 for square s): a piece's targets next to
// it (for a knight or king all its targets; for a slider the first square of each
// direction), and a slider's whole rays. A piece whose near squares all hold pieces
// of its own side has no move; a piece with no enemy piece among its targets or on
// its rays has no capture.
using square_set_table = std::array<std::uint64_t, 65>;

constexpr square_set_table step_set(const step_table& t) {
    square_set_table sets{};
    for (std::int32_t s = A1; s <= H8; ++s)
        for (std::int32_t i = 0; i < t[s].count; ++i) sets[s] |= square_bit(t[s].to[i]);
    return sets;
}

constexpr square_set_table ray_set(const ray_table& t, bool near_only) {
    square_set_table sets{};
    for (std::int32_t s = A1; s <= H8; ++s) {
        // Entries come nearest first, one per direction at each distance.
        const std::int32_t count =
            near_only ? std::popcount(static_cast<std::uint32_t>(t[s].dirs)) : t[s].count;
        for (std::int32_t i = 0; i < count; ++i) sets[s] |= square_bit(t[s].e[i].to);
    }
    return sets;
}

inline constexpr square_set_table knight_near = step_set(knight_targets);
inline constexpr square_set_table king_near = step_set(king_targets);
inline constexpr square_set_table bishop_near = ray_set(bishop_rays, true);
inline constexpr square_set_table rook_near = ray_set(rook_rays, true);
inline constexpr square_set_table queen_near = ray_set(queen_rays, true);
inline constexpr square_set_table bishop_span = ray_set(bishop_rays, false);
inline constexpr square_set_table rook_span = ray_set(rook_rays, false);
inline constexpr square_set_table queen_span = ray_set(queen_rays, false);

// ---- pawns -------------------------------------------------------------------

// The pawns of the moving side are handled as sets of squares (bit s - 1 for square
// s), found for all of them at once: the pawns whose single step is free, those
// whose double step (from the pawn's second rank, over a free square) is free too,
// and those with an enemy piece on their first and on their second capture target,
// in generation order: White +9 then +7, Black -9 then -7.
struct pawn_sets {
    std::uint64_t push, double_push, capture0, capture1;
};

template <bool WHITE_MOVES>
inline pawn_sets pawn_moves_of(const side_sets& sets) {
    const std::uint64_t p = sets.own_pawns;
    if constexpr (WHITE_MOVES) {
        const std::uint64_t push = p & (sets.empty >> 8);
        return {push, push & RANK_2 & (sets.empty >> 16), p & ~FILE_H & (sets.enemy >> 9),
                p & ~FILE_A & (sets.enemy >> 7)};
    } else {
        const std::uint64_t push = p & (sets.empty << 8);
        return {push, push & RANK_7 & (sets.empty << 16), p & ~FILE_A & (sets.enemy << 9),
                p & ~FILE_H & (sets.enemy << 7)};
    }
}

// Square offsets of a pawn's step and of its two capture targets, in that order.
template <bool WHITE_MOVES>
constexpr std::int32_t PAWN_STEP = WHITE_MOVES ? 8 : -8;
template <bool WHITE_MOVES>
constexpr std::int32_t PAWN_CAPTURE0 = WHITE_MOVES ? 9 : -9;
template <bool WHITE_MOVES>
constexpr std::int32_t PAWN_CAPTURE1 = WHITE_MOVES ? 7 : -7;

// ---- writing records -----------------------------------------------------------

// What one generation call needs while it writes records into its list.
struct list_writer {
    move_record* list;
    move_record* last_written; // list + records written so far
    move_record* full;         // list + LIST_CAPACITY: no record goes past it
    const std::int32_t (*hist)[65];
    const std::int32_t* hist_row; // history counters of the piece being generated
    const ply_slot* slots;
    std::uint64_t slot_squares; // bit s - 1 set when some slot starts on square s
};

// The number of records written.
inline std::int32_t written(const list_writer& w) { return static_cast<std::int32_t>(w.last_written - w.list); }

inline list_writer start_list(std::int32_t ply) {
    const ply_slot& slots = ply_slots[ply];
    return {move_list[ply], move_list[ply], move_list[ply] + LIST_CAPACITY, history[ply], history[ply][0],
            &slots,
            square_bit(slots.hash_move.from) | square_bit(slots.killer1.from) |
                square_bit(slots.killer2.from)};
}

// Called once per piece, before its moves are written.
inline void start_piece(list_writer& w, std::int32_t from) { w.hist_row = w.hist[from]; }

// The ordering score as written: history counter and size of the captured piece.
inline std::int32_t move_score(const list_writer& w, std::int32_t to, std::int32_t captured_size) {
    return w.hist_row[to] + captured_size;
}

// The slot bonuses, added to the records of one piece once they are written: only
// a piece on a square where some slot starts can have one, so the other pieces'
// records need no comparison. `first` is the record written before the piece's own.
inline void add_slot_bonuses(const list_writer& w, std::int32_t from, move_record* first) {
    const ply_slot& slots = *w.slots;
    for (move_record* m = first + 1; m <= w.last_written; ++m) {
        if (from == slots.hash_move.from && m->to == slots.hash_move.to) m->score += HASH_MOVE_BONUS;
        if (from == slots.killer1.from && m->to == slots.killer1.to) m->score += KILLER1_BONUS;
        if (from == slots.killer2.from && m->to == slots.killer2.to) m->score += KILLER2_BONUS;
    }
}

// Runs after each piece.
inline void end_piece(const list_writer& w, std::int32_t from, move_record* first) {
    if ((w.slot_squares >> (from - 1)) & 1) [[unlikely]]
        add_slot_bonuses(w, from, first);
}

// Writes one record; `promoted` is left as the slot held it.
[[gnu::always_inline]]
inline void put_move(list_writer& w, std::int32_t from, std::int32_t to, std::int32_t piece,
                     std::int32_t captured, std::int32_t captured_size, std::int32_t ep_file,
                     std::int32_t castle) {
    if (w.last_written == w.full) return;
    move_record& m = *++w.last_written;
    m.from = from;
    m.to = to;
    m.piece = piece;
    m.captured = captured;
    m.promotion = 0;
    m.castle = castle;
    m.ep_file = ep_file;
    m.reserved = 0;
    m.score = move_score(w, to, captured_size);
}

// The four records of a promotion, queen, rook, knight, bishop, sharing one score.
template <bool WHITE_MOVES>
[[gnu::always_inline]]
inline void put_promotions(list_writer& w, std::int32_t from, std::int32_t to,
                           std::int32_t captured, std::int32_t captured_size) {
    constexpr std::int32_t sign = WHITE_MOVES ? 1 : -1;
    constexpr std::int32_t promoted[4] = {sign * QUEEN, sign * ROOK, sign * KNIGHT, sign * BISHOP};
    const std::int32_t score = move_score(w, to, captured_size);
    for (const std::int32_t p : promoted) {
        if (w.last_written == w.full) return;
        move_record& m = *++w.last_written;
        m.from = from;
        m.to = to;
        m.piece = sign * PAWN;
        m.captured = captured;
        m.promotion = 1;
        m.castle = 0;
        m.ep_file = 0;
        m.reserved = 0;
        m.score = score;
        m.promoted = p;
    }
}

// Colour tests for a piece code seen by the side that moves.
template <bool WHITE_MOVES>
constexpr bool is_own(std::int32_t code) { return WHITE_MOVES ? code > 0 : code < 0; }
template <bool WHITE_MOVES>
constexpr bool is_enemy(std::int32_t code) { return WHITE_MOVES ? code < 0 : code > 0; }
// Size of an opponent's code (0 for an empty square).
template <bool WHITE_MOVES>
constexpr std::int32_t enemy_size(std::int32_t code) { return WHITE_MOVES ? -code : code; }

// Last rank of the moving side's pawns.
template <bool WHITE_MOVES>
constexpr bool is_promotion_square(std::int32_t sq) { return WHITE_MOVES ? sq >= A8 : sq <= H1; }

// ---- the scan -------------------------------------------------------------------

// The castlings movegen writes at the king's square, decided before the scan.
struct open_castlings {
    bool short_side, long_side;
};

// A pawn's capture: the captured code, and on the last rank the four promotions.
template <bool W>
[[gnu::always_inline]]
inline void pawn_capture(list_writer& w, std::int32_t from, std::int32_t to, std::int32_t piece) {
    const std::int32_t target = board[to];
    if (is_promotion_square<W>(to))
        put_promotions<W>(w, from, to, target, enemy_size<W>(target));
    else
        put_move(w, from, to, piece, target, enemy_size<W>(target), 0, 0);
}

// A pawn's moves from the sets; `bit` is the pawn's own bit in them. The double step
// (which needs the single step's square empty too) comes first.
template <bool W, bool CAPTURES_ONLY>
[[gnu::always_inline]]
inline void pawn_moves(list_writer& w, std::int32_t s, std::int32_t piece, std::uint64_t bit,
                       const pawn_sets& pawns) {
    if (!CAPTURES_ONLY && (pawns.push & bit)) {
        const std::int32_t to = s + PAWN_STEP<W>;
        if (pawns.double_push & bit) put_move(w, s, to + PAWN_STEP<W>, piece, EMPTY, 0, ((s - 1) & 7) + 1, 0);
        if (is_promotion_square<W>(to))
            put_promotions<W>(w, s, to, EMPTY, 0);
        else
            put_move(w, s, to, piece, EMPTY, 0, 0, 0);
    }
    if (pawns.capture0 & bit) pawn_capture<W>(w, s, s + PAWN_CAPTURE0<W>, piece);
    if (pawns.capture1 & bit) pawn_capture<W>(w, s, s + PAWN_CAPTURE1<W>, piece);
}

template <bool W, bool CAPTURES_ONLY>
[[gnu::always_inline]]
inline void step_moves(list_writer& w, std::int32_t s, std::int32_t piece, const step_targets& t) {
    for (std::int32_t i = 0; i < t.count; ++i) {
        const std::int32_t to = t.to[i];
        const std::int32_t target = board[to];
        if (CAPTURES_ONLY ? is_enemy<W>(target) : !is_own<W>(target))
            put_move(w, s, to, piece, target, enemy_size<W>(target), 0, 0);
    }
}

template <bool W, bool CAPTURES_ONLY>
[[gnu::always_inline]]
inline void slider_moves(list_writer& w, std::int32_t s, std::int32_t piece, const ray_targets& t) {
    std::uint32_t open = t.dirs;
    for (std::int32_t i = 0; i < t.count; ++i) {
        const ray_entry e = t.e[i];
        if ((open & e.dir) == 0) continue;
        const std::int32_t target = board[e.to];
        if (target == EMPTY) {
            if (!CAPTURES_ONLY) put_move(w, s, e.to, piece, EMPTY, 0, 0, 0);
            continue;
        }
        open &= ~static_cast<std::uint32_t>(e.dir);
        if (is_enemy<W>(target)) put_move(w, s, e.to, piece, target, enemy_size<W>(target), 0, 0);
        if (open == 0) break;
    }
}

// Whether a piece can be passed over. A knight or king has no move when its own side
// holds all its targets, and no capture when no enemy piece stands on one. A slider
// has neither when its own side holds every near square, and no capture when no
// enemy piece stands on its rays. A king hemmed in by its own side cannot castle
// either, as castling needs d1 or f1 (d8 or f8) free.
template <bool CAPTURES_ONLY>
inline bool idle_stepper(std::uint64_t targets, const side_sets& sets) {
    return CAPTURES_ONLY ? (targets & sets.enemy) == 0 : (targets & ~sets.own) == 0;
}

template <bool CAPTURES_ONLY>
inline bool idle_slider(std::uint64_t near, std::uint64_t span, const side_sets& sets) {
    return (near & ~sets.own) == 0 || (CAPTURES_ONLY && (span & sets.enemy) == 0);
}

// One pass over the moving side's pieces in square order, writing list `ply`.
template <bool W, bool CAPTURES_ONLY>
inline void scan(std::int32_t ply, const open_castlings& castle) {
    constexpr const castling_rule& short_castling = castlings[W ? WHITE_SHORT : BLACK_SHORT];
    constexpr const castling_rule& long_castling = castlings[W ? WHITE_LONG : BLACK_LONG];
    list_writer w = start_list(ply);
    const side_sets sets = side_sets_of<W>();
    const pawn_sets pawns = pawn_moves_of<W>(sets);
    for (std::uint64_t own = sets.own; own != 0; own &= own - 1) {
        const std::int32_t s = std::countr_zero(own) + 1;
        const std::int32_t piece = board[s];
        move_record* const first = w.last_written;
        switch (W ? piece : -piece) {
        case PAWN:
            start_piece(w, s);
            pawn_moves<W, CAPTURES_ONLY>(w, s, piece, own & (0 - own), pawns);
            break;
        case KNIGHT:
            if (idle_stepper<CAPTURES_ONLY>(knight_near[s], sets)) break;
            start_piece(w, s);
            step_moves<W, CAPTURES_ONLY>(w, s, piece, knight_targets[s]);
            break;
        case BISHOP:
            if (idle_slider<CAPTURES_ONLY>(bishop_near[s], bishop_span[s], sets)) break;
            start_piece(w, s);
            slider_moves<W, CAPTURES_ONLY>(w, s, piece, bishop_rays[s]);
            break;
        case ROOK:
            if (idle_slider<CAPTURES_ONLY>(rook_near[s], rook_span[s], sets)) break;
            start_piece(w, s);
            slider_moves<W, CAPTURES_ONLY>(w, s, piece, rook_rays[s]);
            break;
        case QUEEN:
            if (idle_slider<CAPTURES_ONLY>(queen_near[s], queen_span[s], sets)) break;
            start_piece(w, s);
            slider_moves<W, CAPTURES_ONLY>(w, s, piece, queen_rays[s]);
            break;
        case KING:
            if (idle_stepper<CAPTURES_ONLY>(king_near[s], sets)) break;
            start_piece(w, s);
            if (!CAPTURES_ONLY && s == short_castling.king_from) [[unlikely]] {
                if (castle.short_side) put_move(w, s, short_castling.king_to, piece, EMPTY, 0, 0, 1);
                if (castle.long_side) put_move(w, s, long_castling.king_to, piece, EMPTY, 0, 0, 1);
            }
            step_moves<W, CAPTURES_ONLY>(w, s, piece, king_targets[s]);
            break;
        default: break;
        }
        end_piece(w, s, first);
    }
    move_count[ply] = written(w);
}

} // namespace gen
