// A device without a link that stands in for a chosen model, so that a
// configuration kept on disk or in memory can be edited like the settings of
// a connected device: it answers which commands and data fields the model
// supports (one built-in table per model family, chosen from the model
// number text) and owns a setting cache that is not bound to a link.
//
// No thread of its own; its callers run on the UI thread. Every command sent
// through it fails at once (-6): there is no connection.
#pragma once

#include "device/norv_device.h"
#include "protocol/norv_descriptors.h"

#include <set>
#include <string>

namespace Device {

class MockNorvDevice : public NorvDevice
{
public:
    MockNorvDevice();
    ~MockNorvDevice() override;

    // Poses as the model the text names: stores it as model number and
    // serial number (the numeric model from its leading digits, 0 when it
    // has none), picks the supported table, rebuilds the capabilities,
    // offers the aiding sources and fills the cache with the model's
    // defaults when the cache is bound.
    void setModelNumber(const std::string& modelNumber);
    // The table the model number text selects ("6284" anywhere in it, then
    // "6286", "6291", "6251", "6253"), or nothing.
    void updateSupportedDescriptors();

    static std::set<norv::CompositeDescriptor> ZK7SupportedDescriptors();
    static std::set<norv::CompositeDescriptor> ZR7AHRSSupportedDescriptors();
    static std::set<norv::CompositeDescriptor> ZR7INSSupportedDescriptors();
    static std::set<norv::CompositeDescriptor> ZA5INSSupportedDescriptors();
    static std::set<norv::CompositeDescriptor> ZA5AHRSSupportedDescriptors();

private:
    // Every aiding source when the table has the aiding control, none
    // otherwise: there is no device to ask which it refuses.
    void offerAidingSources();
};

} // namespace Device
