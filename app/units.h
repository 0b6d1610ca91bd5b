// Physical quantities shown and edited in the user's units. Each measurement
// keeps its value in the default unit of its kind (seconds, metres, m/s^2,
// rad, rad/s) and converts only for display, so repeated edits in another
// unit do not accumulate rounding.
#pragma once

#include <cstdint>

namespace Utility {

class UnitMeasurement
{
public:
    UnitMeasurement(double defaultValue, int unitType, bool followPreference)
        : m_value(defaultValue), m_unitType(unitType), m_followPreference(followPreference)
    {
    }
    virtual ~UnitMeasurement() = default;

    // Value in the display unit.
    virtual void        setValue(double value) = 0;
    virtual double      value() const = 0;
    virtual const char* abbreviation() const = 0;

    double defaultValue() const { return m_value; }
    void   setDefaultValue(double value) { m_value = value; }
    int    unitType() const { return m_unitType; }
    bool   followsPreference() const { return m_followPreference; }

protected:
    double m_value;          // in the kind's default unit
    int    m_unitType;       // the unit the measurement was given in
    bool   m_followPreference;
};

class Time : public UnitMeasurement
{
public:
    enum Type : int { Nanosecond = 0, Millisecond = 1, Second = 2, Minute = 3, Hour = 4, COUNT };

    Time(double value, Type type = Second, bool followPreference = false)
        : UnitMeasurement(toDefaultValue(value, type), type, followPreference)
    {
    }

    static constexpr Type defaultType() { return Second; }
    static double      toDefaultValue(double value, Type type);
    static double      fromDefaultValue(double seconds, Type type);
    static const char* abbreviation(Type type);

    double seconds() const { return m_value; }
    Type   displayType() const { return static_cast<Type>(m_unitType); }

    void        setValue(double value) override { m_value = toDefaultValue(value, displayType()); }
    double      value() const override { return fromDefaultValue(m_value, displayType()); }
    const char* abbreviation() const override { return abbreviation(displayType()); }
};

class Angle : public UnitMeasurement
{
public:
    enum Type : int { Radian = 0, Degree = 1, COUNT };

    Angle(double value, Type type = Radian, bool followPreference = false)
        : UnitMeasurement(toDefaultValue(value, type), type, followPreference)
    {
    }

    static constexpr Type defaultType() { return Radian; }
    static double      toDefaultValue(double value, Type type);
    static double      fromDefaultValue(double radians, Type type);
    static const char* abbreviation(Type type);

    double radians() const { return m_value; }
    Type   displayType() const { return static_cast<Type>(m_unitType); }

    void        setValue(double value) override { m_value = toDefaultValue(value, displayType()); }
    double      value() const override { return fromDefaultValue(m_value, displayType()); }
    const char* abbreviation() const override { return abbreviation(displayType()); }
};

class Distance : public UnitMeasurement
{
public:
    enum Type : int { Meter = 0, Centimeter, Millimeter, Kilometer, Yard, Inch, Foot, Mile, COUNT };

    Distance(double value, Type type = Meter, bool followPreference = false)
        : UnitMeasurement(toDefaultValue(value, type), type, followPreference)
    {
    }

    static constexpr Type defaultType() { return Meter; }
    static double      toDefaultValue(double value, Type type);
    static double      fromDefaultValue(double meters, Type type);
    static const char* abbreviation(Type type);
    static const char* pluralName(Type type);

    double meters() const { return m_value; }
    // The user's preferred unit when following the preference, else its own.
    Type   displayType() const;

    void        setValue(double value) override { m_value = toDefaultValue(value, displayType()); }
    double      value() const override { return fromDefaultValue(m_value, displayType()); }
    const char* abbreviation() const override { return abbreviation(displayType()); }
    const char* pluralName() const { return pluralName(displayType()); }
};

class Acceleration : public UnitMeasurement
{
public:
    enum Type : int { MetersPerSecondSquared = 0, G = 1, COUNT };

    static constexpr double STANDARD_GRAVITY = 9.80665; // m/s^2 per g

    Acceleration(double value, Type type = MetersPerSecondSquared, bool followPreference = false)
        : UnitMeasurement(toDefaultValue(value, type), type, followPreference)
    {
    }

    static constexpr Type defaultType() { return MetersPerSecondSquared; }
    static double      toDefaultValue(double value, Type type);
    static double      fromDefaultValue(double mps2, Type type);
    static const char* abbreviation(Type type);

    // The value in g.
    double gravity() const { return fromDefaultValue(m_value, G); }
    Type   displayType() const { return static_cast<Type>(m_unitType); }

    void        setValue(double value) override { m_value = toDefaultValue(value, displayType()); }
    double      value() const override { return fromDefaultValue(m_value, displayType()); }
    const char* abbreviation() const override { return abbreviation(displayType()); }
};

class AngularVelocity : public UnitMeasurement
{
public:
    AngularVelocity(double value, Angle::Type angle = Angle::Radian, Time::Type time = Time::Second,
                    bool followPreference = false)
        : UnitMeasurement(toDefaultValue(value, angle, time), encode(angle, time), followPreference)
    {
    }

    static double toDefaultValue(double value, Angle::Type angle, Time::Type time);
    static double fromDefaultValue(double radPerSecond, Angle::Type angle, Time::Type time);
    // "rad/s", "deg/min", ...
    static const char* abbreviation(Angle::Type angle, Time::Type time);

    double      radiansPerSecond() const { return m_value; }
    double      value(Angle::Type angle, Time::Type time) const { return fromDefaultValue(m_value, angle, time); }
    Angle::Type angleType() const { return static_cast<Angle::Type>(m_unitType / Time::COUNT); }
    Time::Type  timeType() const { return static_cast<Time::Type>(m_unitType % Time::COUNT); }

    void        setValue(double value) override { m_value = toDefaultValue(value, angleType(), timeType()); }
    double      value() const override { return value(angleType(), timeType()); }
    const char* abbreviation() const override { return abbreviation(angleType(), timeType()); }

private:
    static int encode(Angle::Type angle, Time::Type time) { return angle * Time::COUNT + time; }
};

// The user's preferred distance unit (Preferences "Units"); set by the
// preferences when they are loaded or applied.
void           setPreferredDistanceType(Distance::Type type);
Distance::Type preferredDistanceType();

} // namespace Utility
