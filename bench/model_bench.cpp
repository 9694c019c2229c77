// The marker model at 10 to 100,000 markers: inserting a marker in value
// order, hit testing a point, and the value texts of every marker.
#include "model/marker_slider_model.h"

#include <benchmark/benchmark.h>

namespace {

// The model laid out on a trackbar of 288 x 40 client pixels, holding n
// markers spread evenly over 0 to 100.
class BenchModel : public CMarkerSliderModel {
public:
    explicit BenchModel(int n) {
        m_fMin = 0.0f;
        m_fMax = 100.0f;
        m_rcClient = CRect(0, 0, 288, 40);
        m_rcChannel = CRect(8, 5, 280, 20);
        m_rcThumb = CRect(8, 2, 19, 25);
        m_rcTrack = CRect(10, 5, 278, 20);
        // From the top down, so that each insertion stops at the head.
        for (int i = n - 1; i >= 0; --i)
            InsertMarker(Make(static_cast<float>(100.0 * (i + 0.5) / n)));
    }

    CSliderMarker* Make(float v) const {
        auto* pMarker = new CSliderMarker;
        pMarker->m_fValue = v;
        CalcMarkerRects(pMarker);
        return pMarker;
    }
};

void BM_InsertMarker(benchmark::State& state) {
    BenchModel model(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CSliderMarker* pMarker = model.Make(50.05f); // the middle of the list
        benchmark::DoNotOptimize(model.InsertMarker(pMarker));
        state.PauseTiming();
        model.RemoveMarker(pMarker);
        state.ResumeTiming();
    }
}

// A point on the channel in the middle, and one right of every marker (the
// whole list walked for nothing).
void BM_HitTestMiddle(benchmark::State& state) {
    const BenchModel model(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.HitTest(CPoint(144, 12)));
}

void BM_HitTestMiss(benchmark::State& state) {
    const BenchModel model(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.HitTest(CPoint(285, 12)));
}

// The value text of every marker, as one paint makes them.
void BM_ValueTexts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchModel model(n);
    for (auto _ : state)
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(model.FormatValue(static_cast<float>(100.0 * (i + 0.5) / n)));
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_InsertMarker)->RangeMultiplier(10)->Range(10, 100000);
BENCHMARK(BM_HitTestMiddle)->RangeMultiplier(10)->Range(10, 100000);
BENCHMARK(BM_HitTestMiss)->RangeMultiplier(10)->Range(10, 100000);
BENCHMARK(BM_ValueTexts)->RangeMultiplier(10)->Range(10, 100000);

} // namespace

BENCHMARK_MAIN();
