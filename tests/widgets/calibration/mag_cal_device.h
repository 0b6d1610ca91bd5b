// A device without a link for the magnetometer calibration page's logic:
// scaled magnetometer data and both calibration settings supported and,
// when asked, the calibration in its cache as read from it (identity, zero);
// and the float32 hex that the emulator speaks.
#pragma once

#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/tcp_connection.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace magcal_test {

inline std::unique_ptr<velmora::Connection> noLink()
{
    return std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", 1);
}

inline void prepareOffline(Device::NorvDevice& device, bool calibrationRead)
{
    namespace tnv = norv::commands_tnv;
    device.features().supportedDescriptors = {norv::data_sensor::ScaledMag::DESCRIPTOR,
                                              tnv::MagSoftIronMatrix::DESCRIPTOR, tnv::MagHardIronOffset::DESCRIPTOR};
    device.publishFeatures();
    if (!calibrationRead)
        return;
    tnv::MagSoftIronMatrix identity;
    identity.offset = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    device.config().setConfig(identity);
    device.config().setConfig(tnv::MagHardIronOffset{});
}

// Big-endian float32 hex of a reading, as the emulator's scripts take it.
inline std::string magHex(float x, float y, float z)
{
    uint8_t bytes[12];
    const float v[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
    {
        uint32_t u;
        std::memcpy(&u, &v[i], 4);
        for (int k = 0; k < 4; ++k)
            bytes[4 * i + k] = uint8_t(u >> (24 - 8 * k));
    }
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes)
        out += {digits[b >> 4], digits[b & 15]};
    return out;
}


// The float32 values of big-endian hex.
inline std::vector<float> floatsOf(const std::string& hex)
{
    std::vector<float> out;
    for (size_t i = 0; i + 8 <= hex.size(); i += 8)
    {
        const uint32_t u = uint32_t(std::stoul(hex.substr(i, 8), nullptr, 16));
        float f;
        std::memcpy(&f, &u, 4);
        out.push_back(f);
    }
    return out;
}

} // namespace magcal_test
