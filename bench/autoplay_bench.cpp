// How fast the autoplayer scores a well, searches it and advises a move.
//
//     autoplay_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// "pairs" is the placement pairs tried per second: every pair the search weighs,
// those that its holes alone rule out included.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "autoplay/evaluation.h"
#include "autoplay/layer.h"
#include "bench/bench_wells.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "game/board.h"
#include "headless/control.h"
#include "tests/support/board_access.h"
#include "tests/support/picture_well.h"
#include "tests/support/piece_of.h"

namespace {

constexpr GridPosition spawn{0, spawnColumnFor(gridWidthFor(wellColumns))};

void evaluateWell(benchmark::State& state, const BenchWell& well)
{
    const Evaluation evaluation(wellRows, wellColumns);
    const PictureWell picture(well.bottomRows);
    Layer layer(wellRows, wellColumns);
    layer.load(picture.grid(), picture.fills.data(), picture.top);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluation.evaluate(layer, 0, 0));
    }
}

void searchWell(benchmark::State& state, const BenchWell& well)
{
    AutoPlayer player(wellRows, wellColumns);
    const PictureWell picture(well.bottomRows);
    player.load(picture.grid(), picture.fills.data(), picture.top, pieceOf(benchCurrentType), pieceOf(benchNextType),
                spawn, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.search());
    }
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(player.getPairsTried()), benchmark::Counter::kIsIterationInvariantRate);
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
        const HWND created = CreateWindowExA(0, "QxStakkoBench", "", WS_OVERLAPPED, 0, 0, windowWidth, windowHeight, nullptr,
                                             nullptr, headless::programInstance(), nullptr);
        setWindowDc(GetDC(created));
        cellWidth = squareSize;
        cellHeight = squareSize;
        return created;
    }();
    return window;
}

void adviseWell(benchmark::State& state, const BenchWell& well)
{
    Board board(wellRows, wellColumns, {0, 0}, benchWindow());
    BoardAccess::layWell(board, well.bottomRows);
    BoardAccess::placeCurrent(board, benchCurrentType, 0, spawn);
    BoardAccess::setNextType(board, benchNextType);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.advise());
    }
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(board.getAutoPlayer().getPairsTried()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void registerBenchmarks()
{
    for (const BenchWell& well : benchWells()) {
        benchmark::RegisterBenchmark((std::string("evaluate/") + well.name).c_str(), evaluateWell, well);
        benchmark::RegisterBenchmark((std::string("search/") + well.name).c_str(), searchWell, well)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("advise/") + well.name).c_str(), adviseWell, well)
            ->Unit(benchmark::kMicrosecond);
    }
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
