// The largest plausible settings cache: every exported command, the three
// data-set formats and a message format for each of four data sets with 82
// descriptors each, and 40 NMEA sentences. For benchmarks of reading and
// writing configuration files.
#pragma once

#include "config-files/config_records.h"

namespace tltest {

// Runs f(T{}) for the command of every row.
template<class F, class... Rows>
void forEachRow(Device::ConfigTypeList<Rows...>, F&& f)
{
    (f(typename Rows::Command{}), ...);
}

template<class F>
F fullFormat()
{
    F f{};
    f.num_descriptors = 82;
    for (uint8_t i = 0; i < 82; ++i)
        f.descriptors[i] = {uint8_t(i + 1), uint16_t(10 + i)};
    return f;
}

inline void fillLargest(Device::Config& c)
{
    namespace tnv = norv::commands_tnv;
    fillExported(c);
    addDeviceCopy(c, 0, fullFormat<tnv::ImuMessageFormat>());
    addDeviceCopy(c, 0, fullFormat<tnv::GnssMessageFormat>());
    addDeviceCopy(c, 0, fullFormat<tnv::FilterMessageFormat>());
    for (uint8_t set : {0x80, 0x81, 0x82, 0xA0})
    {
        tnv::MessageFormat m = fullFormat<tnv::MessageFormat>();
        m.desc_set           = set;
        addDeviceCopy(c, set, m);
    }
    tnv::NmeaMessageFormat nmea{};
    nmea.count = 40;
    for (uint8_t i = 0; i < 40; ++i)
        nmea.format_entries[i] = {tnv::NmeaMessage::MessageID::GGA, tnv::NmeaMessage::TalkerID::GNSS, 0x81,
                                  uint16_t(i + 1)};
    addDeviceCopy(c, 0, nmea);
}

} // namespace tltest
