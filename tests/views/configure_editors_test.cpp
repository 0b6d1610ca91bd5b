// Editing settings in the Configure tab of the real application under Xvfb,
// against the emulated GNSS/INS unit over a pseudo-terminal and TCP: the
// unit is read, zero-velocity updates are switched off while their
// threshold reads -1, a GNSS aiding source is picked, and Write sends
// exactly those two settings. Hidden initialization values repaired by
// their editor are written as repaired; SPARTN keys reach the unit and no log.
#include "configure_fixture.h"
#include "tests/support/config_entry_access.h"

#include "app/application_log.h"
#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"

#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using wstest::json;

class EditFilter : public wstest::ConfigurePage, public ::testing::WithParamInterface<tltest::Emulator::Link>
{
protected:
    // The WRITEs of settings in the emulator's command log, as
    // "set/field/payload".
    std::vector<std::string> settingWrites(tltest::Emulator& emulator, json* log)
    {
        static const auto settings = wstest::settingsCommands();
        EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, log)) << emulator.error();
        std::vector<std::string> writes;
        for (const json& e : (*log)["log"])
        {
            const int set = e[0].get<int>(), field = e[1].get<int>();
            const std::string payload = e[2].get<std::string>();
            if (settings.count({set, field}) && payload.compare(0, 2, "01") == 0)
                writes.push_back(std::to_string(set) + "/" + std::to_string(field) + "/" + payload);
        }
        return writes;
    }

    std::string stored(tltest::Emulator& emulator, int set, int field)
    {
        json answer;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", set}, {"field", field}}, &answer))
            << emulator.error();
        return answer["hex"].is_string() ? answer["hex"].get<std::string>() : std::string("none");
    }
};

TEST_P(EditFilter, ZuptOffAndAGnssSourceAreWrittenAlone)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(GetParam(), monitortest::demoArgs(dir.file("emulator-tx.bin")))) << emulator.error();
    // Zero-velocity updates on, with a threshold the editor calls invalid.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0D}, {"field", 0x1E}, {"hex", "01bf800000"}}))
        << emulator.error();

    ASSERT_NE(openPage(emulator, GetParam(), "Filter"), nullptr);

    // ZUPT off: the threshold of -1 becomes 0.
    ASSERT_TRUE(reveal("Zero Velocity Update Control/enable"));
    ASSERT_TRUE(click("Zero Velocity Update Control/enable"));
    frames(2);
    // A GNSS aiding source: INT_1, the third of four.
    ASSERT_TRUE(reveal("GNSS Aiding Source Control/source"));
    ASSERT_TRUE(click("GNSS Aiding Source Control/source"));
    frames(2);
    pickListItem(2, 4);
    frames(2);
    if (GetParam() == tltest::Emulator::Link::Tcp)
    {
        ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_filter.png"));
    }

    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    EXPECT_FALSE(device(0)->config().hasChanges()) << noticeTitles();

    // The store: enable 0, threshold 0.0; source 3.
    EXPECT_EQ(stored(emulator, 0x0D, 0x1E), "0000000000");
    EXPECT_EQ(stored(emulator, 0x0D, 0x15), "03");

    // Exactly those two WRITEs of settings.
    json log;
    const std::vector<std::string> writes = settingWrites(emulator, &log);
    EXPECT_EQ(writes, (std::vector<std::string>{"13/21/0103", "13/30/010000000000"})) << log.dump();
}

// A stored initialization whose hidden selector and LLH latitude break their
// limits goes out repaired in one WRITE; the adaptive measurement repairs
// stay in the cache until the user edits them.
TEST_P(EditFilter, HiddenInitializationValuesAreWrittenRepaired)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(GetParam(), monitortest::demoArgs(dir.file("emulator-tx.bin")))) << emulator.error();
    // Frame LLH, source AUTO_POS_VEL, selector 0x18, position (120, 45, 100).
    const std::string zeros3 = "000000000000000000000000";
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"},
                                    {"set", 0x0D},
                                    {"field", 0x52},
                                    {"hex", "000218" + zeros3 + "42f000004234000042c80000" + zeros3 + "02"}}))
        << emulator.error();
    // Gravity magnitude AUTO with low 5 above high 3.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"},
                                    {"set", 0x0D},
                                    {"field", 0x44},
                                    {"hex", "024000000040a00000404000003f8000003f8000003f000000"}}))
        << emulator.error();

    ASSERT_NE(openPage(emulator, GetParam(), "Filter"), nullptr);

    // Opening the page marks the initialization (its selector was replaced)
    // and leaves the silently repaired gravity entry unmarked.
    Device::Config::ConfigDataState* entry = nullptr;
    ASSERT_TRUE(tltest::findEntry(device(0)->config(), {0x0D, 0x52}, 0, entry));
    EXPECT_TRUE(entry->changed);
    EXPECT_TRUE(entry->valid);
    ASSERT_TRUE(tltest::findEntry(device(0)->config(), {0x0D, 0x44}, 0, entry));
    EXPECT_FALSE(entry->changed);

    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();

    // Selector 0x10, position (0, 45, 100); nothing else.
    json log;
    EXPECT_EQ(settingWrites(emulator, &log),
              (std::vector<std::string>{"13/82/01000210" + zeros3 + "000000004234000042c80000" + zeros3 + "02"}))
        << log.dump();
}

// SPARTN: the key, week and time of week typed reach the unit's store
// exactly, and the key's digits appear in no log line and no notification.
TEST_P(EditFilter, SpartnKeyWeekAndTowAreWrittenAndNeverLogged)
{
    std::FILE* logFile = std::tmpfile();
    ASSERT_NE(logFile, nullptr);
    Application::Log::installSink(5, logFile);

    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(GetParam(), monitortest::demoArgs(dir.file("emulator-tx.bin")))) << emulator.error();
    ASSERT_NE(openPage(emulator, GetParam(), "GNSS"), nullptr);

    ASSERT_TRUE(reveal("SPARTN Configuration/enable"));
    ASSERT_TRUE(click("SPARTN Configuration/enable"));
    frames(2);
    auto typeInto = [&](const std::string& item, const std::string& text) {
        ASSERT_TRUE(reveal(item)) << item;
        ASSERT_TRUE(click(item)) << item;
        frames(1);
        type(text);
        enterDown = true;
        frames(2);
        enterDown = false;
        frames(2);
    };
    const std::string key = "1A2B3C4D5E6F708192A3B4C5D6E7F809";
    typeInto("SPARTN Configuration/Current key", key);
    typeInto("SPARTN Configuration/Current week", "2300");
    typeInto("SPARTN Configuration/Current TOW", "345600");

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();

    json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0E}, {"field", 0x20}}, &answer))
        << emulator.error();
    // enable 1, type 0, TOW 345600, week 2300, the key and 16 zero bytes,
    // then the next key's TOW, week and bytes, all zero.
    const std::string expected = "0100" "00054600" "08fc" + std::string("1a2b3c4d5e6f708192a3b4c5d6e7f809") +
                                 std::string(32, '0') + "00000000" "0000" + std::string(64, '0');
    ASSERT_TRUE(answer["hex"].is_string()) << answer.dump();
    EXPECT_EQ(answer["hex"].get<std::string>(), expected);

    Application::Log::installSink(5, nullptr);
    std::fflush(logFile);
    std::rewind(logFile);
    std::string logged;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, logFile)) > 0;)
        logged.append(buffer, n);
    std::fclose(logFile);
    for (const std::string& digits : {key, std::string("1a2b3c4d5e6f708192a3b4c5d6e7f809"), key.substr(0, 8)})
    {
        EXPECT_EQ(logged.find(digits), std::string::npos) << "log holds key digits";
        EXPECT_EQ(noticeTitles().find(digits), std::string::npos) << "a notification holds key digits";
    }
}

// Numbers typed a character at a time into the Filter page: an exponent is
// read and reaches the unit as the float it names; text a field cannot hold
// stays in the field with its reason, keeps Write from sending, and never
// reaches the unit.
TEST_P(EditFilter, TypedNumbersReachTheUnitOnlyWhenTheFieldHoldsThem)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(GetParam(), monitortest::demoArgs(dir.file("emulator-tx.bin")))) << emulator.error();
    // Adaptive filter options: level 2 (u8), time limit 10 (u16).
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0D}, {"field", 0x53}, {"hex", "02000a"}}))
        << emulator.error();
    ASSERT_NE(openPage(emulator, GetParam(), "Filter"), nullptr);

    const std::string noise = "Magnetometer Noise Standard Deviation/";
    const std::string timeLimit = "Adaptive Filter Control/time_limit";
    auto typeInto = [&](const std::string& item, const std::string& text) {
        ASSERT_TRUE(reveal(item)) << item;
        ASSERT_TRUE(click(item)) << item;
        frames(1);
        for (char c : text)
            type(std::string(1, c));
        enterDown = true;
        frames(2);
        enterDown = false;
        frames(2);
    };
    auto reasonShown = [&](const std::string& item, const std::string& reason) {
        ImVec2 at;
        if (!View::findItem(item, &at))
            return false;
        mouse = at;
        frames(3);
        const bool shown = TestSupport::textShown(reason);
        mouse = ImVec2(-FLT_MAX, -FLT_MAX);
        frames(1);
        return shown;
    };
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();

    const std::string notANumber = "Not a number: digits, a point and an exponent (1.5e-3) only";
    const struct
    {
        std::string field, typed, reason;
    } refused[] = {
        {noise + "Y", "1e39", "Not a number this field can hold"}, // beyond a float
        {noise + "Y", "1,5", notANumber},
        {noise + "Z", "0x10", notANumber},
        {timeLimit, "2.5", "Not a whole number this field can hold"},
        {timeLimit, "65536", "value must be in range [0, 65535]"}, // beyond 16 bits
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.field + " " + r.typed);
        typeInto(r.field, r.typed);
        EXPECT_TRUE(reasonShown(r.field, r.typed)) << "the text stays in the field";
        EXPECT_TRUE(reasonShown(r.field, r.reason));
    }
    // The time limit holds what it cannot send: Write sends nothing.
    EXPECT_FALSE(device(0)->config().isValid());
    ASSERT_TRUE(click("Write"));
    frames(10);
    json log;
    EXPECT_EQ(settingWrites(emulator, &log), std::vector<std::string>()) << log.dump();

    typeInto(noise + "X", "1e-4");
    typeInto(noise + "Y", "2");
    typeInto(noise + "Z", "3");
    typeInto(timeLimit, "100");
    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();

    // Three big-endian floats 1e-4, 2, 3; the level as it was, 100 seconds.
    EXPECT_EQ(settingWrites(emulator, &log),
              (std::vector<std::string>{"13/66/0138d1b7174000000040400000", "13/83/01020064"}))
        << log.dump();
    EXPECT_EQ(stored(emulator, 0x0D, 0x42), "38d1b7174000000040400000");
}

INSTANTIATE_TEST_SUITE_P(Links, EditFilter,
                         ::testing::Values(tltest::Emulator::Link::Pty, tltest::Emulator::Link::Tcp),
                         [](const auto& info) { return info.param == tltest::Emulator::Link::Tcp ? "Tcp" : "Pty"; });

// The tab's own tasks that send or replace the cached settings hold the
// editors while they are queued (no I/O thread runs them here); Save does not.
TEST(ConfigureEditLock, TheTabsCacheTasksHoldTheEditors)
{
    View::Configuration tab;
    Device::NorvDevice device(nullptr, "Unit", "6284-4220", "6284.000123");
    EXPECT_FALSE(tab.cacheTaskBusy(&device));
    using Handle = Device::TaskHandle<>;
    Handle save(Utility::TaskBase::Id(&tab, uint64_t(View::Configuration::SAVE_TASK)), &device);
    ASSERT_TRUE(save.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }));
    EXPECT_FALSE(tab.cacheTaskBusy(&device));
    for (auto number : {View::Configuration::WRITE_TASK, View::Configuration::READ_TASK,
                        View::Configuration::LOAD_TASK, View::Configuration::DEFAULTS_TASK})
    {
        View::Configuration other;
        Handle handle(Utility::TaskBase::Id(&other, uint64_t(number)), &device);
        ASSERT_TRUE(handle.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }));
        EXPECT_TRUE(other.cacheTaskBusy(&device)) << number;
    }
}

} // namespace
