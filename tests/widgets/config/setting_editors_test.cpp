// The setting editors and their pages, headless: what is drawn for which
// device and cache, the marks an edit leaves, limits and repairs, and the
// Import/Export page's place for its two parts.
#include "widgets/config/editor_fixture.h"

#include "device/device_fixture.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/cached_entries.h"
#include "widgets/config/config_pages.h"
#include "widgets/config/setting_editors.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace setting_editors_test {

namespace {

using norv::CompositeDescriptor;
namespace filter = norv::commands_filter;
namespace tnv = norv::commands_tnv;

// The raw values of the magnetic parameter sources this model allows. The source tests below tie 1
// to NONE and 3 to MANUAL, so a device built with this list offers WMM as well.
const uint8_t ALL_MAG_SOURCES[] = {1, 2, 3};
const norv::Capabilities::Filter FILTER_CAPS{{}, ALL_MAG_SOURCES};

// Builds a device without hardware: the descriptors stand for what a device would have reported,
// and the capabilities for what its model allows. Pass nullptr as caps for a model that has no
// filter capabilities. The device starts with no cached records, so a test has to add those itself
// before an editor has anything to show.
std::unique_ptr<Device::NorvDevice> makeDevice(const std::vector<CompositeDescriptor>& supported,
                                               const norv::Capabilities::Filter* caps = &FILTER_CAPS)
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    for (CompositeDescriptor d : supported)
        device->features().supportedDescriptors.insert(d);
    // Stores the pointer and copies nothing, so a caller's own Capabilities::Filter has to outlive
    // the device. The default is a namespace constant and meets that by itself.
    device->features().staticCapabilities.filter = caps;
    // Comes after the descriptors are inserted, because the list of PPS sources is worked out from
    // them. Done earlier, it would be built from an empty set.
    device->features().refreshSupportedPpsSources();
    // Publishing comes last so that the finished features are what gets published. A test that
    // changes supportedDescriptors afterwards has to publish again.
    device->publishFeatures();
    return device;
}

// Every filter command the Filter page edits, cached with its records.
void cacheFilterCommands(Device::Config& c)
{
    // The records are value-initialised, so their selectors and switches start at 0. Storing one
    // this way leaves its entry valid and unchanged, which the tests rely on when they look for
    // marks.
    c.setConfig(filter::AutoInitControl{});
    c.setConfig(filter::GnssSource{});
    c.setConfig(filter::HeadingSource{});
    c.setConfig(filter::PitchRollAiding{});
    c.setConfig(filter::VerticalGyroConstraintControl{});
    c.setConfig(filter::WheeledVehicleConstraintControl{});
    for (uint16_t source = 0; source < 5; ++source)
    {
        // One descriptor with five entries: the source number goes into the record and is also the
        // qualifier of its key. Without the qualifier the five would share a single key and
        // overwrite each other.
        filter::AidingMeasurementEnable a{};
        a.aiding_source = filter::AidingMeasurementEnable::AidingSource(source);
        c.setConfig(a, source);
    }
    c.setConfig(filter::GnssAntennaCalControl{});
    c.setConfig(filter::EstimationControl{});
    c.setConfig(filter::AltitudeAiding{});
    c.setConfig(filter::AutoZupt{});
    c.setConfig(filter::AutoAngularZupt{});
    c.setConfig(filter::MagneticDeclinationSource{});
    c.setConfig(filter::InclinationSource{});
    c.setConfig(filter::MagFieldMagnitudeSource{});
    c.setConfig(filter::AccelBiasModel{});
    c.setConfig(filter::AccelNoise{});
    c.setConfig(filter::GyroBiasModel{});
    c.setConfig(filter::GyroNoise{});
    c.setConfig(filter::MagNoise{});
    c.setConfig(filter::PressureAltitudeNoise{});
    c.setConfig(filter::GravityNoise{});
    c.setConfig(filter::HardIronOffsetNoise{});
    c.setConfig(filter::SoftIronMatrixNoise{});
    filter::InitializationConfiguration init{};
    init.reference_frame_selector = filter::FilterReferenceFrame::ECEF;
    c.setConfig(init);
    c.setConfig(filter::AdaptiveFilterOptions{});
    c.setConfig(filter::RelPosConfiguration{});
    c.setConfig(filter::AccelMagnitudeErrorAdaptiveMeasurement{});
    c.setConfig(filter::MagDipAngleErrorAdaptiveMeasurement{});
    c.setConfig(filter::MagMagnitudeErrorAdaptiveMeasurement{});
}

// Reads the descriptors back from the cache keys, so the list follows cacheFilterCommands without
// being kept in step by hand. It has one element per entry, not per command: the aiding descriptor
// comes out five times, once for each source.
std::vector<CompositeDescriptor> filterDescriptors(Device::NorvDevice& device)
{
    std::vector<CompositeDescriptor> out;
    for (const auto& [key, state] : device.config().entries())
        out.push_back(norv::DescriptorId(key).descriptor());
    return out;
}

// Returns the page's first widget that is a W, or null if it has none. The page keeps ownership,
// so the pointer is good only as long as the page is.
template<class W>
W* find(Widget::SplitViewContent& page)
{
    for (const auto& widget : page.widgets)
        if (auto* w = dynamic_cast<W*>(widget.get()))
            return w;
    return nullptr;
}

// A mark is either half of an entry's state: changed by an edit, or not valid. True as soon as one
// entry has either; an empty cache gives false.
bool anyMarked(Device::NorvDevice& device)
{
    for (const auto& [key, state] : device.config().entries())
        if (state.changed || !state.valid)
            return true;
    return false;
}

} // namespace

//============================================================================
// Framework
//============================================================================

TEST_F(Editors, WhatIsDrawnDependsOnSupportAndCache)
{
    // Serves only as a source of keys for the supported list. It is not drawn, so it needs no
    // supported descriptors of its own.
    auto full = makeDevice({});
    cacheFilterCommands(full->config());
    const auto supported = filterDescriptors(*full);

    // One combination of what the device supports and what its cache holds. Only the first row has
    // both for the same commands; the others take away one side, or support a command that is not
    // among the cached ones.
    struct Case
    {
        const char* what;
        std::vector<CompositeDescriptor> supported;
        std::function<void(Device::Config&)> cache;
        bool drawn;
    } cases[] = {
        {"every command cached and supported", supported, cacheFilterCommands, true},
        {"descriptors not reported yet", {}, cacheFilterCommands, false},
        {"supported, nothing cached", supported, [](Device::Config&) {}, false},
        {"cached, none of them supported", {{0x0D, 0x01}}, cacheFilterCommands, false},
    };
    for (const Case& c : cases)
    {
        // A new device and a new page for each row, so no cached record or editor state carries
        // over from the row before.
        auto device = makeDevice(c.supported);
        c.cache(device->config());
        Widget::FilterConfig page;
        for (const auto& widget : page.widgets)
        {
            // frame() gives back how far drawing moved the layout, so 0 means the editor put
            // nothing on the page. Drawing the widgets one by one lets a failure name the editor
            // by its title.
            const float moved = frame([&] { widget->draw(*device); });
            EXPECT_EQ(moved > 0, c.drawn) << c.what << ": " << widget->title();
        }
        // Holds for the rows that draw nothing too: skipping an editor must not mark the entry it
        // skipped.
        EXPECT_FALSE(anyMarked(*device)) << c.what;
    }
}

TEST_F(Editors, AnEntryOfAnotherTypeIsSkippedNeverCast)
{
    auto device = makeDevice({filter::AutoZupt::DESCRIPTOR, filter::AidingMeasurementEnable::DESCRIPTOR});
    // A record of another command under the AutoZupt key.
    device->config().setConfig(0x0D, 0x1E, 0, Device::Config::ConfigDataState(std::any(filter::GnssSource{}), true));
    Widget::AutoZupt zupt;
    // The key matches and the command is supported, so only the type of the stored record can stop
    // the editor. Nothing is drawn, and its value pointer stays null instead of pointing into a
    // GnssSource.
    EXPECT_EQ(frame([&] { zupt.draw(*device); }), 0.0f);
    EXPECT_EQ(zupt.value, nullptr);

    // Of several aiding entries only the typed ones get a box.
    for (uint16_t source = 0; source < 3; ++source)
    {
        filter::AidingMeasurementEnable a{};
        a.aiding_source = filter::AidingMeasurementEnable::AidingSource(source);
        device->config().setConfig(a, source);
    }
    // Replaces the typed record of source 1 with an int. Sources 0 and 2 remain, which is why
    // GNSS_POS_VEL and ALTIMETER are found below and GNSS_HEADING between them is not.
    device->config().setConfig(0x0D, 0x50, 1, Device::Config::ConfigDataState(std::any(int(7)), true));
    Widget::AidingMeasurementEnable aiding;
    const auto draw = [&] { aiding.draw(*device); };
    frame(draw);
    ImVec2 at;
    EXPECT_TRUE(View::findItem("Aiding Measurement Control/GNSS_POS_VEL", &at));
    EXPECT_FALSE(View::findItem("Aiding Measurement Control/GNSS_HEADING", &at));
    EXPECT_TRUE(View::findItem("Aiding Measurement Control/ALTIMETER", &at));
    // The entry with the wrong type is passed over as it is; drawing does not flag it as invalid.
    EXPECT_FALSE(anyMarked(*device));
}

TEST_F(Editors, FramesWithoutInputChangeNoMark)
{
    auto device = makeDevice({});
    cacheFilterCommands(device->config());
    // The device was made with no descriptors because they are only known once the cache is
    // filled. The set is now filled from the cache keys and published a second time, so the page
    // sees every cached command as supported.
    device->features().supportedDescriptors.clear();
    for (CompositeDescriptor d : filterDescriptors(*device))
        device->features().supportedDescriptors.insert(d);
    device->publishFeatures();
    // Values that break the limits are shown red but not judged again.
    cached<filter::AutoZupt>(*device).threshold = -1;
    // Written straight into the cached record, past the editors, so the entry's marks stay as they
    // were. Only the middle component is NaN, which lets the test tell the axes apart below.
    cached<filter::AccelNoise>(*device).noise = {{0.1f, std::numeric_limits<float>::quiet_NaN(), 0.1f}};
    Widget::FilterConfig page;
    for (int i = 0; i < 100; ++i)
        frame([&] { page.drawMenuPanel(*device); });
    // Two kinds of validity are kept apart here. The entry's mark changes with an edit, while each
    // input's own state follows the value it shows. So the entries stay unmarked although the
    // threshold input and one noise input report invalid.
    EXPECT_FALSE(anyMarked(*device));
    auto* zupt = find<Widget::AutoZupt>(page);
    ASSERT_NE(zupt, nullptr);
    EXPECT_FALSE(zupt->input.isValid());
    auto* noise = find<Widget::AccelNoise>(page);
    ASSERT_NE(noise, nullptr);
    // Each axis is judged on its own: the NaN in inputs[1] leaves its neighbour valid.
    EXPECT_TRUE(noise->inputs[0].isValid());
    EXPECT_FALSE(noise->inputs[1].isValid());
}

// Switching ZUPT off while its threshold is -1: the threshold becomes 0 and
// the entry changed and valid; nothing else is marked.
TEST_F(Editors, ToggleMarksOnlyItsEntryAndRepairs)
{
    // Supports two commands and draws both editors in the same frame, so a click that marked more
    // than its own entry would show up on the other one.
    auto device = makeDevice({filter::AutoZupt::DESCRIPTOR, filter::GnssSource::DESCRIPTOR});
    filter::AutoZupt on{};
    on.enable = 1;
    on.threshold = -1;
    device->config().setConfig(on);
    device->config().setConfig(filter::GnssSource{});
    Widget::AutoZupt zupt;
    Widget::GnssSource source;
    const auto draw = [&] {
        zupt.draw(*device);
        source.draw(*device);
    };
    // A plain frame comes before the click, since an item has to be drawn once before its place on
    // the page can be looked up.
    frame(draw);
    ASSERT_TRUE(clickItem("Zero Velocity Update Control/enable", draw));
    const auto& state = entry(*device, filter::AutoZupt::DESCRIPTOR);
    EXPECT_TRUE(state.changed);
    EXPECT_TRUE(state.valid);
    EXPECT_EQ(cached<filter::AutoZupt>(*device).enable, 0);
    // The repair sets 0, the lowest threshold the limits allow. Without it, the entry would be
    // invalid because of a number that no longer matters with the switch off.
    EXPECT_EQ(cached<filter::AutoZupt>(*device).threshold, 0.0f);
    EXPECT_FALSE(entry(*device, filter::GnssSource::DESCRIPTOR).changed);

    // A source 0 is no entry: named with its number; picking INT_1 (third) marks it.
    EXPECT_NE(frameText(draw).find("Invalid value 0"), std::string::npos);
    ASSERT_TRUE(clickItem("GNSS Aiding Source Control/source", draw));
    // The arguments are the zero-based position and the number of entries in the open list, so 2
    // of 4 is the third. The current value 0 is not among the four.
    ASSERT_TRUE(clickListItem(2, 4, draw));
    EXPECT_EQ(cached<filter::GnssSource>(*device).source, filter::GnssSource::Source::INT_1);
    EXPECT_TRUE(entry(*device, filter::GnssSource::DESCRIPTOR).changed);
    EXPECT_TRUE(entry(*device, filter::GnssSource::DESCRIPTOR).valid);
}

// While a task reads, writes or imports the cache, or the host blocks edits,
// a click changes nothing.
TEST_F(Editors, BusyCacheDrawsEditorsDisabled)
{
    auto device = makeDevice({filter::AutoInitControl::DESCRIPTOR});
    device->config().setConfig(filter::AutoInitControl{});
    Widget::AutoInitControl editor;
    // One reason for the editors to be disabled: a flag in the device's config, or, where the flag
    // is null, the block set by the host.
    struct Case
    {
        const char* what;
        std::atomic<bool>* flag;
        bool block;
    } cases[] = {
        {"reading", &device->config().reading, false},
        {"writing", &device->config().writing, false},
        {"importing", &device->config().importing, false},
        {"host's task queued", nullptr, true},
    };
    for (const Case& c : cases)
    {
        // Set before the first frame and cleared at the end of the row, so each reason is tested
        // alone. A flag left on would make the later rows pass for the wrong reason and the final
        // click fail.
        if (c.flag)
            c.flag->store(true);
        const auto draw = [&] {
            // Works by scope: the block has to be alive while the editor draws, so it is created
            // inside the draw function. In the first three rows it gets false, and the flag alone
            // disables the editor.
            Widget::ConfigEditBlock block(c.block);
            editor.draw(*device);
        };
        frame(draw);
        // The click must still find its item: a disabled editor stays on the page and is not
        // hidden.
        ASSERT_TRUE(clickItem("Auto-initialization Control/enable", draw)) << c.what;
        EXPECT_EQ(cached<filter::AutoInitControl>(*device).enable, 0) << c.what;
        EXPECT_FALSE(entry(*device, filter::AutoInitControl::DESCRIPTOR).changed) << c.what;
        if (c.flag)
            c.flag->store(false);
    }
    // Idle again: the same click edits.
    const auto draw = [&] { editor.draw(*device); };
    // The counterpart to the rows above: it shows that they left the value alone because of the
    // block, and not because the click missed the box.
    frame(draw);
    ASSERT_TRUE(clickItem("Auto-initialization Control/enable", draw));
    EXPECT_EQ(cached<filter::AutoInitControl>(*device).enable, 1);
    EXPECT_TRUE(entry(*device, filter::AutoInitControl::DESCRIPTOR).changed);
}

//============================================================================
// Limits and repairs
//============================================================================

TEST(EditorLimits, ValuesAtAndBeyondEachLimit)
{
    // The editors are declared ahead of the table because its rows hold references to their
    // inputs. No device or frame is needed, since validate works on the number alone.
    Widget::AccelNoise noise;
    Widget::SoftIronMatrixNoise matrix;
    Widget::PressureAltitudeNoise pressure;
    Widget::GyroBiasModel bias;
    Widget::AutoZupt zupt;
    Widget::GnssAntennaCalControl antenna;
    Widget::MagFieldMagnitudeSource magnitude;
    Widget::InclinationSource inclination;
    Widget::MagneticDeclinationSource declination;
    Widget::ComplementaryFilter complementary;
    const double pi = 3.141592653589793;
    // One number put to one input. Several rows share an input, and each call judges its own value
    // whatever the previous row left behind.
    struct Case
    {
        const char* what;
        Widget::NumberInputState& input;
        // A double, so that a number too large for a float reaches validate as typed. 1e39 lies
        // above the largest float, about 3.4e38, while 3e38 still fits.
        double value;
        bool valid;
    } cases[] = {
        {"noise 0", noise.inputs[2], 0, false},
        {"noise 0.0004", noise.inputs[2], 0.0004, true},
        {"matrix noise -1", matrix.inputs[8], -1, false},
        {"pressure noise 0", pressure.inputs[0], 0, false},
        {"bias noise 0", bias.noiseInputs[0], 0, false},
        {"bias beta -5", bias.betaInputs[0], -5, true},
        {"threshold 0", zupt.input, 0, true},
        {"threshold -0.001", zupt.input, -0.001, false},
        {"threshold NaN", zupt.input, std::nan(""), false},
        {"max offset 0.5", antenna.input, 0.5, true},
        {"max offset 0.501", antenna.input, 0.501, false},
        {"magnitude 0.1", magnitude.input, 0.1, true},
        {"magnitude 1.0", magnitude.input, 1.0, true},
        {"magnitude 0.0999", magnitude.input, 0.0999, false},
        {"magnitude 1.001", magnitude.input, 1.001, false},
        {"inclination pi", inclination.input, pi, true},
        {"inclination -pi", inclination.input, -pi, true},
        {"declination +inf", declination.input, HUGE_VAL, false},
        // Beyond a float: stored as ±inf, so invalid even where any value is.
        {"bias beta 1e39", bias.betaInputs[1], 1e39, false},
        {"bias beta -1e39", bias.betaInputs[2], -1e39, false},
        {"bias beta 3e38", bias.betaInputs[0], 3e38, true},
        {"threshold 1e39", zupt.input, 1e39, false},
        {"matrix noise 1e39", matrix.inputs[0], 1e39, false},
        {"time constant 1", complementary.pitchRollInput, 1, true},
        {"time constant 1000", complementary.headingInput, 1000, true},
        {"time constant 0", complementary.pitchRollInput, 0, false},
        {"time constant 1001", complementary.headingInput, 1001, false},
    };
    // The limits differ in whether their end belongs to the range. Threshold 0, offset 0.5,
    // magnitude 0.1 and 1.0 and inclination plus or minus pi are accepted at the limit itself,
    // whereas a noise of exactly 0 is refused and 0.0004 passes.
    for (const Case& c : cases)
        EXPECT_EQ(c.input.validate(c.value), c.valid) << c.what;

    // Each number carries the unit its parameter's help names; the
    // dimensionless matrix none.
    EXPECT_EQ(noise.inputs[0].label, "X##m/s\u00b2");
    EXPECT_EQ(matrix.inputs[2].label, "M[2]");
    EXPECT_EQ(pressure.count, 1u);
    // Dear ImGui does not display what follows ## in a label but counts it as part of the item's
    // ID. The unit kept there is therefore part of the label text these lines compare.
    EXPECT_EQ(pressure.inputs[0].label, "Noise##m");
    EXPECT_EQ(zupt.input.label, "Threshold##m/s");
    // The message states the range that the rows above test. The upper end is open because
    // infinity itself is not accepted.
    EXPECT_EQ(zupt.input.invalidMessage, "Threshold value must be in range [0.000, \u221e) m/s");
    EXPECT_EQ(antenna.input.label, "Max Offset##m");
    EXPECT_EQ(inclination.input.invalidMessage, "Inclination value must be in range [-\u03c0, \u03c0] rad");
    EXPECT_EQ(complementary.pitchRollInput.label, "Pitch Roll Time Constant");
    // Whole seconds: 2.5 s reads "2".
    EXPECT_EQ(complementary.pitchRollInput.formatValue(2.5), "2");
}

TEST(EditorLimits, SwitchingOffOrHidingRepairsPerRow)
{
    using Source = filter::FilterMagParamSource;
    // One reaction of an editor to a switch or a source pick. The float goes into react as the
    // stored number and comes out as the number left after any repair.
    struct Case
    {
        const char* what;
        std::function<bool(float&)> react; // the editor's reaction; the entry's valid mark
        float value;
        float after;
        bool valid;
    };
    // The lambdas in the table capture these editors by reference, so they have to be declared
    // before it and live as long as it does.
    Widget::AutoZupt zupt;
    Widget::AutoAngularZupt angular;
    Widget::GnssAntennaCalControl antenna;
    Widget::InclinationSource inclination;
    Widget::MagFieldMagnitudeSource magnitude;
    Widget::ComplementaryFilter complementary;
    // Each row puts v into a fresh record, runs the reaction and copies the number back. A record
    // left at its default enable of 0 counts as switched off. With ZUPT off, -1 becomes 0 and the
    // entry is valid; with ZUPT on, -1 stays and the entry is invalid. Not every editor repairs:
    // the antenna offset 0.7 is above 0.5, yet it is kept and reported invalid even when switched
    // off.
    const Case cases[] = {
        {"ZUPT off, threshold -1", [&](float& v) { filter::AutoZupt r{}; r.threshold = v; bool ok = zupt.toggled(r); v = r.threshold; return ok; }, -1, 0, true},
        {"ZUPT off, threshold 2 kept", [&](float& v) { filter::AutoZupt r{}; r.threshold = v; bool ok = zupt.toggled(r); v = r.threshold; return ok; }, 2, 2, true},
        {"ZUPT on, threshold -1 kept", [&](float& v) { filter::AutoZupt r{}; r.enable = 1; r.threshold = v; bool ok = zupt.toggled(r); v = r.threshold; return ok; }, -1, -1, false},
        {"angular ZUPT off", [&](float& v) { filter::AutoAngularZupt r{}; r.threshold = v; bool ok = angular.toggled(r); v = r.threshold; return ok; }, -3, 0, true},
        {"antenna cal off keeps 0.7", [&](float& v) { filter::GnssAntennaCalControl r{}; r.max_offset = v; bool ok = antenna.toggled(r); v = r.max_offset; return ok; }, 0.7f, 0.7f, false},
        {"inclination to WMM", [&](float& v) { filter::InclinationSource r{}; r.source = Source::WMM; r.inclination = v; bool ok = inclination.picked(r); v = r.inclination; return ok; }, 4, 0, true},
        {"inclination to MANUAL kept", [&](float& v) { filter::InclinationSource r{}; r.source = Source::MANUAL; r.inclination = v; bool ok = inclination.picked(r); v = r.inclination; return ok; }, 4, 4, false},
        {"magnitude to NONE", [&](float& v) { filter::MagFieldMagnitudeSource r{}; r.source = Source::NONE; r.magnitude = v; bool ok = magnitude.picked(r); v = r.magnitude; return ok; }, 3, 0.5f, true},
        {"pitch/roll off", [&](float& v) { return complementary.onEnableCheckboxClicked(false, v, complementary.pitchRollInput); }, 0, 10, true},
    };
    for (const Case& c : cases)
    {
        // A copy, because the reaction writes to it and the table is const.
        float value = c.value;
        EXPECT_EQ(c.react(value), c.valid) << c.what;
        // Exact comparison works here because the reactions either keep the number or assign a
        // constant; nothing is computed.
        EXPECT_EQ(value, c.after) << c.what;
    }
    // The complementary filter's entry is valid only with both inputs valid.
    complementary.headingInput.validate(0);
    float tc = 0;
    // The repair and the result are separate. The pitch/roll constant goes from 0 to 10, but the
    // heading input was just given 0, which is below its minimum of 1, so the entry as a whole
    // stays invalid. In the table's last row the heading input had not been judged yet and counted
    // as valid.
    EXPECT_FALSE(complementary.onEnableCheckboxClicked(false, tc, complementary.pitchRollInput));
    EXPECT_EQ(tc, 10.0f);
}

TEST_F(Editors, ACommittedNumberMarksItsValidity)
{
    auto device = makeDevice({tnv::ComplementaryFilter::DESCRIPTOR});
    tnv::ComplementaryFilter record{};
    record.pitch_roll_enable = true;
    record.heading_enable = true;
    // Chosen because its display differs from its value: the input shows whole seconds, so writing
    // the shown text back would turn 2.5 into 2.
    record.pitch_roll_time_constant = 2.5f;
    record.heading_time_constant = 30;
    device->config().setConfig(record);
    Widget::ComplementaryFilter editor;
    const auto draw = [&] { editor.draw(*device); };
    // Several frames without input, so that a value written back by drawing would have time to
    // show in the cache.
    for (int i = 0; i < 3; ++i)
        frame(draw);
    // Shown as 2, still 2.5 in the cache.
    EXPECT_EQ(cached<tnv::ComplementaryFilter>(*device).pitch_roll_time_constant, 2.5f);
    EXPECT_FALSE(entry(*device, tnv::ComplementaryFilter::DESCRIPTOR).changed);

    // Turning heading off with a valid constant keeps it and marks the entry.
    ASSERT_TRUE(clickItem("Complementary Filter Configuration/heading_enable", draw));
    EXPECT_FALSE(cached<tnv::ComplementaryFilter>(*device).heading_enable);
    // Unlike an invalid constant, which is reset to 10, 30 lies within 1 to 1000 and stays. The
    // entry is valid because 2.5 and 30 are both in range.
    EXPECT_EQ(cached<tnv::ComplementaryFilter>(*device).heading_time_constant, 30.0f);
    EXPECT_TRUE(entry(*device, tnv::ComplementaryFilter::DESCRIPTOR).changed);
    EXPECT_TRUE(entry(*device, tnv::ComplementaryFilter::DESCRIPTOR).valid);
}

//============================================================================
// Selectors and toggles
//============================================================================

TEST_F(Editors, ThreeSourceCombosAreIndependent)
{
    auto device = makeDevice({filter::GnssSource::DESCRIPTOR, filter::HeadingSource::DESCRIPTOR,
                              filter::PitchRollAiding::DESCRIPTOR});
    device->config().setConfig(filter::GnssSource{});
    device->config().setConfig(filter::HeadingSource{});
    device->config().setConfig(filter::PitchRollAiding{});
    // The whole page is drawn rather than single editors. The three combos share the item name
    // "source", so they have to be told apart by the editor they belong to.
    Widget::FilterConfig page;
    const auto draw = [&] { page.drawMenuPanel(*device); };
    frame(draw);
    ASSERT_TRUE(clickItem("Heading Aiding Source Control/source", draw));
    ASSERT_TRUE(clickListItem(1, 8, draw)); // MAG
    EXPECT_EQ(cached<filter::HeadingSource>(*device).source, filter::HeadingSource::Source::MAG);
    EXPECT_TRUE(entry(*device, filter::HeadingSource::DESCRIPTOR).changed);
    EXPECT_FALSE(entry(*device, filter::GnssSource::DESCRIPTOR).changed);
    EXPECT_FALSE(entry(*device, filter::PitchRollAiding::DESCRIPTOR).changed);
    // Still the 0 it was cached with: opening and picking in the heading combo did not touch its
    // neighbour.
    EXPECT_EQ(cached<filter::GnssSource>(*device).source, filter::GnssSource::Source(0));
}

// Set 0x91 but not 0x92: DISABLED, RECEIVER_1, GPIO, GENERATED, in order.
TEST_F(Editors, PpsSourceListsTheDevicesSources)
{
    // The second descriptor is there for its set alone: a command from set 0x91 is what makes
    // RECEIVER_1 available.
    auto device = makeDevice({tnv::PpsSource::DESCRIPTOR, {0x91, 0x01}});
    device->config().setConfig(tnv::PpsSource{});
    Widget::HardwareConfig page;
    const auto draw = [&] { page.drawMenuPanel(*device); };
    frame(draw);
    std::vector<int> picked;
    // Picks the entries one after another and notes the value each one stores, which reveals the
    // content and order of the list through the cache.
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(clickItem("PPS Source Control/source", draw));
        ASSERT_TRUE(clickListItem(i, 4, draw));
        picked.push_back(int(cached<tnv::PpsSource>(*device).source));
    }
    // Position and value part ways after the second entry: with no RECEIVER_2, position 2 stores 3
    // and position 3 stores 4. Casting the position to a source would give 2 and 3 instead.
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_TRUE(entry(*device, tnv::PpsSource::DESCRIPTOR).changed);
}

TEST_F(Editors, FiveAidingEntriesFiveBoxesTickingTheThirdMarksOnlyIt)
{
    auto device = makeDevice({filter::AidingMeasurementEnable::DESCRIPTOR});
    for (uint16_t source = 0; source < 5; ++source)
    {
        filter::AidingMeasurementEnable a{};
        a.aiding_source = filter::AidingMeasurementEnable::AidingSource(source);
        device->config().setConfig(a, source);
    }
    Widget::AidingMeasurementEnable editor;
    const auto draw = [&] { editor.draw(*device); };
    frame(draw);
    // In the order of the source numbers 0 to 4, which is also the order expected on the page.
    const char* names[] = {"GNSS_POS_VEL", "GNSS_HEADING", "ALTIMETER", "SPEED", "MAGNETOMETER"};
    float lastY = -1;
    for (const char* name : names)
    {
        ImVec2 at;
        ASSERT_TRUE(View::findItem(std::string("Aiding Measurement Control/") + name, &at)) << name;
        // Each box must lie strictly below the one before it, so two boxes on one line would fail
        // as well. Starting lastY at -1 lets the first box pass at the very top.
        EXPECT_GT(at.y, lastY) << name;
        lastY = at.y;
    }
    ASSERT_TRUE(clickItem("Aiding Measurement Control/ALTIMETER", draw));
    for (uint16_t source = 0; source < 5; ++source)
    {
        // ALTIMETER is source 2. The comparison with source == 2 checks both sides at once: that
        // entry is changed and enabled, the other four are neither.
        EXPECT_EQ(entry(*device, filter::AidingMeasurementEnable::DESCRIPTOR, source).changed, source == 2);
        EXPECT_EQ(cached<filter::AidingMeasurementEnable>(*device, source).enable, source == 2);
    }
}

TEST_F(Editors, AnEstimationFlagChangesOnlyItsBits)
{
    auto device = makeDevice({filter::EstimationControl::DESCRIPTOR});
    filter::EstimationControl record{};
    // Bits 0 and 6 are set. Ticking accel_bias adds 0x0002 and gives 0x0043; clearing gyro_bias
    // then removes 0x0001 and gives 0x0042. Bit 6 has to survive both clicks, which it would not
    // if the editor rebuilt the value from the clicked box.
    record.enable = 0x0041;
    device->config().setConfig(record);
    Widget::EstimationControl editor;
    const auto draw = [&] { editor.draw(*device); };
    frame(draw);
    ASSERT_TRUE(clickItem("Estimation Control Flags/accel_bias", draw));
    EXPECT_EQ(cached<filter::EstimationControl>(*device).enable.value, 0x0043);
    ASSERT_TRUE(clickItem("Estimation Control Flags/gyro_bias", draw));
    EXPECT_EQ(cached<filter::EstimationControl>(*device).enable.value, 0x0042);
    EXPECT_TRUE(entry(*device, filter::EstimationControl::DESCRIPTOR).changed);
    EXPECT_TRUE(entry(*device, filter::EstimationControl::DESCRIPTOR).valid);
}

// The model's allowed sources only; no filter capabilities: the heading alone.
TEST_F(Editors, MagneticSourcesFollowTheModel)
{
    const uint8_t manualAndNone[] = {1, 3};
    // Declared before the device, which holds a pointer to it, so it is destroyed after the
    // device.
    const norv::Capabilities::Filter caps{{}, manualAndNone};
    auto device = makeDevice({filter::InclinationSource::DESCRIPTOR}, &caps);
    filter::InclinationSource record{};
    // The cached source is one this model does not allow. The list still has two entries, NONE and
    // MANUAL, and does not gain a third for the current value.
    record.source = filter::FilterMagParamSource::WMM;
    record.inclination = 5; // out of limits, hidden
    device->config().setConfig(record);
    Widget::InclinationSource editor;
    const auto draw = [&] { editor.draw(*device); };
    frame(draw);
    ASSERT_TRUE(clickItem("Inclination Source/source", draw));
    ASSERT_TRUE(clickListItem(1, 2, draw)); // the second of two: MANUAL
    EXPECT_EQ(cached<filter::InclinationSource>(*device).source, filter::FilterMagParamSource::MANUAL);
    // 5 is beyond pi but kept, because with MANUAL the number is visible and the user can correct
    // it. The entry is marked invalid until that happens.
    EXPECT_EQ(cached<filter::InclinationSource>(*device).inclination, 5.0f);
    EXPECT_FALSE(entry(*device, filter::InclinationSource::DESCRIPTOR).valid);
    // The input is shown for MANUAL, so one more frame is needed after the pick before its state
    // reflects the 5.
    frame(draw);
    EXPECT_FALSE(editor.input.isValid()); // shown red now that it is MANUAL

    ASSERT_TRUE(clickItem("Inclination Source/source", draw));
    ASSERT_TRUE(clickListItem(0, 2, draw)); // NONE: the hidden value is repaired
    EXPECT_EQ(cached<filter::InclinationSource>(*device).source, filter::FilterMagParamSource::NONE);
    // With NONE the number is out of sight and could not be corrected by hand, so it is reset to 0
    // and the entry becomes valid again.
    EXPECT_EQ(cached<filter::InclinationSource>(*device).inclination, 0.0f);
    EXPECT_TRUE(entry(*device, filter::InclinationSource::DESCRIPTOR).valid);

    auto bare = makeDevice({filter::InclinationSource::DESCRIPTOR}, nullptr);
    bare->config().setConfig(record);
    // Without this the combo noted for the first device would still be found below, and the check
    // that it is absent would fail.
    View::enableItemLocator(true); // forget what was noted
    EXPECT_GT(frame([&] { editor.draw(*bare); }), 0.0f);
    ImVec2 at;
    EXPECT_FALSE(View::findItem("Inclination Source/source", &at));
}

//============================================================================
// Pages
//============================================================================

TEST(ConfigPages, WhichPagesADeviceIsOffered)
{
    Widget::ImportExportConfig importExport;
    Widget::GNSSConfig gnss;
    Widget::ImuSection imu;
    Widget::FilterConfig filterPage;
    // One set of reported commands and whether a page is offered for it. The same command can
    // count for one page and not for another: 0x0C 0x51 is enough for Import/Export and IMU but
    // not for GNSS.
    struct Case
    {
        const char* what;
        Widget::SplitViewContent& page;
        std::vector<CompositeDescriptor> device;
        bool offered;
    } cases[] = {
        {"Import/Export: any 0x0C command", importExport, {{0x0C, 0x51}}, true},
        {"Import/Export: no 0x0C command", importExport, {{0x0D, 0x1E}, {0x80, 0x04}}, false},
        {"GNSS: constellation settings alone", gnss, {{0x0C, 0x21}}, true},
        {"GNSS: nothing of it", gnss, {{0x0C, 0x51}}, false},
        {"IMU: bias commands alone", imu, {{0x0C, 0x37}, {0x0C, 0x38}}, false},
        {"IMU: complementary filter", imu, {{0x0C, 0x51}}, true},
        {"Filter: ZUPT", filterPage, {{0x0D, 0x1E}}, true},
        {"Filter: nothing reported", filterPage, {}, false},
    };
    for (const Case& c : cases)
    {
        // Nothing is cached here: whether a page is offered depends on the reported commands,
        // unlike the editors, which also need a cached record.
        auto device = makeDevice(c.device);
        EXPECT_EQ(c.page.isSupported(*device), c.offered) << c.what;
    }
}

namespace {

// A stand-in import or export part: counts what the page hands it.
class TestPart : public Widget::ImportExportPart
{
public:
    explicit TestPart(bool details) : details(details) {}
    void draw(Device::NorvDevice*) override { ++draws; }
    // The result tells the page whether the part had details to show. With false the page puts its
    // own note in their place.
    bool drawDetail() override
    {
        ++detailDraws;
        return details;
    }
    void deviceStateCallback(Application::ManagedDevice*, Application::DeviceManager::CallbackReason) override
    {
        ++callbacks;
    }
    bool cacheTaskBusy(const Device::NorvDevice&) const override { return busy; }

    bool details;
    bool busy = false;
    int draws = 0, detailDraws = 0, callbacks = 0;
};

// Names the tabs submitted in the latest frame, taken from Dear ImGui's internal state. FrameCount
// moves on when a new frame begins, so a call after frame() still compares with the frame just
// drawn.
std::vector<std::string> tabsShown(const char* bar)
{
    std::vector<std::string> out;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // The pool can contain freed slots, for which TryGetMapData returns null. A bar also remembers
    // tabs that were not submitted lately, so LastFrameVisible is compared to leave those out.
    for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
        if (ImGuiTabBar* b = g.TabBars.TryGetMapData(i))
            for (ImGuiTabItem& t : b->Tabs)
                if (t.NameOffset >= 0 && t.LastFrameVisible == g.FrameCount)
                    out.push_back(b->GetTabName(&t));
    (void)bar;
    return out;
}

} // namespace

TEST_F(Editors, ImportExportPlaceHoldsTwoParts)
{
    auto importPart = std::make_unique<TestPart>(false);
    auto exportPart = std::make_unique<TestPart>(true);
    // The page takes ownership of both parts below. These plain pointers let the test go on
    // reading the counters and setting flags, and are good only while the page lives.
    TestPart* imp = importPart.get();
    TestPart* exp = exportPart.get();
    Widget::ImportExportConfig page(std::move(importPart), std::move(exportPart));
    auto device = makeDevice({{0x0C, 0x01}});

    frame([&] { page.drawMenuPanel(*device); });
    EXPECT_EQ(imp->draws, 1);
    EXPECT_EQ(exp->draws, 1);

    // Import's tab is selected first and draws nothing: a note says what to do.
    bool drew = true;
    // Two frames give a new tab bar time to settle its selection before the result counts; drew
    // keeps the answer of the last one.
    for (int i = 0; i < 2; ++i)
        frame([&] { drew = page.drawDetailPanel(*device); });
    EXPECT_FALSE(drew);
    EXPECT_EQ(tabsShown("Import/Export"), (std::vector<std::string>{"Import Details", "Export Details"}));

    // The export resolved its task: for one frame only its tab, then both
    // with Export selected and drawing its details.
    exp->requested = true;
    // Leaving Import out for a frame makes Export the one tab that can be selected, and the
    // selection stays with it when Import returns.
    frame([&] { page.drawDetailPanel(*device); });
    EXPECT_EQ(tabsShown("Import/Export"), (std::vector<std::string>{"Export Details"}));
    // The page takes the request back once it has served it. Left set, it would keep hiding the
    // Import tab on every later frame.
    EXPECT_FALSE(exp->requested);
    // Counted from here, so that details drawn during the single-tab frame do not pass for details
    // drawn with both tabs back.
    const int before = exp->detailDraws;
    for (int i = 0; i < 2; ++i)
        frame([&] { drew = page.drawDetailPanel(*device); });
    EXPECT_EQ(tabsShown("Import/Export").size(), 2u);
    EXPECT_GT(exp->detailDraws, before);
    EXPECT_TRUE(drew);

    // A part's cache task makes the page report it.
    EXPECT_FALSE(page.cacheTaskBusy(*device));
    imp->busy = true;
    // One busy part is enough; the export part is still idle.
    EXPECT_TRUE(page.cacheTaskBusy(*device));
}

// Status notifications reach both parts, import first; a page destroyed
// before the process ends takes its callback with it.
TEST(ConfigPages, ImportExportForwardsDeviceStatusUntilDestroyed)
{
    // Provides the device manager the page registers with, so it has to exist before
    // setupDeviceChangeCallback is called.
    devtest::AppState app;
    std::vector<std::string> order;
    // Writes its name into a shared list when notified, which shows the order of the calls as well
    // as their number. The list is held by reference and is declared before the page that owns the
    // parts.
    struct Recording : Widget::ImportExportPart
    {
        Recording(std::vector<std::string>& o, const char* n) : order(o), name(n) {}
        void deviceStateCallback(Application::ManagedDevice*, Application::DeviceManager::CallbackReason) override
        {
            order.push_back(name);
        }
        std::vector<std::string>& order;
        const char* name;
    };
    auto page = std::make_unique<Widget::ImportExportConfig>(std::make_unique<Recording>(order, "import"),
                                                             std::make_unique<Recording>(order, "export"));
    // Registration is a step of its own and not part of constructing the page; without this call
    // the notification below would not reach the parts.
    page->setupDeviceChangeCallback();
    using Reason = Application::DeviceManager::CallbackReason;
    // Sent without a device, as the callback takes a pointer that may be null. The page still has
    // to pass it on to both parts.
    app.state->deviceManager().notify(nullptr, Reason::CurrentChanged);
    EXPECT_EQ(order, (std::vector<std::string>{"import", "export"}));
    page.reset();
    // The same notification again with the page gone. The count stays at 2 because destroying the
    // page removed its callback; one left registered would call into a destroyed object.
    app.state->deviceManager().notify(nullptr, Reason::CurrentChanged);
    EXPECT_EQ(order.size(), 2u);
}

} // namespace setting_editors_test
