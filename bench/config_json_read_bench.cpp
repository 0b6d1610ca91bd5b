// Reading JSON documents into the program's ordered documents, one wide
// object or array among others: CPU time against the member count for the
// wide value first, between and last among its siblings at some depth, and
// the library's own unordered document on the same text for scale.
#include "app/ordered_json.h"
#include "support/json_layouts.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using tltest::WideKind;
using tltest::WidePlace;

template<class Json>
void readWide(benchmark::State& state)
{
    const auto   kind  = WideKind(state.range(0));
    const int    depth = int(state.range(1));
    const auto   place = WidePlace(state.range(2));
    const size_t n     = size_t(state.range(3));
    const std::string text = tltest::wideConfigFile(kind, n, depth, place);
    for (auto _ : state)
    {
        Json document = Json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["members"] = double(n);
    state.counters["ns_per_member"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void layouts(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"elements", "depth", "place", "n"});
    for (int kind : {0, 1})
        for (int depth : {1, 3})
            for (int place : {0, 1, 2})
                for (int n : {1000, 10000, 100000, 1000000})
                    b->Args({kind, depth, place, n});
    b->Unit(benchmark::kMillisecond);
}

void BM_OrderedDocument(benchmark::State& state) { readWide<Utility::OrderedJson>(state); }
void BM_LibraryDocument(benchmark::State& state) { readWide<nlohmann::json>(state); }

BENCHMARK(BM_OrderedDocument)->Apply(layouts);
BENCHMARK(BM_LibraryDocument)->Apply(layouts);

} // namespace

BENCHMARK_MAIN();
