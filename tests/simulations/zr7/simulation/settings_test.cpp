// The settings document turned into run options and filter settings.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

using nlohmann::json;

struct Reader
{
    std::unique_ptr<Zr7Simulation> sim = std::make_unique<Zr7Simulation>();
    Reader() { sim->initialize(); }
    // As run does it: the filter's defaults first, then the document.
    void apply(const json& document)
    {
        sim->reset();
        sim->init_settings(&document);
        sim->set_simulation_settings();
    }
    NavFilterZy7GnssIns::Settings& filter() { return sim->filter.settings.live; }
};

json filter_section(const json& keys)
{
    return json{{"Lumaris Filter Configuration", keys}};
}

TEST(Zr7Settings, DocumentsGiveTheirOptionsAndSettings)
{
    struct Case
    {
        const char*                              name;
        json                                     document;
        std::function<void(Reader&)>             check;
    };
    const Case cases[] = {
        {"rate 0", json{{"Simulation Configuration", {{"Output Data Rate Hz", 0}}}},
         [](Reader& r) { EXPECT_EQ(r.sim->output_period, 1.0); }},
        {"rate 200", json{{"Simulation Configuration", {{"Output Data Rate Hz", 200}}}},
         [](Reader& r) { EXPECT_EQ(r.sim->output_period, 0.01); }},
        {"rate 4", json{{"Simulation Configuration", {{"Output Data Rate Hz", 4.0}}}},
         [](Reader& r) { EXPECT_EQ(r.sim->output_period, 0.25); }},
        {"empty document", json::object(),
         [](Reader& r) {
             EXPECT_EQ(r.sim->output_period, 0.2);
             EXPECT_TRUE(r.sim->imu_data_to_output);
             EXPECT_TRUE(r.sim->gnss_data_to_output);
             EXPECT_FALSE(r.sim->differential_ekf_to_output);
             EXPECT_EQ(r.sim->gnss_sampling_period_ns, 200000000);
             EXPECT_EQ(r.filter().declination_source, 1);
             EXPECT_TRUE(r.filter().gnss_carrier_meas);
         }},
        {"declination 0", filter_section({{"Declination Source", 0}}),
         [](Reader& r) { EXPECT_EQ(r.filter().declination_source, 1); }},
        {"declination 3", filter_section({{"Declination Source", 3}}),
         [](Reader& r) { EXPECT_EQ(r.filter().declination_source, 3); }},
        {"declination 4", filter_section({{"Declination Source", 4}}),
         [](Reader& r) { EXPECT_EQ(r.filter().declination_source, 1); }},
        {"declination 255", filter_section({{"Declination Source", 255}}),
         [](Reader& r) { EXPECT_EQ(r.filter().declination_source, 1); }},
        {"method 2 with heading", filter_section({{"Heading Alignment Method", 2}, {"Initial Heading", 1.5}}),
         [](Reader& r) {
             EXPECT_EQ(r.filter().ins.heading_alignment_method, 1);
             EXPECT_EQ(r.filter().ins.user_initial_heading_deg, 1.5f);
         }},
        {"method 2 alone", filter_section({{"Heading Alignment Method", 2}}),
         [](Reader& r) {
             EXPECT_EQ(r.filter().ins.heading_alignment_method, 0);
             EXPECT_EQ(r.filter().ins.user_initial_heading_deg, 0.0f);
         }},
        {"lockup 15000", filter_section({{"Adaptive Filter Lockup Threshold", 15000}}),
         [](Reader& r) { EXPECT_EQ(r.filter().adaptive_filter_lockup_s, 15.0); }},
        {"gyro bias x only", json{{"Sensor Configuration", {{"User Gyro Bias", {0.1}}}}},
         [](Reader& r) {
             EXPECT_EQ(r.sim->user_gyro_bias[0], 0.1);
             EXPECT_EQ(r.sim->user_gyro_bias[1], 0.0);
             EXPECT_EQ(r.sim->user_gyro_bias[2], 0.0);
         }},
        {"velocity off, tight on",
         filter_section({{"GNSS Velocity Measurements Enabled", false}, {"Enable Tight Coupling", true}}),
         [](Reader& r) {
             EXPECT_FALSE(r.filter().gnss_vel_meas);
             EXPECT_TRUE(r.filter().gnss_carrier_meas);
         }},
        {"velocity off alone", filter_section({{"GNSS Velocity Measurements Enabled", false}}),
         [](Reader& r) { EXPECT_FALSE(r.filter().gnss_carrier_meas); }},
        {"null, [] and {} are absent",
         json{{"Simulation Configuration",
               {{"Enable Imu Data To Output", nullptr}, {"Enable Gnss Data To Output", json::array()},
                {"Enable Differential EKF Data To Output", json::object()}}}},
         [](Reader& r) {
             EXPECT_TRUE(r.sim->imu_data_to_output);
             EXPECT_TRUE(r.sim->gnss_data_to_output);
             EXPECT_FALSE(r.sim->differential_ekf_to_output);
         }},
        {"aiding frame ID 10 ignored",
         filter_section({{"Aiding Frame 1",
                          {{"ID", 10}, {"Rotation Format", 1}, {"Translation", {1, 2, 3}}, {"Rotation", {0, 0, 0}}}}}),
         [](Reader& r) { EXPECT_EQ(r.filter().sources[0].config.translation[0], 0.0f); }},
        {"wheeled vehicle, earlier key", filter_section({{"Wheeled Vehicle Enable", true}}),
         [](Reader& r) { EXPECT_TRUE(r.filter().wheeled_vehicle_constraint); }},
        {"wheeled vehicle, both keys",
         filter_section({{"Wheeled Vehicle Constraint Enable", false}, {"Wheeled Vehicle Enable", true}}),
         [](Reader& r) { EXPECT_FALSE(r.filter().wheeled_vehicle_constraint); }},
        {"antenna lever arms and tracking",
         json{{"Sensor Configuration", {{"GNSS Antenna 1", {0.5, -0.25, 1.0, 9.0}}, {"GNSS Antenna 2", {-0.5, 0, 0}}}},
              {"Lumaris Filter Configuration", {{"Antenna Offset Error Tracking Enabled", true}}}},
         [](Reader& r) {
             EXPECT_EQ(r.filter().sources[5].config.translation[0], 0.5f);
             EXPECT_EQ(r.filter().sources[5].config.translation[2], 1.0f);
             EXPECT_EQ(r.filter().sources[6].config.translation[0], -0.5f);
             EXPECT_TRUE(r.filter().sources[5].config.tracking_enabled);
             EXPECT_TRUE(r.filter().sources[6].config.tracking_enabled);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r;
        r.apply(c.document);
        c.check(r);
    }
}

TEST(Zr7Settings, RunOptionsPersistWhileFilterSettingsReturnToDefaults)
{
    Reader r;
    r.apply(json{{"Simulation Configuration", {{"Output Data Rate Hz", 4}, {"Start Time", 12.5}}},
                 {"Lumaris Filter Configuration", {{"GNSS Position Measurements Enabled", true}}}});
    ASSERT_TRUE(r.filter().gnss_pos_meas);
    r.apply(json::object());
    EXPECT_EQ(r.sim->output_period, 0.25);
    EXPECT_EQ(r.sim->start_time, 12.5);
    EXPECT_FALSE(r.filter().gnss_pos_meas);
}

TEST(Zr7Settings, BadValuesThrowTheTypeErrorNamingWhatWasWrong)
{
    const struct
    {
        json        document;
        std::string text;
    } cases[] = {
        {json{{"Simulation Configuration", {{"Enable Imu Data To Output", "yes"}}}},
         "type must be boolean, but is string"},
        {json{{"Simulation Configuration", {{"Start Time", true}}}}, "type must be number, but is boolean"},
        {json{{"Sensor Configuration", {{"User Accel Bias", 0.1}}}}, "type must be array, but is number"},
        {json{{"Sensor Configuration", {{"GNSS Antenna 1", {0.1, 0.2}}}}}, "\"GNSS Antenna 1\""},
        {json{{"Simulation Configuration", json::array({1, 2})}}, "cannot use operator[] with a string argument with array"},
        {filter_section({{"Aiding Frame 1",
                          {{"ID", "1"}, {"Rotation Format", 1}, {"Translation", {1, 2, 3}}, {"Rotation", {0, 0, 0}}}}}),
         "type must be number, but is string"},
        // Numbers beyond their key's type were once converted with undefined
        // behaviour (a byte of 256 became 0).
        {json{{"Simulation Configuration", {{"Gnss Sampling Period ns", 1e30}}}},
         "\"Gnss Sampling Period ns\" must lie from -9223372036854775808 to 9223372036854775807, but is 1e+30"},
        {filter_section({{"Heading Alignment Selector", 1e30}}),
         "\"Heading Alignment Selector\" must lie from 0 to 255, but is 1e+30"},
        {filter_section({{"Adaptive Filter Level", 256}}), "\"Adaptive Filter Level\" must lie from 0 to 255, but is 256"},
        {filter_section({{"Declination Source", -1}}), "\"Declination Source\" must lie from 0 to 255, but is -1"},
        {filter_section({{"Heading Alignment Method", -3e9}}), "\"Heading Alignment Method\""},
        {filter_section({{"Aiding Frame 2",
                          {{"ID", 1e12}, {"Rotation Format", 1}, {"Translation", {1, 2, 3}}, {"Rotation", {0, 0, 0}}}}}),
         "\"ID\" must lie from -2147483648 to 2147483647, but is 1e+12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader r;
        try {
            r.apply(c.document);
            ADD_FAILURE() << "no error";
        } catch (const json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

}  // namespace
