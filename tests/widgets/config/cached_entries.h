// The cache entries the editor and panel tests look at.
#pragma once

#include "device/norv_device.h"
#include "tests/support/config_entry_access.h"

#include <gtest/gtest.h>

#include <any>

namespace cachetest {

// The entry's state; a test failure (and a blank state) when it is absent.
inline Device::Config::ConfigDataState& entry(Device::NorvDevice& device, norv::CompositeDescriptor d,
                                              uint16_t index = 0)
{
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_TRUE(tltest::findEntry(device.config(), d, index, state));
    static Device::Config::ConfigDataState none;
    return state ? *state : none;
}

template<class T>
T& cached(Device::NorvDevice& device, uint16_t index = 0)
{
    return *std::any_cast<T>(&entry(device, T::DESCRIPTOR, index).value);
}

} // namespace cachetest
