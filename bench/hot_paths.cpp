// Rates of the hot paths: move generation (perft, capgen, in_check), the static
// evaluation, the move sort and a whole think, each as items per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/workloads.h"

namespace {

void BM_Perft5(benchmark::State& state) {
    workload::start_up();
    for (auto _ : state) benchmark::DoNotOptimize(workload::perft5());
    state.SetItemsProcessed(state.iterations() * workload::PERFT5_MOVES);
    state.SetLabel("moves at all levels");
}
BENCHMARK(BM_Perft5)->Unit(benchmark::kMillisecond);

void BM_Capgen(benchmark::State& state) {
    workload::start_up();
    set_test_position(workload::MIDDLE_GAME_POSITION);
    std::int64_t moves = 0;
    for (auto _ : state) {
        capgen(1, WHITE);
        capgen(2, BLACK);
        moves += move_count[1] + move_count[2];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(moves);
    state.SetLabel("captures");
}
BENCHMARK(BM_Capgen);

void BM_InCheck(benchmark::State& state) {
    workload::start_up();
    set_test_position(workload::MIDDLE_GAME_POSITION);
    for (auto _ : state) {
        benchmark::DoNotOptimize(in_check(WHITE));
        benchmark::DoNotOptimize(in_check(BLACK));
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("tests");
}
BENCHMARK(BM_InCheck);

void eval_rate(benchmark::State& state, bool test_position) {
    workload::start_up();
    if (test_position) set_test_position(workload::EVAL_POSITION);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eval(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("evaluations");
}
void BM_EvalPosition4(benchmark::State& state) { eval_rate(state, true); }
void BM_EvalStart(benchmark::State& state) { eval_rate(state, false); }
BENCHMARK(BM_EvalPosition4);
BENCHMARK(BM_EvalStart);

// The sort of the start position's list at a ply index above the horizon, with the
// history counters the first think leaves behind, so that scores differ and tie.
void BM_SortMoves(benchmark::State& state) {
    workload::start_up();
    workload::think_from_start();
    new_game();
    constexpr std::int32_t PLY = HORIZON_PLY + 1;
    movegen(PLY, WHITE);
    const std::int32_t count = move_count[PLY];
    move_record unsorted[MOVE_LIST_SIZE];
    std::memcpy(unsorted, move_list[PLY], sizeof unsorted);
    for (auto _ : state) {
        std::memcpy(move_list[PLY], unsorted, sizeof unsorted);
        sort_moves(PLY, 0, count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("moves sorted");
}
BENCHMARK(BM_SortMoves);

void BM_ThinkFromStart(benchmark::State& state) {
    workload::start_up();
    std::int64_t searched = 0;
    for (auto _ : state) searched += workload::think_from_start();
    state.SetItemsProcessed(searched);
    state.SetLabel("nodes");
}
BENCHMARK(BM_ThinkFromStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
