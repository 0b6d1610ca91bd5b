// generated from protocol/definitions/data_system.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_system.h"

namespace norv {
namespace data_system {

void BuiltInTest::insert(velmora::Serializer& serializer) const
{
    serializer.insert(result);
}

void BuiltInTest::extract(velmora::Serializer& serializer)
{
    serializer.extract(result);
}

void TimeSyncStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time_sync);
    serializer.insert(last_pps_rcvd);
}

void TimeSyncStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(time_sync);
    serializer.extract(last_pps_rcvd);
}

void GpioState::insert(velmora::Serializer& serializer) const
{
    serializer.insert(states);
}

void GpioState::extract(velmora::Serializer& serializer)
{
    serializer.extract(states);
}

void GpioAnalogValue::insert(velmora::Serializer& serializer) const
{
    serializer.insert(gpio_id);
    serializer.insert(value);
}

void GpioAnalogValue::extract(velmora::Serializer& serializer)
{
    serializer.extract(gpio_id);
    serializer.extract(value);
}

} // namespace data_system
} // namespace norv
