/*
 * Checks that quantities convert through one base unit each, such as metres or seconds. An object
 * reads and sets its number in its own unit, while the static toDefaultValue() converts a bare
 * number. The preferred distance unit is state shared by the whole process, so the test that
 * changes it sets metres again before it ends.
 */
#include "app/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Utility::Distance;

TEST(Units, DistanceFactorsNamesAndRoundTrip)
{
    struct Case { Distance::Type type; double metersPerUnit; const char* abbreviation; const char* plural; };
    const Case CASES[] = {
        {Distance::Meter, 1.0, "m", "Meters"},          {Distance::Centimeter, 0.01, "cm", "Centimeters"},
        {Distance::Millimeter, 0.001, "mm", "Millimeters"}, {Distance::Kilometer, 1000.0, "km", "Kilometers"},
        {Distance::Yard, 0.9144, "yd", "Yards"},        {Distance::Inch, 0.0254, "in", "Inches"},
        {Distance::Foot, 0.3048, "ft", "Feet"},         {Distance::Mile, 1609.344, "mi", "Miles"},
    };
    // A unit added to the enumeration without a row here stops the build.
    static_assert(sizeof(CASES) / sizeof(CASES[0]) == Distance::COUNT, "one row per unit");
    for (const Case& c : CASES)
    {
        Distance d(2.5, c.type);
        // For feet, 2.5 * 0.3048 = 0.762 m, while value() must still give 2.5.
        EXPECT_DOUBLE_EQ(d.meters(), 2.5 * c.metersPerUnit) << c.abbreviation;
        EXPECT_DOUBLE_EQ(d.value(), 2.5) << c.abbreviation;
        EXPECT_STREQ(d.abbreviation(), c.abbreviation);
        EXPECT_STREQ(d.pluralName(), c.plural);
        // The new number is taken in the object's own unit: for yards, 7 * 0.9144 = 6.4008 m.
        d.setValue(7.0);
        EXPECT_DOUBLE_EQ(Distance::toDefaultValue(7.0, c.type), d.meters());
    }
    EXPECT_EQ(Distance::defaultType(), Distance::Meter);
}

TEST(Units, DistanceFollowsThePreferredUnitOnlyWhenAsked)
{
    Utility::setPreferredDistanceType(Distance::Foot);
    Distance follows(10.0, Distance::Meter, true);
    Distance fixed(10.0, Distance::Meter, false);
    // 10 / 0.3048 = 32.8084. The object given true looks the preference up when it is read, so the
    // change below reaches it without a new object.
    EXPECT_NEAR(follows.value(), 32.8084, 1e-4);
    EXPECT_STREQ(follows.pluralName(), "Feet");
    EXPECT_DOUBLE_EQ(fixed.value(), 10.0);
    Utility::setPreferredDistanceType(Distance::Meter);
    EXPECT_DOUBLE_EQ(follows.value(), 10.0);
}

TEST(Units, TimeAngleAndAngularVelocity)
{
    EXPECT_DOUBLE_EQ(Utility::Time::toDefaultValue(1500, Utility::Time::Millisecond), 1.5);
    EXPECT_DOUBLE_EQ(Utility::Time::toDefaultValue(2, Utility::Time::Hour), 7200.0);
    Utility::Time t(3, Utility::Time::Minute);
    EXPECT_DOUBLE_EQ(t.seconds(), 180.0);
    EXPECT_DOUBLE_EQ(t.value(), 3.0); // shown in the unit it was given
    EXPECT_STREQ(Utility::Time(1.0).abbreviation(), "s");
    EXPECT_EQ(Utility::Time::defaultType(), Utility::Time::Second);
    EXPECT_EQ(Utility::Angle::defaultType(), Utility::Angle::Radian);

    Utility::AngularVelocity w(90.0, Utility::Angle::Degree, Utility::Time::Minute);
    // 90 degrees are a quarter turn, pi / 2 radians, spread over 60 seconds.
    EXPECT_NEAR(w.radiansPerSecond(), M_PI / 2 / 60, 1e-15);
    // The same speed in other units: 90 degrees a minute / 60 = 1.5 degrees a second.
    EXPECT_NEAR(w.value(Utility::Angle::Degree, Utility::Time::Second), 1.5, 1e-12);
    EXPECT_STREQ(Utility::AngularVelocity(1.0).abbreviation(), "rad/s");
    EXPECT_STREQ(w.abbreviation(), "deg/min");
}

// The g conversion uses one constant both ways: a rounded inverse (0.10197)
// would move a bias value by 2e-5 g on every edit.
TEST(Units, AccelerationInGDoesNotDriftOverEdits)
{
    // Stored as 0.0123 * 9.80665, about 0.1206 m/s²; gravity() must divide by the same constant to
    // return 0.0123.
    Utility::Acceleration a(Utility::Acceleration::toDefaultValue(0.0123, Utility::Acceleration::G), Utility::Acceleration::MetersPerSecondSquared);
    EXPECT_DOUBLE_EQ(Utility::Acceleration::toDefaultValue(1.0, Utility::Acceleration::G), 9.80665);
    Utility::Acceleration inG(0.0123, Utility::Acceleration::G);
    // Each pass writes back what it read, so an error in the round trip could build up a
    // thousandfold. The check below allows only 4 units in the last place.
    for (int i = 0; i < 1000; ++i)
        inG.setValue(inG.value());
    EXPECT_DOUBLE_EQ(inG.value(), 0.0123);
    EXPECT_DOUBLE_EQ(a.gravity(), 0.0123);
    EXPECT_STREQ(inG.abbreviation(), "g");
}

} // namespace
