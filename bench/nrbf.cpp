// Encoding and decoding a replay of 60 objects with 10 curves of 600 keys each (about 10 MB), the
// largest stored file a long run produces.
#include <benchmark/benchmark.h>

#include <cmath>

#include "persistence/nrbf/StoredObjects.h"

namespace {

// Built by arithmetic alone, so every run encodes the same data: 60 objects with 10 properties
// make 600 curves, or 360,000 keys.
rt::Replay MakeReplay() {
    rt::Replay r;
    const char* properties[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localRotation.x",
                                "localRotation.y", "localRotation.z", "localRotation.w", "localScale.x",
                                "localScale.y",    "localScale.z"};
    const rt::TypeReference transform{"Ragtumble.Platform.Transform",
                                      "Ragtumble.Platform, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
    for (int object = 0; object < 60; ++object) {
        const std::string path = "Level/" + std::to_string(object) + " Saw/Blade";
        for (const char* property : properties) {
            rt::ReplayCurve c{path, transform, property, {}};
            c.Keys.reserve(600);
            // Keys are 1/15 s apart, so the last one falls at about 39.9 s, and the events below
            // span the same stretch. The object number shifts the sine, so objects differ while
            // the curves of one object share their values.
            for (int k = 0; k < 600; ++k) c.Keys.push_back({k / 15.0f, std::sin(k * 0.1f + object)});
            r.Curves.push_back(std::move(c));
        }
    }
    for (int e = 0; e < 200; ++e)
        r.Events.push_back({e * 0.2f, "Doll/head", "ShowDamage", std::string("3.5_1.25;2.5;0")});
    return r;
}

const rt::Replay& SampleReplay() {
    // Built on the first call; both benchmarks call it ahead of their loops, so building is not
    // timed.
    static const rt::Replay replay = MakeReplay();
    return replay;
}

void BM_EncodeReplay(benchmark::State& state) {
    const rt::Replay& replay = SampleReplay();
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = rt::StoredObjects::Write(replay);
        bytes = out.Value().size();
        benchmark::DoNotOptimize(out);
    }
    // The library expects the total over all iterations and divides it by the time to get a rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeReplay)->Unit(benchmark::kMillisecond);

void BM_DecodeReplay(benchmark::State& state) {
    // Encoded once before the loop, so that only decoding is measured.
    const auto bytes = rt::StoredObjects::Write(SampleReplay()).Value();
    for (auto _ : state) {
        auto replay = rt::StoredObjects::ReadAs<rt::Replay>(bytes);
        if (!replay) state.SkipWithError(replay.Error().c_str());
        benchmark::DoNotOptimize(replay);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
