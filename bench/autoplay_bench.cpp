// How fast the autoplayer scores a well, searches it and advises a move.
//
//     autoplay_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// "pairs" is the placement pairs tried per second: every pair the search weighs,
// those that its holes alone rule out included. search/random_wells searches a
// fixed set of random wells of every height and reports percentiles of the time
// one search takes, in microseconds: each well's time is the fastest of the
// benchmark's iterations, so that other work on the machine counts as little as
// it can.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "autoplay/evaluation.h"
#include "autoplay/layer.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "game/board.h"
#include "game/shape_table.h"
#include "harness/measured_wells.h"
#include "harness/piece_of.h"
#include "headless/control.h"
#include "tests/autoplay/test_layer.h"
#include "tests/support/board_access.h"
#include "tests/support/picture_well.h"
#include "tests/support/random_well.h"

namespace {

constexpr int randomWellCount = 1000;

void load(AutoPlayer& player, const PictureWell& well)
{
    player.load(well.grid(), well.fills.data(), well.top, pieceOf(measuredCurrentType), pieceOf(measuredNextType),
                spawn, 0);
}

void evaluateWell(benchmark::State& state, const MeasuredWell& well)
{
    const Evaluation evaluation(wellRows, wellColumns);
    const Layer layer = layerFrom(well.bottomRows);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(evaluation.evaluate(layer, 0, 0));
    }
}

void searchWell(benchmark::State& state, const MeasuredWell& well)
{
    AutoPlayer player(wellRows, wellColumns);
    load(player, PictureWell(well.bottomRows));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(player.search());
    }
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(player.getPairsTried()), benchmark::Counter::kIsIterationInvariantRate);
}

// Random wells of every height in which the falling piece fits at the spawn, as
// every piece the board brings in does; always the same ones.
const std::vector<std::unique_ptr<PictureWell>>& randomWells()
{
    static const std::vector<std::unique_ptr<PictureWell>> wells = [] {
        std::vector<std::unique_ptr<PictureWell>> chosen;
        std::mt19937 random(20250101);
        while (static_cast<int>(chosen.size()) < randomWellCount) {
            auto well = std::make_unique<PictureWell>(randomWell(random));
            if (layerFrom(*well).fits(shapeMask(measuredCurrentType, 0), spawn.row, spawn.column)) {
                chosen.push_back(std::move(well));
            }
        }
        return chosen;
    }();
    return wells;
}

// The nearest-rank percentile of sorted times.
double percentile(const std::vector<double>& sorted, double fraction)
{
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

void searchRandomWells(benchmark::State& state)
{
    const std::vector<std::unique_ptr<PictureWell>>& wells = randomWells();
    AutoPlayer player(wellRows, wellColumns);
    std::vector<double> fastest(wells.size(), HUGE_VAL);
    for ([[maybe_unused]] auto _ : state) {
        for (std::size_t i = 0; i < wells.size(); ++i) {
            load(player, *wells[i]);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(player.search());
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            fastest[i] = std::min(fastest[i], took.count());
        }
    }
    std::sort(fastest.begin(), fastest.end());
    const double median = percentile(fastest, 0.5);
    state.counters["p50_us"] = median;
    state.counters["p90_us"] = percentile(fastest, 0.9);
    state.counters["p99_us"] = percentile(fastest, 0.99);
    state.counters["max_us"] = fastest.back();
    state.counters["p99/p50"] = percentile(fastest, 0.99) / median;
    state.counters["max/p50"] = fastest.back() / median;
}

LRESULT CALLBACK benchWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// A board needs a window to paint on, though advising paints nothing.
HWND benchWindow()
{
    static const HWND window = [] {
        headless::reset();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = benchWindowProcedure;
        windowClass.hInstance = headless::programInstance();
        windowClass.lpszClassName = "QxStakkoBench";
        RegisterClassA(&windowClass);
        const HWND created = CreateWindowExA(0, "QxStakkoBench", "", WS_OVERLAPPED, 0, 0, windowWidth, windowHeight,
                                             nullptr, nullptr, headless::programInstance(), nullptr);
        setWindowDc(GetDC(created));
        cellWidth = squareSize;
        cellHeight = squareSize;
        return created;
    }();
    return window;
}

void adviseWell(benchmark::State& state, const MeasuredWell& well)
{
    Board board(wellRows, wellColumns, {0, 0}, benchWindow());
    BoardAccess::layWell(board, well.bottomRows);
    BoardAccess::placeCurrent(board, measuredCurrentType, 0, spawn);
    BoardAccess::setNextType(board, measuredNextType);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(board.advise());
    }
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(board.getAutoPlayer().getPairsTried()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void registerBenchmarks()
{
    for (const MeasuredWell& well : measuredWells()) {
        benchmark::RegisterBenchmark((std::string("evaluate/") + well.name).c_str(), evaluateWell, well);
        benchmark::RegisterBenchmark((std::string("search/") + well.name).c_str(), searchWell, well)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("advise/") + well.name).c_str(), adviseWell, well)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("search/random_wells", searchRandomWells)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
