// Display names of data fields by descriptor set and field descriptor, for
// the message-format selector of the configuration widgets. Built once with
// the application state, read-only afterwards (lookups take no lock).
#pragma once

#include "protocol/norv_descriptors.h"

#include <cstdint>
#include <map>
#include <string>

namespace Device {

class NorvDataDictionary
{
public:
    NorvDataDictionary();

    // True with the field's name; otherwise false with
    // "Unknown Data (0x<set>, 0x<field>)". `name` never keeps earlier text.
    bool getName(norv::CompositeDescriptor descriptor, std::string& name) const;

    void loadSensorDictionary();
    void loadGnssDictionary();
    void loadFilterDictionary();
    void loadSystemDictionary();
    void loadSharedDictionary();

private:
    using Names = std::map<uint8_t, std::string>;

    const Names* namesFor(norv::CompositeDescriptor descriptor) const;

    Names m_sensorNames; // 0x80
    Names m_gnssNames;   // 0x81 and the receiver sets 0x91-0x95
    Names m_filterNames; // 0x82
    Names m_systemNames; // 0xA0
    Names m_sharedNames; // field descriptors 0xD0 and above, in any set
};

} // namespace Device
