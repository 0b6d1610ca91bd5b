// What a device cannot report about itself: GPIO pins and ports, processors
// behind the comm modes, built-in-test bit names, interfaces, filter aiding.
// Constant tables per device family (zr7, zk7, veskar); everything handed out
// points into them and stays valid for the whole program.
#pragma once

#include "protocol/commands_tnv.h"
#include "protocol/firmware_version.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace velmora {

// Identifier of two 32-bit words; the second holds a 1-based number (GPIO pin,
// connector, connector pin). The first word is 0 in every capability table.
struct Id
{
    uint32_t group = 0;
    uint32_t index = 0;

    constexpr Id() = default;
    constexpr explicit Id(uint32_t index1) : index(index1) {}
    constexpr Id(uint32_t group0, uint32_t index1) : group(group0), index(index1) {}

    constexpr bool operator==(const Id& other) const { return group == other.group && index == other.index; }
    constexpr bool operator!=(const Id& other) const { return !(*this == other); }
};

} // namespace velmora

namespace norv {

using PortId = uint8_t;

static constexpr PortId MAIN = 1;
static constexpr PortId AUX  = 2;
static constexpr std::array<PortId, 3> ALL_UART_PORTS = {0x11, 0x12, 0x13};

namespace device {
using DiagnosticTimerId = uint16_t;
} // namespace device

namespace Capabilities {

// Non-owning view of a constant array.
template<class T>
struct Span
{
    size_t   count = 0;
    const T* data  = nullptr;

    constexpr Span() = default;
    constexpr Span(const T* pointer, size_t n) : count(n), data(pointer) {}
    template<size_t N>
    constexpr Span(const T (&array)[N]) : count(N), data(array) {}
    template<size_t N>
    constexpr Span(const std::array<T, N>& array) : count(N), data(array.data()) {}

    constexpr size_t   size() const { return count; }
    constexpr bool     empty() const { return count == 0; }
    constexpr const T* begin() const { return data; }
    constexpr const T* end() const { return data + count; }
    constexpr const T& operator[](size_t i) const { return data[i]; }
};

using GpioFeature  = commands_tnv::GpioConfig::Feature;
using GpioBehavior = commands_tnv::GpioConfig::Behavior;

struct Gpio
{
    struct Connector
    {
        const char* name;
    };

    struct FeatureBehaviors
    {
        GpioFeature        feature;
        Span<GpioBehavior> behaviors;
    };

    struct Pin
    {
        velmora::Id            pin;          // GPIO number, from 1
        velmora::Id            connector;    // 1-based index into connectors
        velmora::Id            connectorPin; // pin number on that connector
        Span<FeatureBehaviors> features;

        std::vector<GpioFeature> supportedFeatures() const;
        // Behaviours of the first entry with that feature; empty when absent.
        Span<GpioBehavior> supportedBehaviors(GpioFeature feature) const;
        bool               supportsFeature(GpioFeature feature) const;
        bool               supportsBehavior(GpioFeature feature, GpioBehavior behavior) const;
    };

    struct Port
    {
        PortId         id;
        velmora::Id    connector;
        Span<uint32_t> baudrates;
    };

    std::vector<Connector> connectors;
    std::vector<Pin>       pins;
    std::vector<Port>      ports;

    // First port with that id, null when the model has none.
    const Port* port(PortId id) const;
};

struct Diagnostics
{
    struct Timer
    {
        device::DiagnosticTimerId id;
        const char*               name;
    };

    using CommandedNames  = std::array<const char*, 32>;
    using ContinuousNames = std::array<const char*, 128>;
    // Bit 31 - (i % 32) of word i / 32 set: continuous bit i is a fault, else a warning.
    using FaultFlags = std::array<uint32_t, 4>;

    const CommandedNames*  commandedBitNames  = nullptr;
    const ContinuousNames* continuousBitNames = nullptr;
    const FaultFlags*      continuousFaultFlags = nullptr;
    Span<Timer>            timers;

    // Name of the first timer with that id, "Unknown" when none.
    const char* diagnosticTimerName(device::DiagnosticTimerId id) const;
    // False also when the model has no flag table.
    bool isContinuousFault(unsigned bit) const;
};

struct Processors
{
    struct CommMode
    {
        DeviceCommMode mode;
        const char*    name;
    };
    // Empty: one processor, no comm modes.
    std::vector<CommMode> commModes;
};

struct Interfaces
{
    struct ParserCount
    {
        uint32_t protocol; // commands_system::CommsProtocol bit
        uint32_t count;    // interfaces that can carry it at once
    };

    Span<uint8_t>     interfaces; // commands_system::CommsInterface values
    Span<ParserCount> inputParsers;
    Span<ParserCount> outputParsers;
};

struct Filter
{
    Span<uint8_t> aidingMeasurements; // data_filter::FilterAidingMeasurementType values
    Span<uint8_t> magParamSources;    // commands_filter::FilterMagParamSource values
};

struct StaticCapabilities
{
    const Gpio*        gpio        = nullptr;
    const Diagnostics* diagnostics = nullptr;
    const Processors*  processors  = nullptr;
    const Interfaces*  interfaces  = nullptr;
    const Filter*      filter      = nullptr;
};

struct Events
{
    // Event type -> instances that support it; key 0 holds the maximum
    // number of instances. Filled from the device, not from a table.
    struct Slots
    {
        std::map<uint8_t, uint32_t> counts;

        bool operator==(const Slots& other) const { return counts == other.counts; }
    };
};

// Behaviour lists shared by the pin tables.
extern const GpioBehavior UNUSED_BEHAVIOR[1];
extern const GpioBehavior GPIO_BEHAVIORS[3];
extern const GpioBehavior PPS_BEHAVIORS[2];
extern const GpioBehavior TIMESTAMP_BEHAVIORS[3];
extern const GpioBehavior ENCODER_A_BEHAVIORS[1];
extern const GpioBehavior ENCODER_B_BEHAVIORS[1];
extern const GpioBehavior UART2_BEHAVIORS[2];
extern const GpioBehavior UART3_BEHAVIORS[2];

struct NamedBit
{
    unsigned    bit;
    const char* name;
};
struct BitRange
{
    unsigned first;
    unsigned last; // inclusive
};

// Continuous built-in-test bits 0-6 and 32-56 mean the same in every ZR7 and
// ZK7 firmware; each family adds its own names over these.
inline constexpr NamedBit CONT_COMMON_NAMED[] = {
    {0, "System Clock Failure"},
    {1, "Power Fault"},
    {4, "Firmware Fault"},
    {5, "Timing Overrun"},
    {6, "Buffer Overrun"},
    {32, "IMU Clock Failure"},
    {33, "IMU IPC Error"},
    {34, "IMU Cycle Error"},
    {35, "IMU Power Fault"},
    {36, "Calibration Error (Accel)"},
    {37, "Calibration Error (Gyro)"},
    {38, "Calibration Error (Mag)"},
    {39, "Calibration Error (Reserved)"},
    {40, "Accel Fault"},
    {41, "Accel Overrange"},
    {42, "Accel Self-Test Failure"},
    {44, "Gyro Fault"},
    {45, "Gyro Overrange"},
    {46, "Gyro Self-Test Failure"},
    {48, "Mag Fault"},
    {49, "Mag Overrange"},
    {50, "Mag Self-Test Failure"},
    {52, "Pressure Fault"},
    {54, "Pressure Self-Test Failure"},
    {56, "Invalid Factory Config"},
};

// Name tables: every bit "Reserved" until a family names it.
template<size_t N>
constexpr std::array<const char*, N> reservedBitNames()
{
    std::array<const char*, N> names{};
    for(size_t i = 0; i < N; ++i)
        names[i] = "Reserved";
    return names;
}

template<size_t N, size_t M>
constexpr std::array<const char*, N> withBitNames(std::array<const char*, N> names, const NamedBit (&named)[M])
{
    for(size_t i = 0; i < M; ++i)
        names[named[i].bit] = named[i].name; // an index past N fails to compile
    return names;
}

template<size_t M>
constexpr Diagnostics::FaultFlags makeFaultFlags(const BitRange (&ranges)[M])
{
    Diagnostics::FaultFlags words{};
    for(size_t r = 0; r < M; ++r)
        for(unsigned bit = ranges[r].first; bit <= ranges[r].last; ++bit)
            words[bit / 32] |= uint32_t(1) << (31 - bit % 32);
    return words;
}

} // namespace Capabilities
} // namespace norv
