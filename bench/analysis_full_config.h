// A configuration holding the defaults of the ZK7 and ZR7 GNSS/INS models
// together: every command the settings document reads.
#pragma once

#include "device/config_defaults.h"
#include "device/mock_device.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/FilterConfig.h"

#include <memory>

inline std::shared_ptr<View::Analysis::FilterConfig> fullAnalysisConfig()
{
    auto config = std::make_shared<View::Analysis::FilterConfig>();
    config->state = View::Analysis::EntryState::Done;
    config->deviceConfig = std::make_shared<Device::Config>();
    for (const char* model : {"6284-4220", "6291-9960"})
    {
        Device::MockNorvDevice device;
        device.setModelNumber(model);
        Device::Config defaults;
        Device::getDefaultConfigForDevice(device, defaults);
        config->deviceConfig->mergeFrom(defaults, true);
    }
    return config;
}
