// The filter editors whose inputs depend on each other or on a mode,
// headless: limits that follow each other, repairs of hidden values, the
// marks the entry gets and the revalidation when the current device changes.
#include "widgets/config/editor_fixture.h"
#include "tests/support/config_entry_access.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/filter_dependent_editors.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <thread>

namespace {

namespace filter = norv::commands_filter;
using Mode   = filter::FilterAdaptiveMeasurement;
using Frame  = filter::FilterReferenceFrame;
using Init   = filter::InitializationConfiguration;
using Source = Init::InitialConditionSource;

// Comparing copied bits is stricter than comparing floats: 0 and -0 differ here, and a NaN equals
// itself when its bits match. The repaired limits must be the exact float, not a near one.
uint32_t bitsOf(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The descriptor goes in before publishFeatures, so that what is published includes it. Nothing is
// cached yet: a test that draws an editor calls setConfig itself first.
std::unique_ptr<Device::NorvDevice> deviceWith(norv::CompositeDescriptor d)
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    device->features().supportedDescriptors.insert(d);
    device->publishFeatures();
    return device;
}

template<class T>
Device::Config::ConfigDataState& stateOf(Device::NorvDevice& device)
{
    Device::Config::ConfigDataState* state = nullptr;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(tltest::findEntry(device.config(), T::DESCRIPTOR, 0, state));
    static Device::Config::ConfigDataState none;
    return state ? *state : none;
}

// Tells whether the item locator has a place for the key; the position itself is dropped. Items
// stay known until the locator is enabled again, so a test that expects false has to clear it
// first.
bool noted(const char* key)
{
    ImVec2 at;
    return View::findItem(key, &at);
}

using DependentEditors = Editors;

// The uncertainties default to 1, a valid value, so a test that passes only limits is about the
// limits alone. The minimum uncertainty of 7.5 is a marker: tests check that no repair touches it.
filter::AccelMagnitudeErrorAdaptiveMeasurement gravity(Mode mode, float low, float high, float lowU = 1, float highU = 1)
{
    filter::AccelMagnitudeErrorAdaptiveMeasurement r{};
    r.adaptive_measurement  = mode;
    r.frequency             = 2;
    r.low_limit             = low;
    r.high_limit            = high;
    r.low_limit_uncertainty = lowU;
    r.high_limit_uncertainty = highU;
    r.minimum_uncertainty   = 7.5f;
    return r;
}

} // namespace

//============================================================================
// Adaptive measurements
//============================================================================

TEST(AdaptiveMagnitude, HiddenLimitsAndUncertaintiesAreRepaired)
{
    // The limits and the whole editor are judged apart, because a record can have good limits and
    // still be invalid: in the last row FIXED shows limits 1 and 2, which pass, and a zero
    // uncertainty, which does not.
    struct Case
    {
        const char* what;
        Mode        mode;
        float       low, high, lowU, highU;
        float       wantLow, wantHigh, wantLowU, wantHighU;
        bool        limitsValid, allValid;
    } cases[] = {
        {"AUTO, low above high", Mode::AUTO, 5, 3, 1, 1, 3, 3.01f, 1, 1, true, true},
        {"FIXED is left to the user", Mode::FIXED, 5, 3, 1, 1, 5, 3, 1, 1, false, false},
        {"DISABLED, equal limits", Mode::DISABLED, 4, 4, 1, 1, 4, 4.01f, 1, 1, true, true},
        {"valid limits untouched", Mode::AUTO, -1, 9.5f, 2, 3, -1, 9.5f, 2, 3, true, true},
        {"step vanishes from 262144", Mode::AUTO, 300000, 262144, 1, 1, 262144, 262144, 1, 1, false, false},
        {"and below -262144", Mode::AUTO, -100000, -300000, 1, 1, -300000, -300000, 1, 1, false, false},
        {"hidden zero uncertainties become positive", Mode::AUTO, 1, 2, 0, 0.5f, 1, 2,
         Widget::HIDDEN_UNCERTAINTY_REPAIR, Widget::HIDDEN_UNCERTAINTY_REPAIR, true, true},
        {"shown zero uncertainty stays", Mode::FIXED, 1, 2, 0, 0.5f, 1, 2, 0, 0.5f, true, false},
    };
    // The repair takes the high limit as the new low and puts high 0.01 above it, so 5 and 3
    // become 3 and 3.01. From 262144 on, neighbouring floats are 0.03125 apart, so adding 0.01
    // rounds back to the same value. The limits stay equal, and equal limits are invalid.
    for (const Case& c : cases)
    {
        // A new editor for each row, so that no validity or limit is carried over from the row
        // before.
        Widget::AccelMagnitudeErrorAdaptiveMeasurement editor;
        auto r = gravity(c.mode, c.low, c.high, c.lowU, c.highU);
        editor.validateInputs(r);
        EXPECT_EQ(bitsOf(r.low_limit), bitsOf(c.wantLow)) << c.what;
        EXPECT_EQ(bitsOf(r.high_limit), bitsOf(c.wantHigh)) << c.what;
        // With a low uncertainty of 0 and a high one of 0.5, the hidden case expects the repair
        // constant in both, while the shown case keeps 0 and 0.5 as they were.
        EXPECT_EQ(r.low_limit_uncertainty, c.wantLowU) << c.what;
        EXPECT_EQ(r.high_limit_uncertainty, c.wantHighU) << c.what;
        EXPECT_EQ(editor.lowLimitInput.isValid() && editor.highLimitInput.isValid(), c.limitsValid) << c.what;
        EXPECT_EQ(editor.allInputsValid(), c.allValid) << c.what;
        EXPECT_EQ(r.minimum_uncertainty, 7.5f) << c.what;
    }
    // Ties the float 3.01 to its bit pattern, which the first-draw test below uses as a literal.
    EXPECT_EQ(bitsOf(3.01f), 0x4040A3D7u);
}

// Low must be strictly below high, and each input takes its bound from the other one's value.
// Editing one therefore has to judge both again, or the untouched input would keep an outdated
// verdict.
TEST(AdaptiveMagnitude, EachLimitEditRevalidatesTheOther)
{
    Widget::MagMagnitudeErrorAdaptiveMeasurement editor;
    filter::MagMagnitudeErrorAdaptiveMeasurement r{};
    r.adaptive_measurement   = Mode::FIXED;
    r.low_limit              = 0.2f;
    r.high_limit             = 0.6f;
    r.low_limit_uncertainty  = 1;
    r.high_limit_uncertainty = 1;
    r.minimum_uncertainty    = 0.25f;
    editor.validateInputs(r);
    ASSERT_TRUE(editor.allInputsValid());

    // Taken once and used for the calls that follow: later writes to r are seen through it, and
    // repairs made through it land in r. So r has to outlive it.
    const auto f = Widget::MagnitudeAdaptiveMeasurement<filter::MagMagnitudeErrorAdaptiveMeasurement>::fields(r);
    r.low_limit = 0.6f; // at the high limit
    EXPECT_FALSE(editor.lowLimitEdited(f));
    EXPECT_FALSE(editor.highLimitInput.isValid()); // its lower limit moved up
    // Raising high to 0.9 makes both inputs valid again. Low is still 0.6 and was not edited, but
    // its upper bound has moved away.
    r.high_limit = 0.9f;
    EXPECT_TRUE(editor.highLimitEdited(f));
    EXPECT_TRUE(editor.lowLimitInput.isValid());
    // Picking DISABLED while low is not below high repairs before the mark.
    r.low_limit = 2;
    // The mode is still FIXED, so low stays at 2 above a high of 0.9. This is the broken pair that
    // the switch to DISABLED then has to repair.
    editor.lowLimitEdited(f);
    r.adaptive_measurement = Mode::DISABLED;
    EXPECT_TRUE(editor.measurementPicked(f));
    EXPECT_EQ(r.low_limit, 0.9f);
    // Written as a float sum, the way the step is added, since a literal 0.91f might differ from
    // it in the last bit.
    EXPECT_EQ(r.high_limit, 0.9f + 0.01f);
    EXPECT_EQ(r.minimum_uncertainty, 0.25f);
    // No limit on the frequency.
    EXPECT_TRUE(editor.frequencyInput.validate(0));
    // Zero and negative frequencies both pass, so this input never makes the editor invalid in
    // these cases.
    EXPECT_TRUE(editor.frequencyInput.validate(-3));
}

// Runs the same repair through draw and the device cache. The limits 5 and 3 are repaired in the
// cached record under AUTO and kept under FIXED.
TEST_F(DependentEditors, FirstDrawRepairsHiddenLimitsWithoutMarking)
{
    for (Mode mode : {Mode::AUTO, Mode::FIXED})
    {
        using Rec = filter::AccelMagnitudeErrorAdaptiveMeasurement;
        auto device = deviceWith(Rec::DESCRIPTOR);
        device->config().setConfig(gravity(mode, 5, 3));
        // Made inside the loop, so that the first frame is really the first draw of this editor
        // for this device.
        Widget::AccelMagnitudeErrorAdaptiveMeasurement editor;
        frame([&] { editor.draw(*device); });
        // A second frame would show a mark or a further change that only comes once the first draw
        // is over.
        frame([&] { editor.draw(*device); });
        const Rec& r = cached<Rec>(*device);
        const bool hidden = mode == Mode::AUTO;
        EXPECT_EQ(bitsOf(r.low_limit), bitsOf(hidden ? 3.0f : 5.0f));
        EXPECT_EQ(bitsOf(r.high_limit), hidden ? 0x4040A3D7u : bitsOf(3.0f));
        EXPECT_EQ(editor.allInputsValid(), hidden);
        EXPECT_EQ(r.minimum_uncertainty, 7.5f);
        // Nothing is marked until the user edits.
        EXPECT_FALSE(stateOf<Rec>(*device).changed);
        // Under FIXED the editor reports invalid inputs, yet the entry still counts as valid:
        // drawing alone does not carry the editor's verdict over to the cache entry.
        EXPECT_TRUE(stateOf<Rec>(*device).valid);
    }
}

// The high limit takes no part in validity: -5 and 1e9 both pass and are left as they are. Only an
// uncertainty of zero or less is bad, and it is repaired when the measurement is off and kept as
// invalid when it is on.
TEST(AdaptiveDipAngle, ValidityIsTheUncertaintysAlone)
{
    struct Case
    {
        bool  enable;
        float highLimit, uncertainty;
        float wantUncertainty;
        bool  valid;
    } cases[] = {
        {false, -5, 0, Widget::HIDDEN_UNCERTAINTY_REPAIR, true},
        {true, -5, 0, 0, false},
        {true, 1e9f, 0.1f, 0.1f, true},
        {false, 3, -2, Widget::HIDDEN_UNCERTAINTY_REPAIR, true},
    };
    for (const Case& c : cases)
    {
        Widget::MagDipAngleErrorAdaptiveMeasurement editor;
        filter::MagDipAngleErrorAdaptiveMeasurement r{};
        r.enable                 = c.enable;
        r.high_limit             = c.highLimit;
        r.high_limit_uncertainty = c.uncertainty;
        r.minimum_uncertainty    = 4;
        editor.validateInputs(r);
        EXPECT_EQ(editor.isValid(), c.valid) << c.enable << " " << c.uncertainty;
        EXPECT_EQ(r.high_limit_uncertainty, c.wantUncertainty);
        EXPECT_EQ(r.high_limit, c.highLimit);
        EXPECT_EQ(r.minimum_uncertainty, 4);
        // Switching off repairs what the disabled inputs hold.
        r.high_limit_uncertainty = 0;
        // The uncertainty was just set to 0, so there is something to repair in each row,
        // including those whose record was valid until now. The flag is changed first because
        // enableToggled goes by the new state of the record.
        r.enable                 = false;
        EXPECT_TRUE(editor.enableToggled(r));
        EXPECT_EQ(r.high_limit_uncertainty, Widget::HIDDEN_UNCERTAINTY_REPAIR);
    }
}

// The value arrives as a double because a user can type more than 16 bits hold. It is clamped and
// not wrapped: -1 is stored as 0 and 65536 as 65535. Validity is judged on what was entered, so
// the input stays invalid although the stored number is in range.
TEST(AdaptiveFilterOptions, TimeLimitOutOfRangeIsClampedAndInvalid)
{
    struct Case
    {
        double   entered;
        uint16_t stored;
        bool     valid;
    } cases[] = {{0, 0, true}, {65535, 65535, true}, {-1, 0, false}, {65536, 65535, false}, {70000, 65535, false}};
    for (const Case& c : cases)
    {
        Widget::AdaptiveFilterOptions editor;
        filter::AdaptiveFilterOptions r{};
        // Starts away from both ends of the range, so a stored 0 or 65535 can only come from the
        // commit.
        r.time_limit = 1200;
        EXPECT_EQ(editor.timeLimitCommitted(r, c.entered), c.valid) << c.entered;
        EXPECT_EQ(r.time_limit, c.stored) << c.entered;
        EXPECT_EQ(editor.timeLimitInput.isValid(), c.valid);
    }
    EXPECT_TRUE(Widget::AdaptiveFilterOptions().timeLimitInput.integer);
}

//============================================================================
// Initialization
//============================================================================

namespace {

// Heading, pitch and roll get three different values, so a swap or an overwrite would show.
// Source, frame and selector are taken as given, which lets tests pass frames outside the
// enumeration.
Init initRecord(Source source, Frame frame, uint8_t selector, float p0 = 0, float p1 = 0, float p2 = 0)
{
    Init r{};
    r.initial_cond_src                      = source;
    r.reference_frame_selector              = frame;
    r.auto_heading_alignment_selector.value = selector;
    r.initial_position                      = {p0, p1, p2};
    r.initial_heading                       = 10;
    r.initial_pitch                         = 20;
    r.initial_roll                          = 30;
    return r;
}

} // namespace

TEST(Initialization, HeadingSelectorRule)
{
    const std::pair<uint8_t, bool> cases[] = {{0x00, true}, {0x01, true}, {0x07, true}, {0x08, true},
                                              {0x09, false}, {0x18, false}, {0x10, true}, {0x0F, false}};
    // Bit 0x08 is valid only on its own: 0x08 passes, but 0x09, 0x0F and 0x18 combine it with
    // other bits and fail. Without it the low bits may be combined freely, as in 0x07. The
    // selector is printed as an int because a uint8_t would come out as a character.
    for (auto [bits, valid] : cases)
        EXPECT_EQ(Widget::InitializationConfiguration::headingAlignmentSelectorValid(
                      initRecord(Source::AUTO_POS_VEL_ATT, Frame::ECEF, bits)),
                  valid)
            << int(bits);
}

// validate returns whether a repair asks for a mark, not whether the record is valid; isValid
// gives that verdict. sourcePicked and framePicked do return validity. Mixing the two up would
// mark untouched records or pass invalid ones.
TEST(Initialization, HiddenValuesAreRepairedShownOnesKept)
{
    Widget::InitializationConfiguration editor;

    // On screen: the invalid selector stays and the entry is invalid.
    Init r = initRecord(Source::AUTO_POS_VEL_ATT, Frame::ECEF, 0x09, 1e6f, 2e6f, 3e6f);
    EXPECT_FALSE(editor.validate(r));
    EXPECT_EQ(r.auto_heading_alignment_selector.value, 0x09);
    EXPECT_FALSE(editor.isValid(r));
    r.initial_cond_src = Source::AUTO_POS_VEL;
    // The second argument is the source before the pick. The new source hides the selector, so bit
    // 0x08 is dropped from 0x09, which leaves 0x01 and a valid record.
    EXPECT_TRUE(editor.sourcePicked(r, Source::AUTO_POS_VEL_ATT));
    EXPECT_EQ(r.auto_heading_alignment_selector.value, 0x01);

    // An upper bit with external under a hiding source: external goes.
    r = initRecord(Source::AUTO_POS_VEL, Frame::ECEF, 0x18);
    EXPECT_TRUE(editor.validate(r));
    // 0x18 without 0x08 is 0x10: the other bit survives the repair.
    EXPECT_EQ(r.auto_heading_alignment_selector.value, 0x10);

    // MANUAL, LLH, latitude 120: kept and invalid; hidden, only it is zeroed.
    r = initRecord(Source::MANUAL, Frame::LLH, 0, 120, 45, 100);
    EXPECT_FALSE(editor.validate(r));
    EXPECT_FALSE(editor.isValid(r));
    EXPECT_EQ(r.initial_position[0], 120);
    r.initial_cond_src = Source::AUTO_POS_VEL;
    EXPECT_TRUE(editor.sourcePicked(r, Source::MANUAL));
    // A latitude of 120 is beyond 90 and becomes 0, while 45 and 100 are legal for their own
    // fields and stay. The relative position editor differs here: it clears all three together.
    EXPECT_EQ(r.initial_position[0], 0);
    EXPECT_EQ(r.initial_position[1], 45);
    EXPECT_EQ(r.initial_position[2], 100);

    // ECEF metres read as LLH degrees: invalid at once.
    r = initRecord(Source::MANUAL, Frame::ECEF, 0, 4e6f, 3e5f, 4.9e6f);
    EXPECT_TRUE(editor.framePicked(r));
    r.reference_frame_selector = Frame::LLH;
    EXPECT_FALSE(editor.framePicked(r));
    // Changing the frame neither converts nor clears the numbers. They are on screen under MANUAL,
    // so the user gets to see and correct them.
    EXPECT_EQ(r.initial_position[0], 4e6f);

    // An unknown frame becomes ECEF and asks for a mark.
    r = initRecord(Source::AUTO_POS_VEL_ATT, Frame(0), 0x02);
    EXPECT_TRUE(editor.validate(r));
    EXPECT_EQ(r.reference_frame_selector, Frame::ECEF);
    // Picking AUTO_POS_VEL_ATT again still validates.
    r.reference_frame_selector = Frame(7);
    // Old and new source are the same here, so a shortcut for unchanged picks would leave frame 7
    // in the record.
    EXPECT_TRUE(editor.sourcePicked(r, Source::AUTO_POS_VEL_ATT));
    EXPECT_EQ(r.reference_frame_selector, Frame::ECEF);
}

TEST_F(DependentEditors, InitializationFrameZeroIsMarkedAtFirstDrawAndSourcesShowTheirInputs)
{
    auto device = deviceWith(Init::DESCRIPTOR);
    device->config().setConfig(initRecord(Source::AUTO_POS_VEL, Frame(0), 0x01));
    Widget::InitializationConfiguration editor;
    const auto draw = [&] { editor.draw(*device); };
    // This first frame does two jobs: it triggers the repair of frame 0, and its result is the
    // size that the heading-only layout is compared with.
    const float full = frame(draw);
    EXPECT_EQ(cached<Init>(*device).reference_frame_selector, Frame::ECEF);
    EXPECT_TRUE(stateOf<Init>(*device).changed);
    EXPECT_TRUE(stateOf<Init>(*device).valid);

    // Pitch and roll from the device: one heading input, shorter than the
    // attitude table; the values stay.
    cached<Init>(*device).initial_cond_src = Source::AUTO_POS_VEL_PITCH_ROLL;
    const float headingOnly = frame(draw);
    EXPECT_LT(headingOnly, full);
    // Without this check, a draw that showed nothing at all would also pass as shorter.
    EXPECT_GT(headingOnly, 0);
    EXPECT_EQ(cached<Init>(*device).initial_pitch, 20);
    EXPECT_EQ(cached<Init>(*device).initial_roll, 30);
    // MANUAL adds the frame combo.
    cached<Init>(*device).initial_cond_src = Source::MANUAL;
    frame(draw);
    EXPECT_TRUE(noted("Navigation Filter Initialization/reference_frame_selector"));
}

//============================================================================
// Relative position
//============================================================================

TEST(RelativePosition, SourceAndFrameChoicesJudgeTheCoordinates)
{
    using Rec = filter::RelPosConfiguration;
    struct Case
    {
        const char* what;
        Frame       frame;
        double      c0;
        bool        zeroed;
    } cases[] = {
        {"LLH latitude 95", Frame::LLH, 95, true},
        {"LLH valid", Frame::LLH, 45, false},
        {"ECEF metres", Frame::ECEF, 4e6, false},
        {"unknown frame", Frame(5), 4e6, false},
    };
    for (const Case& c : cases)
    {
        Widget::RelPosConfiguration editor;
        Rec r{};
        r.source                   = 1;
        r.reference_frame_selector = c.frame;
        r.reference_coordinates    = {c.c0, 10, 250};
        // The coordinates were filled in while source 1 showed them; source 0 hides them.
        // sourcePicked is given only the record, so it works from the new source.
        r.source                   = 0;
        EXPECT_TRUE(editor.sourcePicked(r)) << c.what;
        EXPECT_EQ(r.reference_coordinates[0], c.zeroed ? 0 : c.c0) << c.what;
        // One bad coordinate clears all three: a latitude of 95 also takes the valid 250 with it.
        // With a latitude of 45, or in a frame without a matching limit, everything is kept.
        EXPECT_EQ(r.reference_coordinates[2], c.zeroed ? 0 : 250) << c.what;
    }

    // A frame change judges the coordinates in the new frame before marking.
    Widget::RelPosConfiguration editor;
    Rec r{};
    r.source                   = 1;
    r.reference_frame_selector = Frame::ECEF;
    r.reference_coordinates    = {4e6, 3e5, 4.9e6};
    EXPECT_TRUE(editor.framePicked(r));
    r.reference_frame_selector = Frame::LLH;
    // The ECEF value 4e6 is now read as a latitude, so the same numbers turn invalid without being
    // edited.
    EXPECT_FALSE(editor.framePicked(r));
    // Unknown frames: unlabelled, unlimited, valid.
    r.reference_frame_selector = Frame(0);
    EXPECT_TRUE(editor.framePicked(r));
    EXPECT_TRUE(editor.inputsOf(Frame(0))[0].label.empty());
}

TEST_F(DependentEditors, RelativePositionAutomaticHidesFrameAndCoordinates)
{
    using Rec = filter::RelPosConfiguration;
    const char* frameKey = "Relative Position Configuration/reference_frame_selector";
    for (uint8_t source : {0, 1, 2})
    {
        auto device = deviceWith(Rec::DESCRIPTOR);
        Rec r{};
        r.source                   = source;
        // All coordinates are 0, which is valid in LLH, so hiding them for source 0 gives nothing
        // to repair and no reason for a mark.
        r.reference_frame_selector = Frame::LLH;
        device->config().setConfig(r);
        Widget::RelPosConfiguration editor;
        // The three passes share one locator. Without clearing it, a combo drawn in one pass could
        // still be found in the next.
        View::enableItemLocator(true); // forgets earlier items
        frame([&] { editor.draw(*device); });
        EXPECT_EQ(noted(frameKey), source != 0) << int(source);
        EXPECT_FALSE(stateOf<Rec>(*device).changed);
    }
}

//============================================================================
// Current device changes
//============================================================================

TEST_F(DependentEditors, CurrentChangedFromAnotherThreadRevalidatesAtTheNextDraw)
{
    using Rec = filter::AccelMagnitudeErrorAdaptiveMeasurement;
    Application::State state{std::filesystem::temp_directory_path() / "tl-dependent-editors-unused.json"};
    // Set before the editor is built, because the editor gets its notices from the device manager
    // of this state.
    g_application_state = &state;

    Widget::AccelMagnitudeErrorAdaptiveMeasurement editor;
    auto first = deviceWith(Rec::DESCRIPTOR);
    first->config().setConfig(gravity(Mode::FIXED, 7, 9));
    // Leaves the high limit input with a lower bound of 7, which the next device then runs into.
    frame([&] { editor.draw(*first); });
    ASSERT_TRUE(editor.allInputsValid());

    // Another device whose limits are valid only by their own values.
    auto second = deviceWith(Rec::DESCRIPTOR);
    second->config().setConfig(gravity(Mode::FIXED, 1, 2));
    frame([&] { editor.draw(*second); });
    EXPECT_FALSE(editor.highLimitInput.isValid()); // the first device's limit, without the notice
    // The thread is joined before the next draw, so the notice has certainly arrived and the test
    // does not depend on timing.
    std::thread([&] {
        state.deviceManager().notify(nullptr, Application::DeviceManager::CallbackReason::CurrentChanged);
    }).join();
    frame([&] { editor.draw(*second); });
    frame([&] { editor.draw(*second); });
    EXPECT_TRUE(editor.allInputsValid()); // high 2 against low 1, not against 7

    // Other reasons are ignored.
    editor.validationPending = false;
    state.deviceManager().notify(nullptr, Application::DeviceManager::CallbackReason::Connected);
    EXPECT_FALSE(editor.validationPending);

    // A destroyed editor leaves no callback behind: its memory stays as the
    // test filled it when the manager notifies again.
    alignas(Widget::InitializationConfiguration) unsigned char
        storage[sizeof(Widget::InitializationConfiguration)];
    // Built in storage owned by the test, so the bytes can still be written and read after the
    // destructor has run. With a heap object that memory would already be freed.
    auto* gone = new (storage) Widget::InitializationConfiguration;
    gone->~InitializationConfiguration();
    // Filled after the destructor, which may itself write to the object. From here on, a changed
    // byte can only come from a callback that is still registered.
    std::memset(storage, 0xAA, sizeof storage);
    std::thread([&] {
        state.deviceManager().notify(nullptr, Application::DeviceManager::CallbackReason::CurrentChanged);
    }).join();
    bool untouched = true;
    for (unsigned char b : storage)
        untouched = untouched && b == 0xAA;
    EXPECT_TRUE(untouched);
    // The state is local to this test, so a global left pointing at it would dangle for the tests
    // that follow.
    g_application_state = nullptr;
}
