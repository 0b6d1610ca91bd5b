#include "app/units.h"

#include <atomic>
#include <cmath>

namespace Utility {

namespace {

constexpr double TIME_SECONDS[] = {1e-9, 1e-3, 1.0, 60.0, 3600.0};
constexpr const char* TIME_ABBREVIATIONS[] = {"ns", "ms", "s", "min", "h"};
static_assert(sizeof(TIME_SECONDS) / sizeof(TIME_SECONDS[0]) == Time::COUNT, "one factor per time unit");
static_assert(sizeof(TIME_ABBREVIATIONS) / sizeof(TIME_ABBREVIATIONS[0]) == Time::COUNT, "one text per time unit");

constexpr double DEGREE = 3.14159265358979323846 / 180.0;
constexpr const char* ANGLE_ABBREVIATIONS[] = {"rad", "deg"};
static_assert(sizeof(ANGLE_ABBREVIATIONS) / sizeof(ANGLE_ABBREVIATIONS[0]) == Angle::COUNT, "one text per angle unit");

constexpr double DISTANCE_METERS[] = {1.0, 0.01, 0.001, 1000.0, 0.9144, 0.0254, 0.3048, 1609.344};
constexpr const char* DISTANCE_ABBREVIATIONS[] = {"m", "cm", "mm", "km", "yd", "in", "ft", "mi"};
constexpr const char* DISTANCE_PLURALS[] = {"Meters", "Centimeters", "Millimeters", "Kilometers",
                                            "Yards",  "Inches",      "Feet",        "Miles"};
static_assert(sizeof(DISTANCE_METERS) / sizeof(DISTANCE_METERS[0]) == Distance::COUNT, "one factor per distance unit");
static_assert(sizeof(DISTANCE_ABBREVIATIONS) / sizeof(DISTANCE_ABBREVIATIONS[0]) == Distance::COUNT, "one text per unit");
static_assert(sizeof(DISTANCE_PLURALS) / sizeof(DISTANCE_PLURALS[0]) == Distance::COUNT, "one name per unit");

constexpr const char* ACCELERATION_ABBREVIATIONS[] = {"m/s^2", "g"};

std::atomic<int> g_preferredDistance{Distance::Meter};

template<class T, size_t N>
T tableEntry(const T (&table)[N], int index, T fallback)
{
    return (index >= 0 && static_cast<size_t>(index) < N) ? table[index] : fallback;
}

} // namespace

double Time::toDefaultValue(double value, Type type) { return value * tableEntry(TIME_SECONDS, type, 1.0); }
double Time::fromDefaultValue(double seconds, Type type) { return seconds / tableEntry(TIME_SECONDS, type, 1.0); }
const char* Time::abbreviation(Type type) { return tableEntry(TIME_ABBREVIATIONS, type, ""); }

double Angle::toDefaultValue(double value, Type type) { return type == Degree ? value * DEGREE : value; }
double Angle::fromDefaultValue(double radians, Type type) { return type == Degree ? radians / DEGREE : radians; }
const char* Angle::abbreviation(Type type) { return tableEntry(ANGLE_ABBREVIATIONS, type, ""); }

double Distance::toDefaultValue(double value, Type type) { return value * tableEntry(DISTANCE_METERS, type, 1.0); }
double Distance::fromDefaultValue(double meters, Type type) { return meters / tableEntry(DISTANCE_METERS, type, 1.0); }
const char* Distance::abbreviation(Type type) { return tableEntry(DISTANCE_ABBREVIATIONS, type, ""); }
const char* Distance::pluralName(Type type) { return tableEntry(DISTANCE_PLURALS, type, ""); }

Distance::Type Distance::displayType() const
{
    return m_followPreference ? preferredDistanceType() : static_cast<Type>(m_unitType);
}

// g to m/s^2 and back with the same constant: a rounded inverse (0.10197)
// would shift a value by 2e-5 g on every edit.
double Acceleration::toDefaultValue(double value, Type type) { return type == G ? value * STANDARD_GRAVITY : value; }
double Acceleration::fromDefaultValue(double mps2, Type type) { return type == G ? mps2 / STANDARD_GRAVITY : mps2; }
const char* Acceleration::abbreviation(Type type) { return tableEntry(ACCELERATION_ABBREVIATIONS, type, ""); }

double AngularVelocity::toDefaultValue(double value, Angle::Type angle, Time::Type time)
{
    return Time::fromDefaultValue(Angle::toDefaultValue(value, angle), time);
}

double AngularVelocity::fromDefaultValue(double radPerSecond, Angle::Type angle, Time::Type time)
{
    return Angle::fromDefaultValue(Time::toDefaultValue(radPerSecond, time), angle);
}

const char* AngularVelocity::abbreviation(Angle::Type angle, Time::Type time)
{
    static const char* const TEXTS[Angle::COUNT][Time::COUNT] = {
        {"rad/ns", "rad/ms", "rad/s", "rad/min", "rad/h"},
        {"deg/ns", "deg/ms", "deg/s", "deg/min", "deg/h"},
    };
    if (angle < 0 || angle >= Angle::COUNT || time < 0 || time >= Time::COUNT)
        return "";
    return TEXTS[angle][time];
}

void setPreferredDistanceType(Distance::Type type)
{
    if (type >= 0 && type < Distance::COUNT)
        g_preferredDistance.store(type);
}

Distance::Type preferredDistanceType() { return static_cast<Distance::Type>(g_preferredDistance.load()); }

} // namespace Utility
