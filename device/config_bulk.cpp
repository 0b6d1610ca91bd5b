#include "device/config_bulk.h"

#include "app/application_log.h"
#include "device/config_message_format.h"
#include "device/device_idle.h"
#include "device/norv_device.h"

#include <cstring>

namespace Device {

namespace {

constexpr norv::DescriptorId IDLE_ENTRY{0x01, 0x02};
constexpr norv::DescriptorId RESUME_ENTRY{0x01, 0x06};

// The identity refresh is retried this often without a pause: a device that
// just left a burst of data may drop the first requests.
constexpr unsigned DESCRIPTOR_REFRESH_ATTEMPTS = 6;

bool identityComplete(const norv::DeviceInfo& info)
{
    return !info.modelNumber().empty() && !info.serialNumber().empty() && !info.modelName().empty();
}

bool anyAck(const norv::CompositeResult& result)
{
    return result.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
}

bool isTaskStep(const norv::CompositeResult::Entry& e)
{
    return e.descriptor == IDLE_ENTRY || e.descriptor == RESUME_ENTRY;
}

} // namespace

namespace detail {

norv::C::norv_interface* configInterface(Config& config) { return config.device(); }

uint8_t readRequestPayload(uint16_t index, IndexForm form, uint8_t* payload, uint8_t* indexLength)
{
    uint8_t length    = 0;
    payload[length++] = uint8_t(norv::FunctionSelector::READ);
    if (form == IndexForm::TwoBytes || index > 0xFF)
    {
        payload[length++] = uint8_t(index >> 8);
        payload[length++] = uint8_t(index);
    }
    else if (index != 0)
        payload[length++] = uint8_t(index);
    *indexLength = uint8_t(length - 1);
    if (form == IndexForm::WithEuler)
        payload[length++] = uint8_t(norv::commands_aiding::FrameConfig::Format::EULER);
    return length;
}

norv::CmdResult readExchange(Config& config, norv::CompositeDescriptor command, uint8_t replyField, uint16_t index,
                             IndexForm form, uint8_t* reply, uint8_t* replyLength)
{
    NorvDevice* device = config.device();
    if (!device)
    {
        *replyLength = 0;
        return norv::CmdResult::STATUS_ERROR;
    }
    uint8_t payload[4];
    uint8_t indexLength = 0;
    const uint8_t payloadLength = readRequestPayload(index, form, payload, &indexLength);

    const norv::CmdResult result =
        norv_interface_run_command_with_response(device, command.descriptorSet, command.fieldDescriptor, payload,
                                                 payloadLength, replyField, reply, replyLength);
    if (result != norv::CmdResult::ACK_OK)
        return result;

    // The instance parameters lead the reply in the same bytes as asked.
    if (*replyLength < indexLength || std::memcmp(reply, payload + 1, indexLength) != 0)
    {
        Application::logError("Config read 0x%02X/0x%02X index %u: the device answered for another instance; "
                              "the reply is not stored",
                              command.descriptorSet, command.fieldDescriptor, unsigned(index));
        return norv::CmdResult::STATUS_ERROR;
    }
    return result;
}

void logUndecodedReply(norv::CompositeDescriptor command, uint16_t index, size_t expected, size_t received)
{
    Application::logError("Config read 0x%02X/0x%02X index %u: reply of %zu bytes does not decode (%zu used)",
                          command.descriptorSet, command.fieldDescriptor, unsigned(index), received, expected);
}

bool followBaudrate(Config& config, uint32_t baudrate)
{
    NorvDevice* device = config.device();
    return device && device->updateBaudrate(baudrate);
}

} // namespace detail

namespace {

// What a bulk read and a bulk write share: the device is idled for the
// exchange and streams again afterwards exactly when it was in its streaming
// mode before, however slowly it streamed; `flag` (reading or writing) is
// set for the whole exchange. `exchange` returns false when it gave up
// before any setting was exchanged; `finish` then does not run.
template<class Exchange, class Finish>
void idledExchange(Config& config, std::atomic<bool>& flag, norv::CompositeResult& result, Exchange&& exchange,
                   Finish&& finish)
{
    NorvDevice* device = config.device();
    if (!device)
        return;

    const bool wasStreaming = device->inStreamingMode();
    // Idle and resume are steps of this task: its own notice reports them.
    const norv::CmdResult idle = forceIdle(*device, false);
    result.append(idle, IDLE_ENTRY);
    if (idle != norv::CmdResult::ACK_OK)
        return;

    flag.store(true, std::memory_order_release);
    const bool exchanged = exchange(*device);
    if (wasStreaming)
        result.append(resume(*device, false), RESUME_ENTRY);
    if (exchanged)
    {
        finish();
        if (anyAck(result))
            config.needsSave.store(true, std::memory_order_release);
    }
    flag.store(false, std::memory_order_release);
}

} // namespace

void bulkRead(Config& config, norv::CompositeResult& result)
{
    idledExchange(config, config.reading, result, [&](NorvDevice& device) {
        if (!identityComplete(device.features().deviceInfo))
        {
            norv::CompositeResult refresh;
            bool refreshed = false;
            for (unsigned attempt = 0; attempt < DESCRIPTOR_REFRESH_ATTEMPTS && !refreshed; ++attempt)
            {
                refresh = device.features().refreshSupportedDescriptors(device);
                refreshed = refresh.allAck();
            }
            if (!refreshed)
            {
                // Without the list of what it supports nothing can be read.
                for (const auto& e : refresh)
                    if (!e.isAck())
                        result.append(e.cmdResult, norv::DescriptorId(0x01, 0x04));
                result.append(STATUS_USER_NOTHING_READ, norv::DescriptorId());
                return false;
            }
        }
        config.configLoaded.store(false, std::memory_order_release);
        readMessageFormatAndControl(config, result);
        readConfig(config, ConfigLists::Tnv{}, result);
        readConfig(config, ConfigLists::Gnss{}, result);
        readConfig(config, ConfigLists::Filter{}, result);
        readConfig(config, ConfigLists::Aiding{}, result);
        readConfig(config, ConfigLists::System{}, result);
        readConfig(config, ConfigLists::Communication{}, result);
        return true;
    }, [&] {
        bool read = false;
        bool unanswered = false;
        for (const auto& e : result)
        {
            if (isTaskStep(e))
                continue;
            read = read || e.isAck();
            unanswered = unanswered || (!e.isAck() && !e.cmdResult.isReply());
        }
        if (!read)
            result.append(STATUS_USER_NOTHING_READ, norv::DescriptorId());
        config.configLoaded.store(read && !unanswered, std::memory_order_release);
    });
}

void bulkWrite(Config& config, norv::CompositeResult& result)
{
    idledExchange(config, config.writing, result, [&](NorvDevice&) {
        writeMessageFormatAndControl(config, result);
        writeConfig(config, ConfigLists::Tnv{}, result);
        writeConfig(config, ConfigLists::Filter{}, result);
        writeConfig(config, ConfigLists::Gnss{}, result);
        writeConfig(config, ConfigLists::Aiding{}, result);
        writeConfig(config, ConfigLists::System{}, result);
        writeConfig(config, ConfigLists::Communication{}, result);
        return true;
    }, [] {});
}

} // namespace Device
