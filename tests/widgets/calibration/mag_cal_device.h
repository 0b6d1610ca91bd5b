// A device without a link for the magnetometer calibration page's logic:
// scaled magnetometer data and both calibration settings supported and,
// when asked, the calibration in its cache as read from it (identity, zero).
#pragma once

#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/tcp_connection.h"

#include <memory>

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

} // namespace magcal_test
