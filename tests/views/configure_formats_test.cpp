// The Message Format and NMEA Message Format pages of the real application
// under Xvfb, against the demo unit of the emulator: a field and the GPS
// time are added and written, factory streaming runs once however often it
// is clicked and reloads the formats, and an NMEA list is polled.
#include "workspace_fixture.h"
#include "support/draw_check.h"

#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"
#include "widgets/config/message_format.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using wstest::json;
namespace tnv = norv::commands_tnv;

// Counts how often the application resizes this device's plot buffers.
class CountingDevice : public ::Device::NorvDevice
{
public:
    using ::Device::NorvDevice::NorvDevice;
    void resizeDataStores() override
    {
        ++resizes;
        ::Device::NorvDevice::resizeDataStores();
    }
    std::atomic<int> resizes{0};
};

class Formats : public wstest::Workspace
{
protected:
    // `setup` runs on the emulator before the unit connects.
    CountingDevice* start(tltest::Emulator::Link link, const std::vector<json>& setup = {})
    {
        EXPECT_TRUE(emulator.start(link, monitortest::demoArgs(dir.file("emulator-tx.bin")))) << emulator.error();
        for (const json& command : setup)
            EXPECT_TRUE(emulator.controlOk(command)) << emulator.error();
        Application::DeviceManager& manager = state->deviceManager();
        auto owned = std::make_unique<CountingDevice>(devtest::emulatorConnection(link, emulator));
        CountingDevice* d = owned.get();
        manager.addDevice(std::move(owned));
        EXPECT_TRUE(manager.connect(d, true, true));
        EXPECT_TRUE(waitFor([&] { return d->isActive() && manager.connectedCount() == 1; })) << noticeTitles();
        EXPECT_TRUE(clickTab("Configure"));
        configure = tab<View::Configuration>("Configure");
        EXPECT_TRUE(configure);
        EXPECT_TRUE(waitFor([&] { return d->config().configLoaded.load(); }, 15000)) << noticeTitles();
        return d;
    }

    Widget::SplitViewContent* open(const char* title)
    {
        Widget::SplitViewContent* section = configure->sections().findSection(title);
        if (section)
            configure->sections().open(section);
        frames(3);
        return section;
    }

    ImGuiWindow* pane()
    {
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if (std::string(w->Name).find("Config Section Headers") != std::string::npos && w->Active)
                return w;
        return nullptr;
    }

    // Scrolls the section list until the control is in view, then clicks it.
    bool press(const std::string& key)
    {
        ImVec2 at;
        if (!waitFor([&] { return View::findItem(key, &at); }, 3000))
            return false;
        if (ImGuiWindow* w = pane(); w && (at.y < w->InnerRect.Min.y + 30 || at.y > w->InnerRect.Max.y - 30))
        {
            ImGui::SetScrollY(w, w->Scroll.y + at.y - (w->InnerRect.Min.y + w->InnerRect.Max.y) / 2);
            frames(3);
        }
        if (!click(key))
            return false;
        frames(2); // an opened list takes its place
        return true;
    }

    // Scrolls the open list to its end.
    void scrollListToEnd()
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        ASSERT_FALSE(g.OpenPopupStack.empty());
        ImGuiWindow* list = g.OpenPopupStack.back().Window;
        ASSERT_NE(list, nullptr);
        ImGui::SetScrollY(list, list->ScrollMax.y);
        frames(2);
    }

    std::string stored(int set, int field, const std::string& key)
    {
        json answer;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", set}, {"field", field}, {"key", key}}, &answer))
            << emulator.error();
        return answer["hex"].is_string() ? answer["hex"].get<std::string>() : std::string("none");
    }

    std::vector<std::string> logged(int set, int field)
    {
        json log;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log)) << emulator.error();
        std::vector<std::string> out;
        for (const json& e : log["log"])
            if (e[0].get<int>() == set && e[1].get<int>() == field)
                out.push_back(e[2].get<std::string>());
        return out;
    }

    std::vector<norv::DescriptorRate> cachedFormat(Device::NorvDevice& d, uint8_t set, bool* changed = nullptr)
    {
        std::lock_guard<std::mutex> lock(d.config().mutex());
        auto entry = d.config().entries().find(norv::DescriptorId(tnv::MessageFormat::DESCRIPTOR, set));
        if (entry == d.config().entries().end())
            return {};
        if (changed)
            *changed = entry->second.changed;
        const auto* f = std::any_cast<tnv::MessageFormat>(&entry->second.value);
        return f ? std::vector<norv::DescriptorRate>(f->descriptors, f->descriptors + f->num_descriptors)
                 : std::vector<norv::DescriptorRate>{};
    }

    static std::string fieldName(uint8_t set, uint8_t field)
    {
        std::string name;
        Application::getDataDictionary()->getName(norv::CompositeDescriptor(set, field), name);
        return name;
    }

    tltest::Emulator emulator;
    View::Configuration* configure = nullptr;
};

using Rates = std::vector<norv::DescriptorRate>;

TEST_F(Formats, AFieldAndGpsTimeAreWrittenAndFactoryStreamingRunsOnce)
{
    // The sensor set starts with one field at 100 Hz and no time field.
    CountingDevice* unit = start(tltest::Emulator::Link::Pty,
                                 {{{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x0F}, {"hex", "800104000a"}}});
    ASSERT_TRUE(unit && configure);
    ASSERT_TRUE(open("Message Format"));

    // Delta theta from the add list, at 100 Hz of the 1000 Hz base rate.
    const std::string theta = fieldName(0x80, 0x07);
    ASSERT_TRUE(press("Sensor Data/Add Field"));
    ASSERT_TRUE(press("Sensor Data/add " + theta));
    ASSERT_TRUE(press("Sensor Data" + theta + "/rate"));
    scrollListToEnd();
    ASSERT_TRUE(press("Sensor Data" + theta + "/100"));
    ASSERT_TRUE(press("Sensor Data/GPS Time"));
    EXPECT_EQ(cachedFormat(*unit, 0x80), (Rates{{0x12, 10}, {0x04, 10}, {0x07, 10}}));
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_message_format.png"));

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    EXPECT_EQ(stored(0x0C, 0x0F, "80"), "800312000a04000a07000a");

    // Factory streaming, queued behind a slow task so that a second click
    // finds it still pending.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));
    ::Device::taskQueueOf(*unit).addTask(Utility::TaskBase::Id(), [](::Device::NorvDevice&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return norv::CompositeResult();
    });
    const int resizesBefore = unit->resizes.load();
    ASSERT_TRUE(press("Message Format/Factory Streaming"));
    ASSERT_TRUE(press("Message Format/Factory Streaming"));
    ASSERT_TRUE(Widget::MessageFormatConfig::factoryStreamingBusy(*unit));
    // The selectors wait for the task: this tick is not taken.
    ASSERT_TRUE(press("Sensor Data/GPS Time"));
    bool changed = true;
    EXPECT_EQ(cachedFormat(*unit, 0x80, &changed), (Rates{{0x12, 10}, {0x04, 10}, {0x07, 10}}));
    EXPECT_FALSE(changed);

    ASSERT_TRUE(waitFor([&] { return !Widget::MessageFormatConfig::factoryStreamingBusy(*unit); }, 15000));
    frames(3);
    EXPECT_EQ(logged(0x0C, 0x10).size(), 1u);
    // Every stream switched on (WRITE, set, on), then read back (READ).
    std::vector<std::string> writes;
    for (const std::string& payload : logged(0x0C, 0x11))
        if (payload.compare(0, 2, "01") == 0)
            writes.push_back(payload);
    for (const char* on : {"018001", "018201"})
        EXPECT_NE(std::find(writes.begin(), writes.end(), on), writes.end()) << on;
    // The emulator's factory formats are in the cache and on the page.
    EXPECT_EQ(cachedFormat(*unit, 0x80), (Rates{{0x12, 10}, {0x07, 10}, {0x08, 10}}));
    View::enableItemLocator(true);
    frames(2);
    ImVec2 at;
    EXPECT_TRUE(View::findItem("Sensor Data/remove " + fieldName(0x80, 0x08), &at));
    // Once by the read on the device thread, once when the page collects the task.
    EXPECT_EQ(unit->resizes.load() - resizesBefore, 2);
    EXPECT_FALSE(noticeSeen("Partial Failure")) << noticeTitles();

    // Refused: the pending edit stays, one notice tells.
    ASSERT_TRUE(press("Sensor Data/GPS Time"));
    const Rates edited = cachedFormat(*unit, 0x80);
    ASSERT_EQ(edited, (Rates{{0x07, 10}, {0x08, 10}}));
    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x10}, {"code", 4}}));
    const size_t noticesBefore = notices.size();
    ASSERT_TRUE(press("Message Format/Factory Streaming"));
    ASSERT_TRUE(waitFor([&] { return !Widget::MessageFormatConfig::factoryStreamingBusy(*unit); }, 15000));
    frames(3);
    EXPECT_EQ(notices.size(), noticesBefore + 1) << noticeTitles();
    EXPECT_TRUE(noticeSeen("Partial Failure")) << noticeTitles();
    EXPECT_EQ(cachedFormat(*unit, 0x80, &changed), edited);
    EXPECT_TRUE(changed);
}

// A field's name longer than its column in the default window is read
// whole, on as many lines as it takes, never cut short.
// The "All Fields" row shows the rate its fields stream at, or that their
// rates differ: never a rate none of them has.
TEST_F(Formats, AllFieldsShowsTheRateItsFieldsStreamAt)
{
    // Two fields at 100 Hz of the 1000 Hz base rate.
    CountingDevice* unit = start(tltest::Emulator::Link::Pty,
                                 {{{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x0F}, {"hex", "800204000a05000a"}}});
    ASSERT_TRUE(unit && configure);
    ASSERT_TRUE(open("Message Format"));
    frames(3);
    // The text drawn inside a control.
    const auto shownIn = [](const std::string& key) {
        ImVec2 min, max;
        std::string text;
        if (View::findItemRect(key, &min, &max))
            for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                if (r.bounds.min.x >= min.x - 1 && r.bounds.max.x <= max.x + 1 && r.bounds.min.y >= min.y - 1
                    && r.bounds.max.y <= max.y + 1)
                    text += r.text;
        return text;
    };
    const std::string accel = "Sensor Data" + fieldName(0x80, 0x04) + "/rate";
    const std::string gyro = "Sensor Data" + fieldName(0x80, 0x05) + "/rate";
    const std::string all = "Sensor Dataall_fields/rate";
    ASSERT_FALSE(shownIn(accel).empty());
    EXPECT_EQ(shownIn(gyro), shownIn(accel));
    EXPECT_EQ(shownIn(all), shownIn(accel));
    EXPECT_FALSE(TestSupport::textShown("All Fields (rates differ)"));

    // One field at another rate: the row says they differ.
    ASSERT_TRUE(press(gyro));
    scrollListToEnd();
    ASSERT_TRUE(press("Sensor Data" + fieldName(0x80, 0x05) + "/200"));
    frames(3);
    EXPECT_NE(shownIn(gyro), shownIn(accel));
    EXPECT_TRUE(TestSupport::textShown("All Fields (rates differ)"));
}

TEST_F(Formats, ALongFieldNameIsReadWholeInTheDefaultWindow)
{
    CountingDevice* unit = start(tltest::Emulator::Link::Pty,
                                 {{{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x0F}, {"hex", "80010c000a"}}});
    ASSERT_TRUE(unit && configure);
    resize(1280, 720);
    ASSERT_TRUE(open("Message Format"));
    const std::string euler = fieldName(0x80, 0x0C);
    ASSERT_EQ(euler, "Complementary Filter Euler Angles");
    const auto shownText = [] {
        std::string all; // its lines one after another
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            all += r.text + " ";
        return all;
    };
    ASSERT_TRUE(waitFor([&] { return shownText().find("Complementary") != std::string::npos; }, 3000)) << shownText();
    frames(2);
    EXPECT_NE(shownText().find(euler + " "), std::string::npos) << shownText();
    EXPECT_EQ(shownText().find("..."), std::string::npos) << shownText();
    EXPECT_EQ(drawFaults(), "");
}

TEST_F(Formats, NmeaPollSendsTheListAsItWasAtTheClick)
{
    CountingDevice* unit = start(tltest::Emulator::Link::Pty);
    ASSERT_TRUE(unit && configure);
    ASSERT_TRUE(open("NMEA Message Format"));

    // GGA from the filter (500 Hz) at 1 Hz.
    ASSERT_TRUE(press("NMEA Message Format/Add..."));
    ASSERT_TRUE(press("NMEA Message Format/item GGA"));
    ASSERT_TRUE(press("NMEA Message Format/rate 0"));
    ASSERT_TRUE(press("NMEA Message Format/1 Hz"));

    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));
    ASSERT_TRUE(click("NMEA Message Format/Poll"));
    // Edited right after the click: the queued poll keeps GGA.
    ASSERT_TRUE(press("NMEA Message Format/sentence 0"));
    ASSERT_TRUE(press("NMEA Message Format/item RMC"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("NMEA Poll", "Ok"); }, 10000)) << noticeTitles();
    // suppress ACK 0, count 1, GGA, GN, filter, decimation 500
    EXPECT_EQ(logged(0x0C, 0x04), (std::vector<std::string>{"000101018201f4"}));

    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x04}, {"code", 4}}));
    ASSERT_TRUE(click("NMEA Message Format/Poll"));
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& m : notices)
                if (m.title == "NMEA Poll" && m.level == Widget::Message::Error)
                    return true;
            return false;
        },
        10000))
        << noticeTitles();
    EXPECT_EQ(logged(0x0C, 0x04).back(), "000104018201f4"); // RMC now
}

} // namespace
