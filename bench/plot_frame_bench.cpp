// CPU time of one ImGui frame holding one plot with 20 line series of
// 30 000 points each (target: at most 5 ms). No renderer: this measures
// building the draw lists, which is what the plot layer costs the frame.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>
#include <vector>

#include "widgets/plot/plot.h"

static void BM_PlotFrame20x30k(benchmark::State& state)
{
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1600, 900);
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // as with the GL3 backend
    unsigned char* px;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    Plot::Context* plot_ctx = Plot::CreateContext();

    const int series = 20, points = 30000;
    std::vector<std::vector<double>> ys(series, std::vector<double>(points));
    std::vector<double> xs(points);
    for (int i = 0; i < points; ++i) xs[i] = i * 0.01;
    for (int s = 0; s < series; ++s)
        for (int i = 0; i < points; ++i) ys[s][i] = s + std::sin(i * 0.002 + s) + ((i * 7919 + s) % 17) * 0.01;
    char labels[series][16];
    for (int s = 0; s < series; ++s) snprintf(labels[s], sizeof labels[s], "series %d", s);

    for (auto _ : state) {
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        if (Plot::BeginPlot("20 x 30k", ImVec2(-1, -1))) {
            Plot::SetupAxes("Time (s)", "Value", Plot::AxisFlags_AutoFit, Plot::AxisFlags_AutoFit);
            Plot::SetupLegend(Plot::Location_NorthEast);
            for (int s = 0; s < series; ++s) Plot::PlotLine(labels[s], xs.data(), ys[s].data(), points);
            Plot::EndPlot();
        }
        ImGui::End();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
    state.counters["points"] = series * points;
    Plot::DestroyContext(plot_ctx);
    ImGui::DestroyContext(ctx);
}
BENCHMARK(BM_PlotFrame20x30k)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
