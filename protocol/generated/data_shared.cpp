// generated from protocol/definitions/data_shared.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_shared.h"

namespace norv {
namespace data_shared {

void EventSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(trigger_id);
}

void EventSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(trigger_id);
}

void Ticks::insert(velmora::Serializer& serializer) const
{
    serializer.insert(ticks);
}

void Ticks::extract(velmora::Serializer& serializer)
{
    serializer.extract(ticks);
}

void DeltaTicks::insert(velmora::Serializer& serializer) const
{
    serializer.insert(ticks);
}

void DeltaTicks::extract(velmora::Serializer& serializer)
{
    serializer.extract(ticks);
}

void GpsTimestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(tow);
    serializer.insert(week_number);
    serializer.insert(valid_flags);
}

void GpsTimestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(tow);
    serializer.extract(week_number);
    serializer.extract(valid_flags);
}

void DeltaTime::insert(velmora::Serializer& serializer) const
{
    serializer.insert(seconds);
}

void DeltaTime::extract(velmora::Serializer& serializer)
{
    serializer.extract(seconds);
}

void ReferenceTimestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(nanoseconds);
}

void ReferenceTimestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(nanoseconds);
}

void ReferenceTimeDelta::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dt_nanos);
}

void ReferenceTimeDelta::extract(velmora::Serializer& serializer)
{
    serializer.extract(dt_nanos);
}

void ExternalTimestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(nanoseconds);
    serializer.insert(valid_flags);
}

void ExternalTimestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(nanoseconds);
    serializer.extract(valid_flags);
}

void ExternalTimeDelta::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dt_nanos);
    serializer.insert(valid_flags);
}

void ExternalTimeDelta::extract(velmora::Serializer& serializer)
{
    serializer.extract(dt_nanos);
    serializer.extract(valid_flags);
}

} // namespace data_shared
} // namespace norv
