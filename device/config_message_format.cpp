#include "device/config_message_format.h"

#include "app/state.h"
#include "device/config_bulk.h"

#include <algorithm>

namespace Device {

namespace {

namespace tnv = norv::commands_tnv;

bool anyAck(const norv::CompositeResult& result)
{
    return result.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
}

// The counted entries of a set's cached format, editable in place.
struct FormatView
{
    Config::ConfigDataState* state       = nullptr;
    uint8_t*                 count       = nullptr;
    norv::DescriptorRate*    descriptors = nullptr;

    explicit operator bool() const { return state != nullptr; }
};

template<class T>
FormatView viewOf(Config& config, norv::CompositeDescriptor descriptor, uint16_t index)
{
    Config::ConfigDataState* state = nullptr;
    if (!config.getConfigPointer(descriptor, index, state))
        return {};
    T* format = std::any_cast<T>(&state->value);
    if (!format)
        return {}; // a value of another type counts as no format
    return {state, &format->num_descriptors, format->descriptors};
}

FormatView locateFormat(Config& config, uint8_t descriptorSet)
{
    Config::ConfigDataState* state = nullptr;
    if (config.getConfigPointer(tnv::MessageFormat::DESCRIPTOR, descriptorSet, state))
        return viewOf<tnv::MessageFormat>(config, tnv::MessageFormat::DESCRIPTOR, descriptorSet);
    switch (descriptorSet)
    {
        case 0x80: return viewOf<tnv::ImuMessageFormat>(config, tnv::ImuMessageFormat::DESCRIPTOR, 0);
        case 0x81: return viewOf<tnv::GnssMessageFormat>(config, tnv::GnssMessageFormat::DESCRIPTOR, 0);
        case 0x82: return viewOf<tnv::FilterMessageFormat>(config, tnv::FilterMessageFormat::DESCRIPTOR, 0);
        default: return {};
    }
}

bool holdsField(const FormatView& format, uint8_t fieldDescriptor)
{
    const uint8_t count = std::min(*format.count, MESSAGE_FORMAT_CAPACITY);
    for (uint8_t i = 0; i < count; ++i)
        if (format.descriptors[i].descriptor == fieldDescriptor)
            return true;
    return false;
}

} // namespace

void readMessageFormatAndControl(Config& config, norv::CompositeResult& result)
{
    if (!config.device())
        return;
    const bool ownsFlag = !config.reading.load(std::memory_order_acquire);
    if (ownsFlag)
        config.reading.store(true, std::memory_order_release);
    readConfig(config, ConfigLists::MessageFormat{}, result);
    if (ownsFlag)
        config.reading.store(false, std::memory_order_release);

    config.formatsLoaded.store(result.allAck(), std::memory_order_release);
    if (anyAck(result))
        Application::resizePlotBuffers();
}

void writeMessageFormatAndControl(Config& config, norv::CompositeResult& result)
{
    if (!config.device())
        return;
    if (config.writing.load(std::memory_order_acquire))
    {
        writeConfig(config, ConfigLists::MessageFormat{}, result);
        return;
    }
    config.writing.store(true, std::memory_order_release);
    writeConfig(config, ConfigLists::MessageFormat{}, result);
    if (anyAck(result))
        config.needsSave.store(true, std::memory_order_release);
    config.writing.store(false, std::memory_order_release);
}

bool hasFieldInMessageFormat(Config& config, uint8_t descriptorSet, uint8_t fieldDescriptor)
{
    if (!config.formatsLoaded.load(std::memory_order_acquire))
        return false;
    const FormatView format = locateFormat(config, descriptorSet);
    return format && holdsField(format, fieldDescriptor);
}

bool addToMessageFormat(Config& config, uint8_t descriptorSet, uint8_t fieldDescriptor, int decimation)
{
    if (!config.formatsLoaded.load(std::memory_order_acquire))
        return false;
    const FormatView format = locateFormat(config, descriptorSet);
    if (!format || holdsField(format, fieldDescriptor) || *format.count >= MESSAGE_FORMAT_CAPACITY)
        return false;

    uint16_t rate = 1;
    if (decimation >= 0)
        rate = uint16_t(decimation);
    else if (*format.count > 0)
        rate = format.descriptors[0].decimation;
    if (rate == 0)
        rate = 1;

    format.descriptors[*format.count] = norv::DescriptorRate{fieldDescriptor, rate};
    ++*format.count;
    format.state->setChanged(true);

    norv::CompositeResult result;
    writeMessageFormatAndControl(config, result);
    readMessageFormatAndControl(config, result);
    return result.allAck();
}

} // namespace Device
