// A ZR7 run over a drive with both receivers' raws, its result beside the
// recording in the Analyze tab's dual-antenna plots: "Dual Antenna" with the
// unit's own status (FILE 1) and the run's (SIM 1), the run's heading fixed
// on the drive's north.
#include <memory>

#include <gtest/gtest.h>

#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis_plot_helpers.h"
#include "simulations/zr7/simulation/recording_builder.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

using View::Analysis;
using Status = norv::data_filter::GnssDualAntennaStatus;

TEST(Zr7DualAntennaPlot, TheRunShowsBesideTheRecording)
{
    zr7sim::RecordingPlan plan = zr7sim::drive_plan(20);
    plan.raws                  = true;
    auto in                    = plottest::model("FILE 1", 1);
    auto out                   = plottest::model("SIM 1", 2);
    zr7sim::build_recording(*in, plan);
    // The unit's own filter reports its status once a second.
    for (int s = 1; s <= 20; ++s) {
        Status r;
        r.time_of_week = float(plan.tow_start + s);
        r.fix_type     = Status::FixType::FIX_DA_FIXED;
        r.status_flags = 0x7;
        in->filter_gnss_dual_antenna_status.add_entry(zr7sim::recording_time(plan.week, plan.tow_start + s), r);
    }
    nlohmann::json settings = zr7sim::dual_antenna_settings(plan, 20);
    auto sim = std::make_unique<Zr7Simulation>();
    sim->initialize();
    sim->init_settings(&settings);
    const int64_t n = sim->begin_run(*in, *out);
    for (int64_t i = 0; i < n; ++i)
        sim->step(*in, *out);
    ASSERT_FALSE(out->filter_gnss_dual_antenna_status.entries.empty());

    const double start = zr7sim::recording_time(plan.week, plan.tow_start);
    Analysis::Entry entry = plottest::entryOf({in, out});
    entry->validTimeStart = start;
    Widget::PlottableGroupState group;
    Analysis::plotDualAntennaStatus(entry, group, start);
    ASSERT_EQ(plottest::names(group), std::vector<std::string>{"Dual Antenna"});
    const auto* plots = dynamic_cast<const Widget::MultiDataPlotState*>(group.entries[0].plot.get());
    ASSERT_TRUE(plots);
    ASSERT_EQ(plots->plots.size(), 4u);
    const auto& heading = plots->plots[0].axisSetups;
    const auto& fix     = plots->plots[2].axisSetups;
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[0].label, "FILE 1");
    EXPECT_EQ(heading[1].label, "SIM 1");
    EXPECT_EQ(heading[0].xValues.size(), 20u);
    // The run's last epoch: fixed, heading north within half a degree.
    const auto& simFix = fix[1].yValues;
    ASSERT_GT(simFix.size(), 10u);
    EXPECT_EQ(simFix[simFix.size() - 1], 2.0);
    const auto& simHeading = heading[1].yValues;
    EXPECT_NEAR(simHeading[simHeading.size() - 1], 0.0, 0.5);
    EXPECT_GT(heading[1].xValues[0], 0.0);
}

}  // namespace
