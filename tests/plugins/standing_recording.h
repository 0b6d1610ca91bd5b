// The Analyze tab in the real window under Xvfb: the plug-ins loaded, the
// tab's state, its pickers, and a short recording of a unit standing still.
#pragma once

#include "views/workspace_fixture.h"

#include "app/plugin_loader.h"
#include "plugins/analysis/Analysis.h"
#include "simulations/zk7/norv_simulation.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>

namespace analyzetest {

constexpr uint16_t WEEK = 2300;

// Twenty seconds standing still from `startTow` of WEEK: IMU increments at
// 100 Hz, a receiver and the unit's own filter position at 5 Hz. `full`
// adds the scaled accelerometer and the filter's mode, which stays at 2;
// `antennas` a second receiver 1 m east, the dual-antenna heading at 5 Hz
// and the RTK modem's status at 1 Hz, connecting then streaming.
inline std::string writeStandingRecording(const std::string& path, double startTow = 1000.0, bool full = false,
                                          bool antennas = false)
{
    NORV_Data d;
    norv::data_shared::GpsTimestamp stamp{};
    stamp.week_number = WEEK;
    stamp.valid_flags = 3;
    for (int k = 0; k <= 2000; ++k)
    {
        stamp.tow = startTow + k * 0.01;
        const double t = WEEK * 604800.0 + stamp.tow;
        d.sensor_shared_gps_timestamp.add_entry(t, stamp);
        if (full)
        {
            norv::data_sensor::ScaledAccel accel{};
            accel.scaled_accel[2] = -1.0f;
            d.sensor_scaled_accel.add_entry(t, accel);
        }
        norv::data_sensor::DeltaVelocity dv{};
        dv.delta_velocity[2] = -0.01f;
        d.sensor_delta_theta.add_entry(t, {});
        d.sensor_delta_velocity.add_entry(t, dv);
        if (k % 20 != 0)
            continue;
        d.gnss_shared_gps_timestamp[0].add_entry(t, stamp);
        norv::data_gnss::PosLlh llh{};
        llh.latitude = 45.0;
        llh.longitude = 10.0;
        llh.ellipsoid_height = 100.0;
        llh.horizontal_accuracy = 1.0f;
        llh.vertical_accuracy = 1.5f;
        llh.valid_flags = 0xFFFF;
        d.gnss_pos_llh[0].add_entry(t, llh);
        norv::data_gnss::VelNed ned{};
        ned.speed_accuracy = 0.1f;
        ned.valid_flags = 0xFFFF;
        d.gnss_vel_ned[0].add_entry(t, ned);
        if (antennas)
        {
            d.gnss_shared_gps_timestamp[1].add_entry(t, stamp);
            norv::data_gnss::PosLlh east = llh;
            east.longitude += 1.0 / (111320.0 * std::cos(45.0 * M_PI / 180.0));
            d.gnss_pos_llh[1].add_entry(t, east);
            norv::data_filter::GnssDualAntennaStatus dual{};
            dual.time_of_week = float(stamp.tow);
            dual.heading = float(M_PI / 2 + 0.01 * std::sin(k * 0.01));
            dual.heading_unc = 0.02f;
            dual.fix_type = k < 500 ? norv::data_filter::GnssDualAntennaStatus::FixType::FIX_DA_FLOAT
                                    : norv::data_filter::GnssDualAntennaStatus::FixType::FIX_DA_FIXED;
            dual.status_flags = k < 300 ? 0x1 : 0x7;
            dual.valid_flags = 0xFFFF;
            d.filter_gnss_dual_antenna_status.add_entry(t, dual);
            if (k % 100 == 0)
            {
                norv::data_gnss::RtkCorrectionsStatus rtk{};
                rtk.time_of_week = stamp.tow;
                rtk.week_number = WEEK;
                rtk.epoch_status = k < 800 ? 0x03 : 0x7F;
                // State, connection type, RSSI, quality, tower change and the timeout flags.
                const uint32_t modemState = k < 800 ? 6 : 8;
                rtk.dongle_status = modemState | 4u << 4 | uint32_t(70 + k / 100) << 8 | 7u << 16
                                    | uint32_t(k == 1000) << 20 | uint32_t(k < 600 ? 0x3 : 0) << 24;
                rtk.gps_correction_latency = 0.5f + 0.01f * float(k / 100);
                rtk.glonass_correction_latency = 0.7f;
                rtk.galileo_correction_latency = 0.9f;
                rtk.beidou_correction_latency = 1.1f;
                rtk.valid_flags = 0xFF;
                d.gnss_rtk_corrections_status.add_entry(t, rtk);
            }
        }
        d.filter_shared_gps_timestamp.add_entry(t, stamp);
        if (full)
        {
            norv::data_filter::Status status{};
            status.filter_state = norv::data_filter::FilterMode(2);
            d.filter_status.add_entry(t, status);
        }
        norv::data_filter::PositionLlh position{};
        position.latitude = 45.0 + k * 1e-7;
        position.longitude = 10.0;
        position.ellipsoid_height = 100.0;
        position.valid_flags = 1;
        d.filter_position_llh.add_entry(t, position);
    }
    EXPECT_TRUE(d.save(path, {}, false));
    return path;
}

class AnalyzeWindow : public wstest::Workspace
{
protected:
    View::Analysis& analysis()
    {
        return *static_cast<View::Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    }
    // Files, Load: the recording at `path`, collected.
    View::Analysis::Entry load(const std::string& path)
    {
        View::Analysis& tab = analysis();
        tab.pickDataFile = [path](Utility::FileSystem::DialogAnswer answer) {
            answer(path);
            return true;
        };
        if (!clickTab("Files") || !click("Analysis Load"))
            return nullptr;
        const View::Analysis::Entry file = tab.dataFiles.back();
        return waitFor([&] { return View::Analysis::isCollected(*file); }, 20000) ? file : nullptr;
    }
    // Picks item `index` of the picker whose combo is noted as `picker`.
    bool pick(const char* picker, size_t index)
    {
        if (!click(picker))
            return false;
        frames(3); // the list settles where it is drawn
        return click("Analysis Pick " + std::to_string(index));
    }
    // The index of the library of data/Filters whose name starts with `prefix`.
    size_t filterNamed(const char* prefix)
    {
        View::Analysis& tab = analysis();
        for (size_t i = 0; i < tab.filters.size(); ++i)
            if (std::string(tab.filters[i]->sim_name()).rfind(prefix, 0) == 0)
                return i;
        return tab.filters.size();
    }
    // The probe simulation library copied into Filters and loaded by the
    // tab: its index there, and `library` the tab's own handle to it
    // (dlopen of the same file), through which a test sets its runs up.
    void loadProbe(size_t& index, void*& library)
    {
        View::Analysis& tab = analysis();
        std::filesystem::create_directories(dir.file("Filters"));
        std::filesystem::copy_file(TL_ZK7_PROBE_PATH, dir.file("Filters/probe.so"));
        index = tab.filters.size();
        tab.loadFiltersFromDirectory(dir.file("Filters"));
        ASSERT_EQ(tab.filters.size(), index + 1);
        library = ::dlopen(dir.file("Filters/probe.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library);
    }
    // A tooltip window is drawn.
    static bool tooltipShown()
    {
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if ((w->Flags & ImGuiWindowFlags_Tooltip) && w->Active)
                return true;
        return false;
    }
};

} // namespace analyzetest
