// A device with every setting command, on the emulator with the full
// settings store: the fixture of the setting-cache tests against the
// emulator (bulk read and write, message formats, factory streaming) and of
// the bulk benchmark's checks.
//
// The emulator gets a device profile written here (all 75 setting commands,
// AidingMeasurementEnable and FrameConfig answered from the settings store)
// and the generated settings profile. The host's feature cache is filled in
// a task from FEATURES below rather than read from the device, so each test
// knows exactly which instances exist. Values come from the generated
// round-trip cases: one distinct WRITE value per record type.
#pragma once

#include "device/config_bulk.h"
#include "device/norv_device.h"
#include "device_fixture.h"
#include "protocol/device_capabilities.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace cfgtest {

using nlohmann::json;

// The repository; benchmarks know only the emulator's path.
inline std::string sourceDir()
{
#ifdef TL_SOURCE_DIR
    return TL_SOURCE_DIR;
#else
    const std::string emulator = TL_EMULATOR_PATH;
    return emulator.substr(0, emulator.rfind("/tests/emulator/"));
#endif
}

struct RoundTripCase
{
    const char* label;
    const char* hex;
};

#define ROUND_TRIP_CASE(T, LABEL, HEX, ...) {LABEL, HEX},
inline const RoundTripCase ROUND_TRIP_CASES[] = {
#include "protocol/definitions/generated/round_trip_cases.inc"
};
#undef ROUND_TRIP_CASE

inline std::vector<uint8_t> fromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string toHex(const uint8_t* data, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < length; ++i)
        hex += {digits[data[i] >> 4], digits[data[i] & 0xF]};
    return hex;
}

// "commands_tnv::GnssSbasSettings" for norv::commands_tnv::GnssSbasSettings.
template<class T>
std::string qualifiedName()
{
    int         status    = 0;
    char*       demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name      = demangled ? demangled : "";
    std::free(demangled);
    return name.rfind("norv::", 0) == 0 ? name.substr(6) : name;
}

// The emulator's key bytes per setting command (the generated profile).
inline std::map<std::pair<int, int>, int> keyBytes()
{
    std::ifstream in(sourceDir() + "/protocol/generated/emulator_settings.json");
    const json    profile = json::parse(in);
    std::map<std::pair<int, int>, int> keys;
    for (const json& c : profile["commands"])
        keys[{c["set"].get<int>(), c["field"].get<int>()}] = c["key_bytes"].get<int>();
    return keys;
}

// The WRITE payload (after the selector) of T for an index: the generated
// case's values with the key bytes replaced by the index.
template<class T>
std::vector<uint8_t> writePayload(uint16_t index)
{
    // The first WRITE case; for records with alternatives that is the first
    // alternative (FrameConfig: Euler, as the bulk read asks for it).
    const std::string label = qualifiedName<T>() + " WRITE";
    std::vector<uint8_t> bytes;
    for (const RoundTripCase& c : ROUND_TRIP_CASES)
    {
        const std::string caseLabel = c.label;
        if (caseLabel == label || caseLabel.rfind(label + " ", 0) == 0)
        {
            bytes = fromHex(c.hex);
            break;
        }
    }
    if (bytes.empty())
        return bytes;
    bytes.erase(bytes.begin());
    static const auto keys = keyBytes();
    const auto        key  = keys.find({T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR});
    const int         n    = key == keys.end() ? 0 : key->second;
    if (n == 1 || std::is_same_v<T, norv::commands_aiding::FrameConfig>)
        bytes[0] = uint8_t(index);
    else if (n == 2)
    {
        bytes[0] = uint8_t(index >> 8);
        bytes[1] = uint8_t(index);
    }
    // The link's rate is left alone unless a test asks for another.
    if constexpr (std::is_same_v<T, norv::commands_base::CommSpeed> || std::is_same_v<T, norv::commands_tnv::UartBaudrate>)
    {
        const uint8_t rate[4] = {0x00, 0x01, 0xC2, 0x00}; // 115200
        std::copy(rate, rate + 4, bytes.end() - 4);
    }
    return bytes;
}

// A record of T holding writePayload(index), selector 0 as cached.
template<class T>
T recordFor(uint16_t index)
{
    std::vector<uint8_t> bytes = writePayload<T>(index);
    bytes.insert(bytes.begin(), uint8_t(norv::FunctionSelector::WRITE));
    T                   record{};
    velmora::Serializer in(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.extract(in);
    record.function = norv::FunctionSelector{};
    return record;
}

// The bytes a cached record would carry after the WRITE selector.
template<class T>
std::string payloadHex(T record)
{
    record.function = norv::FunctionSelector::WRITE;
    uint8_t             buffer[260];
    velmora::Serializer out(buffer, sizeof(buffer));
    record.insert(out);
    return toHex(buffer + 1, out.usedLength() - 1);
}

template<class... Ts, class F>
void forEachCommand(Device::ConfigTypeList<Ts...>, F f)
{
    (f(static_cast<Ts*>(nullptr)), ...);
}

template<class F>
void forEachSetting(F f)
{
    using namespace Device::ConfigLists;
    forEachCommand(MessageFormat{}, f);
    forEachCommand(Tnv{}, f);
    forEachCommand(Gnss{}, f);
    forEachCommand(Filter{}, f);
    forEachCommand(Aiding{}, f);
    forEachCommand(System{}, f);
    forEachCommand(Communication{}, f);
}

// Commands the emulator answers from its profile rather than its store.
inline bool profileBacked(norv::CompositeDescriptor d)
{
    return d == norv::commands_base::CommSpeed::DESCRIPTOR || d == norv::commands_tnv::UartBaudrate::DESCRIPTOR;
}

inline const uint8_t                        TEST_INTERFACES[] = {0x01, 0x03};
inline const norv::Capabilities::Interfaces TEST_INTERFACE_TABLE{TEST_INTERFACES, {}, {}};

// What the test device supports and lists.
inline void fillFeatures(norv::DeviceFeatures& f)
{
    f.deviceInfo.setModelName("TNV-ZK7-GNSS/INS");
    f.deviceInfo.setModelNumber("6284-4220");
    f.deviceInfo.setSerialNumber("6284.000123");
    f.deviceInfo.firmwareVersion = norv::FirmwareVersion(2010);
    f.supportedDescriptors.clear();
    forEachSetting([&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        f.supportedDescriptors.insert(T::DESCRIPTOR);
    });
    for (uint16_t d : {0x0101, 0x0102, 0x0104, 0x0106, 0x0C2A, 0x8004, 0x8005, 0x8006, 0x8017, 0x820D, 0x820E,
                       0x821C, 0x9103, 0xA001})
        f.supportedDescriptors.insert(norv::CompositeDescriptor(d));
    f.baseRates                   = {{0x80, 1000}, {0x82, 500}, {0x91, 2}, {0xA0, 1}};
    f.imuLowpassFilterDescriptors = {0x04, 0x05};
    f.lowpassFilterDescriptors    = {norv::CompositeDescriptor(0x80, 0x04), norv::CompositeDescriptor(0x82, 0x0D)};
    f.sensorRanges.clear();
    f.sensorRanges.emplace(norv::commands_tnv::SensorRangeType::ACCEL, norv::DeviceFeatures::SensorRange{});
    f.sensorRanges.emplace(norv::commands_tnv::SensorRangeType::GYRO, norv::DeviceFeatures::SensorRange{});
    f.eventTriggerSlots.counts = {{0, 2}, {1, 2}};
    f.eventActionSlots.counts  = {{0, 1}};
    f.commPorts                = {1, 2};
    f.aidingSources            = {norv::DeviceFeatures::AidingSource(0), norv::DeviceFeatures::AidingSource(4)};
    f.receiverIds              = {1, 2, 1}; // a receiver listed twice
    f.frameConfigIds           = {1, 2};
    f.staticCapabilities       = norv::getDeviceFeaturesForModel(6284, f.deviceInfo.firmwareVersion);
    f.staticCapabilities.interfaces = &TEST_INTERFACE_TABLE;
}

class ConfigDevice
{
public:
    // extraProfile is merged into the device profile; editSettings may
    // change the settings profile before the emulator reads it.
    bool start(const json& extraProfile = json::object(), std::function<void(json&)> editSettings = {},
               std::vector<std::string> extraArgs = {}, devtest::Link link = devtest::Link::Pty)
    {
        json profile = {
            {"name", "config"},
            {"device_info",
             {{"firmware", 2010},
              {"model_name", "TNV-ZK7-GNSS/INS"},
              {"model_number", "6284-4220"},
              {"serial_number", "6284.000123"}}},
            {"comm_ports", {1, 2}},
            {"link_port", 1},
            {"settings_backed", {"0x0D50", "0x1301"}},
        };
        norv::DeviceFeatures features;
        fillFeatures(features);
        json descriptors = json::array();
        for (norv::CompositeDescriptor d : features.supportedDescriptors)
            descriptors.push_back(d.as_u16());
        profile["descriptors"] = descriptors;
        profile.update(extraProfile);
        const std::string profilePath = app.dir.file("profile.json");
        std::ofstream(profilePath) << profile.dump();

        std::ifstream in(sourceDir() + "/protocol/generated/emulator_settings.json");
        json          settings = json::parse(in);
        if (editSettings)
            editSettings(settings);
        const std::string settingsPath = app.dir.file("settings_store.json");
        std::ofstream(settingsPath) << settings.dump();

        std::vector<std::string> args = {"--profile", profilePath, "--settings", settingsPath};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        if (!emulator.start(link, args))
            return false;
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(link, emulator));
        if (!device->start())
            return false;
        // On the device thread, after whatever detection did.
        run([](Device::NorvDevice& d) {
            fillFeatures(d.features());
            return norv::CompositeResult();
        });
        return emulator.controlOk({{"cmd", "clear_command_log"}});
    }

    ~ConfigDevice()
    {
        device.reset();
        emulator.stop();
    }

    Device::Config& config() { return device->config(); }

    norv::CompositeResult run(std::function<norv::CompositeResult(Device::NorvDevice&)> fn, int timeoutMs = 60000)
    {
        return devtest::runTask(*device, this, std::move(fn), timeoutMs);
    }
    norv::CompositeResult bulkRead()
    {
        return run([](Device::NorvDevice& d) {
            norv::CompositeResult r;
            Device::bulkRead(d.config(), r);
            return r;
        });
    }
    norv::CompositeResult bulkWrite()
    {
        return run([](Device::NorvDevice& d) {
            norv::CompositeResult r;
            Device::bulkWrite(d.config(), r);
            return r;
        });
    }

    // Every (command, index) the test device has, with its store value.
    template<class F>
    void forEachInstance(F f)
    {
        forEachSetting([&](auto* tag) {
            using T = std::remove_pointer_t<decltype(tag)>;
            uint16_t index = 0xFFFF;
            while (Device::getConfigIndex(&device->features(), T::DESCRIPTOR, index))
                f(tag, index);
        });
    }

    // Fills the emulator's store with a value for every instance.
    bool seedStore()
    {
        bool ok = true;
        forEachInstance([&](auto* tag, uint16_t index) {
            using T = std::remove_pointer_t<decltype(tag)>;
            if (profileBacked(T::DESCRIPTOR))
                return;
            const std::vector<uint8_t> bytes = writePayload<T>(index);
            if (!emulator.controlOk({{"cmd", "set_setting"},
                                     {"set", T::DESCRIPTOR_SET},
                                     {"field", T::FIELD_DESCRIPTOR},
                                     {"hex", toHex(bytes.data(), bytes.size())}}))
            {
                seedError += qualifiedName<T>() + " index " + std::to_string(index) + ": " + emulator.error() + "\n";
                ok = false;
            }
        });
        return ok;
    }

    // The store's value of a key, "" when none.
    std::string stored(uint8_t set, uint8_t field, const std::string& keyHex)
    {
        json answer;
        if (!emulator.controlOk({{"cmd", "get_setting"}, {"set", set}, {"field", field}, {"key", keyHex}}, &answer) ||
            answer["hex"].is_null())
            return {};
        return answer["hex"].get<std::string>();
    }

    // [set, field, payload hex] of every command received since the last clear.
    std::vector<std::tuple<int, int, std::string>> commandLog()
    {
        json answer;
        std::vector<std::tuple<int, int, std::string>> log;
        if (emulator.controlOk({{"cmd", "command_log"}}, &answer))
            for (const json& e : answer["log"])
                log.emplace_back(e[0].get<int>(), e[1].get<int>(), e[2].get<std::string>());
        return log;
    }
    std::vector<std::string> payloadsOf(int set, int field)
    {
        std::vector<std::string> out;
        for (const auto& [s, f, hex] : commandLog())
            if (s == set && f == field)
                out.push_back(hex);
        return out;
    }
    bool clearLog() { return emulator.controlOk({{"cmd", "clear_command_log"}}); }

    std::string                         seedError; // what seedStore could not store
    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::unique_ptr<Device::NorvDevice> device;
};

} // namespace cfgtest
