// The magnetometer calibration page's controls, headless, on a device
// without a link: modes, which buttons are live, the clear confirmations,
// manual edits and "Reset", the device's calibration shown read-only, and a
// device whose cache lacks the calibration.
#include "support/draw_check.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/headless_imgui.h"

#include "device/device_fixture.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/calibration/mag_cal_page.h"
#include "widgets/config/norv_config_widget.h"

#include "app/preferences.h"
#include "app/state.h"
#include "widgets/web/web_settings.h"

#include "click_frames.h"
#include "field_strength_server.h"
#include "mag_cal_device.h"

#include <cmath>
#include <chrono>
#include <functional>
#include <thread>

namespace {

namespace tnv = norv::commands_tnv;
using Widget::MagCalDataStore;
using Widget::MagCalSection;

// Drives the real page through whole ImGui frames. Tests act by clicking or typing at an item's
// located position, or by changing the shared store directly, and then look at the store, the
// scene and the device's cache.
class MagCalControls : public HeadlessImGui
{
protected:
    // The ImGui base is set up first, and the item locator is on before the first frame so that
    // click and type can find items by label. The store is the one the page itself uses for this
    // device, so changes made by either side are seen by the other.
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        View::enableItemLocator(true);
        caltest::mapTypingKeys();
        magcal_test::prepareOffline(device, true);
        store = page.getStore(device);
        ASSERT_TRUE(store);
    }
    void TearDown() override
    {
        // The locator switch is not part of the fixture object, so it would stay on for later
        // tests if it were not turned off here.
        View::enableItemLocator(false);
        HeadlessImGui::TearDown();
    }
    void frame()
    {
        newFrame();
        // The draw call must stand on the left: with the operands swapped, the short circuit would
        // stop drawing the panel after the first edit. The flag stays set once a frame has
        // reported an edit.
        edited = page.drawMenuPanel(device) || edited;
        endFrame();
    }
    // The text the panel drew in one frame.
    std::string frameText()
    {
        newFrame();
        // Logging starts after the panel's frame has begun, and the text is copied before
        // LogFinish, which clears the buffer. The panel's return value is dropped, so this frame
        // does not count towards the edited flag.
        ImGui::LogToBuffer();
        page.drawMenuPanel(device);
        std::string text = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        endFrame();
        return text;
    }
    // Draws one frame first, so that the position belongs to the current layout and label.
    // Disabled items are found as well, which lets tests click them and check that nothing
    // happens. A failed ASSERT leaves this helper but not the calling test.
    void click(const std::string& label)
    {
        frame();
        ImVec2 at;
        ASSERT_TRUE(View::findItem("Magnetic Calibration/" + label, &at)) << label;
        caltest::clickInFrames(at, [&] { frame(); });
    }
    // Clicks the item, types over its value and presses Enter.
    void type(const std::string& label, const std::string& text)
    {
        frame();
        ImVec2 at;
        ASSERT_TRUE(View::findItem("Magnetic Calibration/" + label, &at)) << label;
        // The typing is spread over frames drawn by frame(), so an edit reported in one of them
        // ends up in the edited flag.
        caltest::typeInFrames(at, text, [&] { frame(); });
    }
    // With both flags set the empty id is ignored and a popup at whatever level counts. The
    // question is asked in a frame of its own, without drawing the page.
    bool popupOpen()
    {
        newFrame();
        const bool open = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
        endFrame();
        return open;
    }
    // A sphere of radius 0.5 around (0.1, 0.2, 0.3), as collected points.
    void collectSphere()
    {
        // The store is locked before the scene, here and in addVerifyPoint. Keep this order: two
        // threads taking the two locks the other way round could block each other.
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        for (int i = 0; i < 60; ++i)
        {
            // Heights run evenly from 59 / 60 down to -59 / 60, so the root is never taken of a
            // negative number. r is the circle's radius at that height, and the fixed turn per
            // point spreads the points around the axis.
            const double z = 1 - (2 * i + 1) / 60.0, r = std::sqrt(1 - z * z), a = 2.399963229728653 * i;
            const Three::Vector3 p(float(0.1 + 0.5 * r * std::cos(a)), float(0.2 + 0.5 * r * std::sin(a)),
                                   float(0.3 + 0.5 * z));
            // A point lives in two places: add3DPoint puts it into the scene, and the returned
            // handle goes into the store's list. Tests therefore check the list's size and the
            // scene count separately.
            store->points.push_back(page.add3DPoint(p, MagCalSection::MAG_POINT));
        }
        store->calculateStatistics();
    }
    void addVerifyPoint()
    {
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        store->verifyPoints.push_back(page.add3DPoint(Three::Vector3(0.5f, 0, 0), MagCalSection::VERIFY_POINT));
    }
    // Tells hiding from deleting: a hidden point still counts unless visibleOnly is set, while a
    // deleted one is gone from both counts.
    int sceneCount(const std::string& name, bool visibleOnly = false)
    {
        int n = 0;
        for (const auto& child : page.scene3D.scene->children())
            n += child->name == name && (!visibleOnly || child->visible);
        return n;
    }
    // Looks the entry up on each call, so it finds the one the cache holds at that moment. A
    // missing descriptor makes at() throw.
    Device::Config::ConfigDataState& entry(norv::CompositeDescriptor d)
    {
        return device.config().entries().at(norv::DescriptorId(d, 0));
    }

    // Members are destroyed from last to first, so the store handle and the page go before the
    // device, and the device before the application state.
    devtest::AppState                app;
    Device::NorvDevice               device{magcal_test::noLink()};
    MagCalSection                    page;
    std::shared_ptr<MagCalDataStore> store;
    bool                             edited = false;
};

TEST_F(MagCalControls, StartEndsTheOtherModeAndPointButtonsWaitForPointsAndSelection)
{
    // ImGui takes the text after ### as the id, so a button keeps its identity while its label
    // changes between Start and Stop. The lookup uses the full label, so naming it also checks
    // which state the button shows.
    click("Start###collect_stop_start");
    EXPECT_EQ(store->mode, MagCalDataStore::COLLECTING);
    click("Start###verify_stop_start");
    EXPECT_EQ(store->mode, MagCalDataStore::VERIFYING);
    click("Start###collect_stop_start");
    EXPECT_EQ(store->mode, MagCalDataStore::COLLECTING);

    // Hide and clear: not while collecting, not without points.
    collectSphere();
    // There are 60 points by now, so collecting mode is the one thing that keeps this click from
    // hiding them.
    click("Hide###collect_show_hide");
    EXPECT_FALSE(store->pointsHidden);
    click("Stop###collect_stop_start");
    EXPECT_EQ(store->mode, MagCalDataStore::IDLE);
    click("Hide###collect_show_hide");
    EXPECT_TRUE(store->pointsHidden);
    EXPECT_EQ(sceneCount(MagCalSection::MAG_POINT, true), 0);
    EXPECT_FALSE(page.calSphere->visible);
    click("Show###collect_show_hide"); // shows the sphere also before any fit
    EXPECT_EQ(sceneCount(MagCalSection::MAG_POINT, true), 60);
    EXPECT_TRUE(page.calSphere->visible);

    // "Delete Point" only with a selection.
    click("Delete Point");
    EXPECT_EQ(store->points.size(), 60u);
    // The selection is a plain pointer to a point that the list owns. Deleting that point must
    // also reset the pointer, or it would refer to freed memory; the nullptr check below covers
    // this.
    store->selectedPoint = store->points[7].get();
    click("Delete Point");
    EXPECT_EQ(store->points.size(), 59u);
    EXPECT_EQ(sceneCount(MagCalSection::MAG_POINT), 59);
    EXPECT_EQ(store->selectedPoint, nullptr);

    // Verification points: the same rules.
    click("Hide###verify_show_hide");
    // No verification point exists yet, so the click had no effect; the same click works once one
    // is added.
    EXPECT_FALSE(store->verifyPointsHidden);
    addVerifyPoint();
    click("Hide###verify_show_hide");
    EXPECT_TRUE(store->verifyPointsHidden);
    EXPECT_EQ(sceneCount(MagCalSection::VERIFY_POINT, true), 0);
}

TEST_F(MagCalControls, StartingVerificationShowsItsSphereAtRadiusB)
{
    // B = 0 (no points, no field strength given): the sphere keeps its scale.
    click("Start###verify_stop_start");
    EXPECT_TRUE(page.verifySphere->visible);
    EXPECT_EQ(page.verifySphere->scale, Three::Vector3(1, 1, 1));
    click("Stop###verify_stop_start");
    // Stopping leaves the sphere in view. It is the next start that applies the new radius.
    EXPECT_TRUE(page.verifySphere->visible);
    // With the given field in use, B is 0.7 although no points were collected, and the sphere is
    // scaled to it around the origin.
    store->useReferenceField = true;
    store->referenceField    = 0.7;
    click("Start###verify_stop_start");
    EXPECT_EQ(page.verifySphere->scale, Three::Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_EQ(page.verifySphere->position, Three::Vector3(0, 0, 0));
}

TEST_F(MagCalControls, ClearConfirmationsEmptyTheirListAndHideItsSphere)
{
    collectSphere();
    addVerifyPoint();
    // No fit or verification has run here, so the spheres are shown by hand; otherwise the check
    // that clearing hides one would prove nothing.
    page.calSphere->visible = page.verifySphere->visible = true;

    click("Clear##DataControls");
    ASSERT_TRUE(popupOpen());
    // Calls the button's handler directly. The assertion before it shows that the click on "Clear"
    // only asked, and the list is emptied by the confirmation.
    page.clearPointsPopup.button1.onClick();
    EXPECT_TRUE(store->points.empty());
    EXPECT_EQ(sceneCount(MagCalSection::MAG_POINT), 0);
    EXPECT_FALSE(page.calSphere->visible);
    // The statistics are worked out again for the empty list and do not keep the old radius.
    EXPECT_EQ(store->meanRadius, 0);
    EXPECT_EQ(sceneCount(MagCalSection::VERIFY_POINT), 1);

    // Verifying when the confirmation comes: its sphere stays.
    click("Clear##VerifyControls");
    ASSERT_TRUE(popupOpen());
    // Set after the popup has opened, to cover a mode that changes while the question is still on
    // screen.
    store->mode = MagCalDataStore::VERIFYING;
    page.clearVerifyPopup.button1.onClick();
    EXPECT_TRUE(store->verifyPoints.empty());
    EXPECT_EQ(sceneCount(MagCalSection::VERIFY_POINT), 0);
    EXPECT_TRUE(page.verifySphere->visible);
}

TEST_F(MagCalControls, MatrixEditMarksOnlySoftIronAndMovesTheSphereWithoutRefitting)
{
    collectSphere();
    // With selector 1 the panel shows the pending calibration and accepts edits. The test of the
    // device's copies leaves the selector at its initial value, where the table is read-only.
    store->selector = 1;
    frame(); // copies the cache into the store
    page.updateCalibration(device, false);
    ASSERT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);
    // The fit marks the entries as changed. The marks are cleared so that those seen later come
    // from the edit alone.
    entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed = false;
    entry(tnv::MagHardIronOffset::DESCRIPTOR).changed = false;
    // These are copies, taken before the edit overwrites the fitted values.
    const tnv::MagSoftIronMatrix fitted = store->softIron;
    const double                 rmse   = store->fitRmse;
    const Three::Vector3         scale  = page.calSphere->scale;
    // The points lie on an exact sphere, so little more than float rounding is left as error.
    EXPECT_LT(rmse, 1e-4);

    type("Matrix", "2"); // the middle entry of the 3 x 3 table
    EXPECT_TRUE(edited);
    EXPECT_FLOAT_EQ(store->softIron.offset[4], 2);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        EXPECT_EQ(store->softIron.offset[i], fitted.offset[i]) << i; // no refit
    EXPECT_TRUE(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed);
    EXPECT_FALSE(entry(tnv::MagHardIronOffset::DESCRIPTOR).changed);
    // The error must grow clearly. The added 1e-3 keeps the bound meaningful even if the fit left
    // an error of exactly 0.
    EXPECT_GT(store->fitRmse, 100 * rmse + 1e-3);
    EXPECT_NE(page.calSphere->scale.y, scale.y);
    EXPECT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);

    entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed = false;
    click("Reset");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(store->softIron.offset[i], i % 4 == 0 ? 1.f : 0.f) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(store->hardIron.offset[i], 0.f) << i;
    EXPECT_TRUE(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed);
    EXPECT_TRUE(entry(tnv::MagHardIronOffset::DESCRIPTOR).changed);
    // The error of the uncalibrated points.
    tnv::MagSoftIronMatrix identity;
    identity.offset = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    // Works out the error independently of the page, with the identity matrix and a default
    // offset, to compare with what the page reports after "Reset".
    const double uncalibrated = store->calculateFitRMSE(identity, tnv::MagHardIronOffset{});
    page.updateCalibration(device, true);
    EXPECT_DOUBLE_EQ(store->fitRmse, uncalibrated);
}

// A Read (or an acknowledged Write) replaces the cache's entries between
// the page's frames: the fit and a later edit land in the entries the cache
// holds now, with their marks.
TEST_F(MagCalControls, FitAndEditLandInEntriesAReadReplaced)
{
    collectSphere();
    store->selector = 1;
    frame();
    tnv::MagSoftIronMatrix read;
    // A diagonal of 3 differs from the identity, so a fit that went into a replaced entry would
    // leave 3 here.
    read.offset = {{3, 0, 0, 0, 3, 0, 0, 0, 3}};
    device.config().setConfig(read); // as the device thread stores a read
    device.config().setConfig(tnv::MagHardIronOffset{});
    page.updateCalibration(device, false);
    ASSERT_EQ(store->fitStatus, MagCalDataStore::FIT_VALID);
    // These refer to the values inside the cache entries, so they are taken after setConfig;
    // replacing an entry's value ends the life of what they point to.
    const auto& soft = std::any_cast<const tnv::MagSoftIronMatrix&>(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).value);
    const auto& hard = std::any_cast<const tnv::MagHardIronOffset&>(entry(tnv::MagHardIronOffset::DESCRIPTOR).value);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(soft.offset[i], store->softIron.offset[i]) << i;
    // The collected sphere's centre has y = 0.2, which is the hard iron offset the fit should
    // find.
    EXPECT_NEAR(hard.offset[1], 0.2, 1e-4);
    EXPECT_TRUE(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed);
    EXPECT_TRUE(entry(tnv::MagHardIronOffset::DESCRIPTOR).valid);

    // Replaces the entry once more, after the fit, so the typed 2 has to reach an entry that the
    // page has not written to before.
    device.config().setConfig(read);
    type("Matrix", "2");
    EXPECT_FLOAT_EQ(std::any_cast<const tnv::MagSoftIronMatrix&>(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).value)
                        .offset[4],
                    2);
}

// While a task replaces the cache (or the host blocks edits) the calibration
// controls are drawn disabled: typing, "Reset" and the selector change
// nothing, and the values the task stores are shown afterwards.
TEST_F(MagCalControls, CalibrationControlsWaitForTasksThatReplaceTheCache)
{
    collectSphere();
    store->selector = 1;
    frame();
    // Both reasons for disabling are tried separately: the first pass sets the cache's writing
    // flag, the second uses an edit block, which ends with the pass because the object goes out of
    // scope.
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way == 0 ? "cache writing" : "edit block");
        device.config().writing = way == 0;
        Widget::ConfigEditBlock block(way == 1);
        entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed = false;
        entry(tnv::MagHardIronOffset::DESCRIPTOR).changed = false;
        type("Matrix", "5");
        click("Reset");
        const auto& soft =
            std::any_cast<const tnv::MagSoftIronMatrix&>(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).value);
        EXPECT_NE(soft.offset[4], 5.f);
        EXPECT_NE(store->softIron.offset[4], 5.f);
        EXPECT_FALSE(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed);
        EXPECT_FALSE(entry(tnv::MagHardIronOffset::DESCRIPTOR).changed);
        // The flag gathers the results of all frames since SetUp, so a single frame reporting an
        // edit would show here.
        EXPECT_FALSE(edited);
    }
    device.config().writing = false;
    tnv::MagSoftIronMatrix written;
    // 6 differs from the typed 5 and from the fitted values, so finding it in the store means the
    // frame copied the newly stored entry.
    written.offset = {{6, 0, 0, 0, 6, 0, 0, 0, 6}};
    device.config().setConfig(written);
    frame();
    EXPECT_EQ(store->softIron.offset[0], 6.f);
}

TEST_F(MagCalControls, CurrentCalibrationShowsTheDeviceCopiesReadOnly)
{
    // The device applies diag(2, 2, 2); the pending value differs.
    tnv::MagSoftIronMatrix onDevice;
    onDevice.offset = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
    // An entry keeps the device's copy beside the pending value. Changing the copy alone makes the
    // two differ: 2 on the diagonal against 1.
    entry(tnv::MagSoftIronMatrix::DESCRIPTOR).deviceValue = onDevice;
    // The fit status belongs to the pending calibration. It is set to valid to show that the panel
    // still prints "N/A" for the device's copies.
    store->fitStatus = MagCalDataStore::FIT_VALID;

    const std::string text = frameText();
    EXPECT_NE(text.find("N/A"), std::string::npos) << text;
    EXPECT_EQ(text.find("Valid"), std::string::npos) << text;
    // The bytes C2 B2 are the UTF-8 form of the superscript two.
    EXPECT_NE(text.find("gauss\xC2\xB2"), std::string::npos) << text;
    EXPECT_EQ(store->matrixInputs[0].editValue, 2);
    EXPECT_EQ(store->matrixInputs[1].editValue, 0);

    type("Matrix", "7");
    EXPECT_FALSE(edited);
    const auto& pending = std::any_cast<const tnv::MagSoftIronMatrix&>(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).value);
    // The value typed into the read-only table must not leak into the pending matrix, which keeps
    // its 1.
    EXPECT_EQ(pending.offset[4], 1);
    EXPECT_FALSE(entry(tnv::MagSoftIronMatrix::DESCRIPTOR).changed);
}

TEST_F(MagCalControls, GetFromWebNeedsTheKeyAndSetsTheFieldStrength)
{
    fieldtest::Child  server({"/usr/bin/python3", fieldtest::SERVER});
    // The child process prints its port as its first line; an empty line means it did not start,
    // and the test stops.
    const std::string port = server.line();
    ASSERT_FALSE(port.empty());
    Widget::WebSettings web;
    web.geomagneticCalculatorAddress = "http://127.0.0.1:" + port + "/ok";
    Widget::setWebSettings(web);
    store->useReferenceField = true;
    // The start value 0.4 differs from the 0.52 expected at the end, so the answer must really
    // have been stored.
    store->referenceField    = 0.4;
    // Takes the notices out of the application state, so the later count of one does not include
    // the earlier error.
    const auto notices = [&] { return app.state->notifications().take(); };

    // No key in the settings: no request, one error.
    click("Get From Web");
    auto taken = notices();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].level, Widget::Message::Error);
    EXPECT_EQ(taken[0].title, "Field Strength from Web");
    EXPECT_NE(taken[0].text.find("GeomagneticCalculator"), std::string::npos);
    EXPECT_FALSE(page.webQueryRunning());

    // Preferences are changed as a copy and handed back as a whole, which keeps the other
    // settings.
    auto prefs = app.state->preferences();
    prefs.keys[Application::Preferences::GEOMAGNETIC_CALCULATOR_KEY] = "K3y9z";
    app.state->setPreferences(prefs);
    click("Get From Web");
    // Waits up to 500 * 10 ms, about 5 seconds, and keeps drawing frames meanwhile, so the page
    // goes on running while the request is under way.
    for (int i = 0; i < 500 && page.webQueryRunning(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frame();
    }
    taken = notices();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].level, Widget::Message::Success);
    EXPECT_EQ(taken[0].text, "Read the field strength");
    EXPECT_DOUBLE_EQ(store->referenceField, 0.52);
    // rfind with position 0 tests for a prefix, so further parameters may follow the key in the
    // request line.
    EXPECT_EQ(server.line().rfind("PATH /ok/geomag-web/calculators/calculateIgrfwmm?lat1=0.000000&lon1=0.000000&key=K3y9z", 0), 0u);
    // The web settings are shared beyond this fixture, so they are reloaded to drop the test
    // server's address.
    Widget::reloadWebSettings();
}

TEST_F(MagCalControls, CoverageColours)
{
    const struct
    {
        double coverage;
        // Each limit belongs to the upper band: 32.9 and 33 get different colours, as do 65.9 and
        // 66.
        float  red;
    } cases[] = {{32.9, 190 / 255.0f}, {33, 140 / 255.0f}, {65.9, 140 / 255.0f}, {66, 30 / 255.0f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(MagCalSection::coverageColor(c.coverage).x, c.red) << c.coverage;
        // Coverage is text on the light panel.
        EXPECT_GE(TestSupport::contrastRatio(MagCalSection::coverageColor(c.coverage), LIGHT_GREY), TestSupport::MIN_TEXT_CONTRAST)
            << c.coverage;
    }
}

TEST_F(MagCalControls, WithoutTheCalibrationInTheCacheNothingIsDrawnOrPolled)
{
    // A second device, prepared without the calibration entries, is drawn by the same page and
    // gets its own look-up of a store.
    Device::NorvDevice bare(magcal_test::noLink());
    magcal_test::prepareOffline(bare, false);
    const auto bareStore = page.getStore(bare);
    ASSERT_TRUE(bareStore);
    // Collecting is switched on so that the missing poll task at the end comes from the missing
    // calibration and not from an idle page.
    bareStore->mode = MagCalDataStore::COLLECTING;
    newFrame();
    ImGui::LogToBuffer();
    EXPECT_FALSE(page.drawMenuPanel(bare));
    EXPECT_STREQ(ImGui::GetCurrentContext()->LogBuffer.c_str(), "");
    ImGui::LogFinish();
    endFrame();
    EXPECT_EQ(bare.taskQueue().findTask(MagCalSection::pollTaskId()), nullptr);
}

} // namespace
