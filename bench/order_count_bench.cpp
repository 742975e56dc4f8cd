// One 16 ms step of the play screen with the full farm and many open orders, each with its card:
// the time per step should grow in step with the orders (linear), never with their square.
#include "bench/play_bench.h"
#include "game/screens/interface/player_interface.h"

#include <benchmark/benchmark.h>

using bench::PlayBench;

static void BM_PlayStepWithOpenOrders(benchmark::State& state)
{
    PlayBench bench(false);
    if (!bench.buildFullFarm()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    game::Town& town = *bench.mPlay.mTown;
    game::Storehouse& storehouse = *bench.mPlay.mFarm->mStorehouse;
    // Orders far from ready and far from expiring, as a hand-grown saved game could hold.
    const int orders = static_cast<int>(state.range(0));
    int uid = 1000000;
    for (int i = 0; i < orders; ++i) {
        game::Order order;
        order.mUid = uid++;
        order.mAvailabilityTime = 1000000;
        order.mProductType = 2 * (i % game::cropCount);
        order.mProductsToCollect = 1000000;
        town.mOrders.push_back(order);
        storehouse.mOrders.push_back(order);
        bench.mPlay.mPlayerInterface->addOrder(order);
    }
    for (auto _ : state)
        bench.step();
    state.counters["orders"] = static_cast<double>(town.mOrders.size());
    state.SetItemsProcessed(state.iterations() * orders);
}
BENCHMARK(BM_PlayStepWithOpenOrders)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
