// The "Magnetic Calibration" page of the Configure tab in the real
// application under Xvfb, against the demo emulator: points collected from
// a stream, the ellipsoid fit chosen from the list and drawn (red points,
// grey sphere), and Write storing the fit on the unit.
#include "configure_fixture.h"

#include "widgets/calibration/mag_cal_page.h"
#include "widgets/calibration/mag_cal_device.h"

#include <cmath>

namespace {

using wstest::json;
namespace tnv = norv::commands_tnv;

class ConfigureMagCal : public wstest::ConfigurePage
{
protected:
    // Pixels of the right half (the 3D view) near a colour.
    int pixelsLike(int r, int g, int b, int tol)
    {
        // A failed read-back gives -1, not 0, and the callers ask for more than 50, so a missing
        // frame fails the test just as an empty view does.
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!backend->readPixels(rgba, w, h))
            return -1;
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x)
            {
                // The buffer is row by row with four bytes per pixel; alpha is ignored. In a frame
                // 800 wide, pixel (400, 2) starts at byte 4 * (2 * 800 + 400) = 8000.
                const uint8_t* p = &rgba[size_t(4 * (y * w + x))];
                n += std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
            }
        return n;
    }
    // A control that can't be brought into view is not clicked, because the click is tried only
    // after reveal succeeds.
    bool press(const std::string& key) { return reveal(key) && click(key); }

    tltest::Emulator emulator;
};

TEST_F(ConfigureMagCal, CollectFitDrawAndWrite)
{
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--demo"})) << emulator.error();
    View::Configuration* configure = openPage(emulator, tltest::Emulator::Link::Pty, "Magnetic Calibration");
    ASSERT_NE(configure, nullptr);
    auto* page = dynamic_cast<Widget::MagCalSection*>(configure->sections().findSection("Magnetic Calibration"));
    ASSERT_NE(page, nullptr);
    const auto store = page->getStore(*device(0), false);
    ASSERT_TRUE(store);
    // The demo's own streams stop: samples come from the script below.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x11}, {"hex", "8000"}}));

    ASSERT_TRUE(press("Magnetic Calibration/Start###collect_stop_start"));
    frames(2);
    ASSERT_EQ(store->mode, Widget::MagCalDataStore::COLLECTING);
    // An ellipsoid: 0.3, 0.25 and 0.2 gauss half-axes around (0.05, -0.05, 0.1).
    json script = json::array();
    // The points wind down the ellipsoid: z falls from 0.9933 to -0.9933 in steps of 2/150, so r
    // never reaches zero at a pole. Each point turns a further 2.4 radians, about 137.5 degrees,
    // which spreads neighbours around the axis and gives the fit samples on all sides.
    for (int i = 0; i < 150; ++i)
    {
        const double z = 1 - (2 * i + 1) / 150.0, r = std::sqrt(1 - z * z), a = 2.399963229728653 * i;
        script.push_back(json::array({json::array(
            {0x06, magcal_test::magHex(float(0.05 + 0.3 * r * std::cos(a)), float(-0.05 + 0.25 * r * std::sin(a)),
                                       float(0.1 + 0.2 * z))})}));
    }
    ASSERT_TRUE(emulator.controlOk(
        {{"cmd", "stream"}, {"id", "mag"}, {"set", 0x80}, {"script", script}, {"rate_hz", 100}, {"count", 150}}));
    // Waiting for 120 of the 150 samples leaves room for 30 that never become points. The stream
    // may still be adding some, so the size is read under the store's mutex.
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard<std::mutex> lock(store->mutex);
        return store->points.size() >= 120;
    }, 15000));
    ASSERT_TRUE(press("Magnetic Calibration/Stop###collect_stop_start"));

    ASSERT_TRUE(press("Magnetic Calibration/##CalibrationSelector"));
    frames(2);
    pickListItem(2, 3);
    frames(3);
    // The selector shows that the pick landed on the intended entry; without this check a valid
    // fit of another kind could pass for it.
    EXPECT_EQ(store->selector, 2);
    EXPECT_EQ(store->fitStatus, Widget::MagCalDataStore::FIT_VALID);
    EXPECT_TRUE(page->calSphere->visible);
    backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_magcal.png");
    // The tolerances are wide because drawn colours vary: red from 145 up with green and blue to
    // 110 counts as a point, and 88 to 168 in all three channels counts as the sphere.
    EXPECT_GT(pixelsLike(255, 0, 0, 110), 50) << "red points";
    EXPECT_GT(pixelsLike(128, 128, 128, 40), 50) << "grey sphere";

    // This is a copy taken before Write, so the comparison below is with what was pending then,
    // whatever the entry holds afterwards.
    const auto pending = std::any_cast<tnv::MagSoftIronMatrix>(
        device(0)->config().entries().at(norv::DescriptorId(tnv::MagSoftIronMatrix::DESCRIPTOR, 0)).value);
    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    json m;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x3B}}, &m));
    const auto written = magcal_test::floatsOf(m["hex"].get<std::string>());
    ASSERT_EQ(written.size(), 9u);
    // Exact equality is intended: the matrix travels as float32 and is not recalculated on the
    // way.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(written[i], pending.offset[i]) << i;
    EXPECT_NE(written[0], 1.0f) << "the fit, not the identity, went to the unit";
}

} // namespace
