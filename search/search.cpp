// The alpha-beta search: fail-hard negamax with a transposition table, null move,
// principal-variation windows above the horizon and a captures-only stage below it.
#include <algorithm>

#include "board/make_unmake.h"
#include "eval/eval.h"
#include "search/search.h"
#include "search/search_internal.h"

std::int32_t null_move_flag;
std::int32_t deepest_ply;
std::int32_t nodes;
std::int32_t qnodes;
std::int32_t null_move_cuts;
std::int32_t first_beta_cuts;
std::int32_t beta_cuts;

namespace {

// The child record of every node, held here rather than in the call frames: the node
// at ply index p hands child_pv[p] to each of its children (the null-move search
// included). Every descendant runs at a lower ply index, so no search below a node
// touches that node's record, and the deepest chain of calls stays small on the stack.
pv_record child_pv[PLY_COUNT];

std::int32_t for_side(std::int32_t white_score, std::int32_t side) {
    return side == BLACK ? -white_score : white_score;
}

void credit_history(std::int32_t ply, const move_record& move) {
    std::int32_t& counter = history[ply][move.from][move.to];
    if (counter < HISTORY_LIMIT) ++counter;
}

} // namespace

std::int32_t search(std::int32_t ply, std::int32_t alpha, std::int32_t beta, std::int32_t side,
                    pv_record& pv) {
    count_up(nodes);
    if (ply < HORIZON_PLY) count_up(qnodes);

    const std::uint64_t index = hash_key % hash_modulus;

    ply_slot& slots = ply_slots[ply];
    slots.hash_move.from = pv_by_ply[ply].from;
    slots.hash_move.to = pv_by_ply[ply].to;

    // The first node below a null move skips the table: its position is the parent's.
    if (null_move_flag != 1) {
        std::int32_t stored = 0;
        if (hash_probe(index, ply, alpha, beta, pv, stored)) return stored;
    }

    if (ply == HORIZON_PLY) pv.count = 0;

    if (ply == 0) {
        count_up(evals);
        const std::int32_t score = for_side(eval(ply), side);
        hash_store(index, 0, score, 0, HASH_EXACT);
        return score;
    }

    // Stand pat: below the horizon the side may decline every capture.
    if (ply <= HORIZON_PLY) {
        const std::int32_t stand_pat = for_side(eval(ply), side);
        if (stand_pat >= beta) {
            hash_store(index, ply, stand_pat, 0, HASH_BETA);
            return beta;
        }
        if (stand_pat > alpha) alpha = stand_pat;
    }

    const std::int32_t opponent = other_side(side);
    pv_record& child = child_pv[ply];

    // Null move: let the opponent move twice; if that still fails high, so will this
    // node. Nothing is made on the board, so the keys stay those of this position.
    if (ply > HORIZON_PLY && null_move_flag == 0 && piece_count >= NULL_MOVE_MIN_PIECES) {
        null_move_flag = 1;
        const std::int32_t score =
            -search(ply - NULL_MOVE_REDUCTION, -beta, -beta + 1, opponent, child);
        if (score >= beta) {
            hash_store(index, ply, score, 0, HASH_BETA);
            null_move_flag = 0;
            count_up(null_move_cuts);
            return beta;
        }
    }
    if (null_move_flag == 1) null_move_flag = 0;

    if (ply <= HORIZON_PLY)
        capgen(ply, side);
    else
        movegen(ply, side);
    const std::int32_t count = move_count[ply];
    sort_moves(ply, 0, count);

    if (count == 0) return alpha;

    // Stalemate: a side not in check whose every move leaves its king capturable.
    if (ply > HORIZON_PLY && count <= STALEMATE_TEST_MAX_MOVES && in_check(side) == 0 &&
        !has_safe_move(ply, side)) {
        pv.count = 0;
        return 0;
    }

    std::int32_t store_flag = HASH_ALPHA;
    std::int32_t best_index = 0;
    bool pvs = false;

    // Highest ordering score first: the sort left it last.
    for (std::int32_t i = count; i >= 1; --i) {
        const move_record& move = move_list[ply][i];

        if (move.captured == KING || move.captured == -KING) {
            pv.moves[0] = move;
            pv.count = 1;
            return MATE_SCORE + ply;
        }

        // Made and taken back inline, the record's fields and key terms read once.
        const make_unmake::move_fields fields = make_unmake::read_move(move);
        const make_unmake::key_delta terms = make_unmake::key_terms(fields);
        make_unmake::make(ply, fields, terms);
        std::int32_t score;
        if (ply > HORIZON_PLY) {
            if (!pvs) {
                score = -search(ply - 1, -beta, -alpha, opponent, child);
            } else {
                score = -search(ply - 1, -alpha - 1, -alpha, opponent, child);
                if (score > alpha && score < beta)
                    score = -search(ply - 1, -beta, -alpha, opponent, child);
            }
        } else {
            if (ply < deepest_ply) deepest_ply = ply;
            score = -search(ply - 1, -beta, -alpha, opponent, child);
        }
        make_unmake::unmake(ply, fields, terms);

        if (score >= beta) {
            if (i == count) count_up(first_beta_cuts);
            credit_history(ply, move);
            slots.killer2 = slots.killer1;
            slots.killer1 = move;
            hash_store(index, ply, score, i, HASH_BETA);
            if (ply > HORIZON_PLY) count_up(beta_cuts);
            return beta;
        }

        if (score > alpha) {
            credit_history(ply, move);
            best_index = i;
            store_flag = HASH_EXACT;
            alpha = score;
            pvs = true;
            if (ply > HORIZON_PLY) {
                // This move, then the child's line. The copy is bounded by the
                // record's room; a line is never near that long.
                const std::int32_t n = std::min(child.count, PV_SIZE - 1);
                pv.moves[0] = move;
                for (std::int32_t k = 0; k < n; ++k) pv.moves[k + 1] = child.moves[k];
                pv.count = n + 1;
            }
        }
    }

    hash_store(index, ply, alpha, best_index, store_flag);
    return alpha;
}
