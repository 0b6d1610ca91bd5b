#include "protocol/device_state.h"

#include "protocol/commands_base.h"
#include "protocol/commands_calibration.h"
#include "protocol/commands_production_test.h"
#include "protocol/commands_system.h"
#include "protocol/device_features.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_records.h"

namespace norv {

namespace {

constexpr DescriptorId COMM_MODE_ID{0x7F, 0x10};
constexpr DescriptorId PING_ID{0x01, 0x01};
constexpr DescriptorId ENTER_PRODUCTION_TEST_ID{commands_base::EnterProductionTest::DESCRIPTOR};
constexpr DescriptorId CAL_ENABLE_ID{commands_calibration::Enable::DESCRIPTOR};
constexpr DescriptorId FACTORY_BITS_ID{commands_calibration::FactoryBits::DESCRIPTOR};
constexpr DescriptorId EXIT_PRODUCTION_TEST_ID{commands_production_test::Exit::DESCRIPTOR};
constexpr DescriptorId GET_UNIQUE_ID_ID{commands_production_test::GetUniqueId::DESCRIPTOR};

// Puts the interface's base reply timeout back however the probe ends.
class ShortProbe
{
public:
    explicit ShortProbe(Interface& device) : m_device(device), m_saved(device.baseReplyTimeout())
    {
        m_device.setBaseReplyTimeout(DeviceState::SHORT_PROBE_TIMEOUT_MS);
    }
    ~ShortProbe() { m_device.setBaseReplyTimeout(m_saved); }
    ShortProbe(const ShortProbe&)            = delete;
    ShortProbe& operator=(const ShortProbe&) = delete;

private:
    Interface& m_device;
    uint64_t   m_saved;
};

bool isNack(CmdResult result)
{
    return result.isReply() && !result.isAck();
}

CompositeResult::Entry entry(CmdResult result, DescriptorId descriptor)
{
    return CompositeResult::Entry{result, descriptor};
}

CmdResult readFactoryBits(Interface& device, uint32_t* bits)
{
    commands_calibration::FactoryBits           command{};
    commands_calibration::FactoryBits::Response response{};
    command.function       = FunctionSelector::READ;
    const CmdResult result = runCommand(device, command, response);
    if(result == CmdResult::ACK_OK)
        *bits = response.bits;
    return result;
}

} // namespace

void DeviceState::clear()
{
    commMode.reset();
    calMode.reset();
    testMode.reset();
    factoryBits.reset();
}

CompositeResult DeviceState::refresh(Interface& device, const DeviceFeatures& features, bool includeFactoryModes)
{
    CompositeResult results;
    const Capabilities::Processors* processors = features.staticCapabilities.processors;
    if(features.isSupported(COMM_MODE_ID.descriptor()) || (processors && !processors->commModes.empty()))
        results.append(refreshCommMode(device));
    if(includeFactoryModes)
    {
        results.append(refreshCalModeFactoryBits(device));
        results.append(refreshTestMode(device));
    }
    return results;
}

CompositeResult::Entry DeviceState::refreshCommMode(Interface& device)
{
    commands_system::CommMode           command{};
    commands_system::CommMode::Response response{};
    command.function       = FunctionSelector::READ;
    const CmdResult result = runCommand(device, command, response);
    if(result == CmdResult::ACK_OK)
    {
        commMode = static_cast<DeviceCommMode>(response.mode);
        return entry(result, COMM_MODE_ID);
    }
    commMode.reset();
    // A device without comm modes says so with "unknown command": not a failure.
    if(result == CmdResult::NACK_COMMAND_UNKNOWN)
        return entry(CmdResult::ACK_OK, COMM_MODE_ID);
    return entry(result, COMM_MODE_ID);
}

CompositeResult::Entry DeviceState::refreshCalModeFactoryBits(Interface& device)
{
    uint32_t  bits = 0;
    CmdResult result;
    {
        ShortProbe probe(device);
        result = readFactoryBits(device, &bits);
    }

    if(result == CmdResult::ACK_OK)
    {
        factoryBits = bits;
        calMode     = true;
        return entry(result, FACTORY_BITS_ID);
    }
    if(result == CmdResult::NACK_COMMAND_UNKNOWN || result == CmdResult::NACK_COMMAND_FAILED)
    {
        calMode = false;
        return entry(CmdResult::ACK_OK, DescriptorId());
    }
    calMode.reset();
    factoryBits.reset();
    if(result == CmdResult::STATUS_TIMEDOUT)
        return entry(CmdResult::ACK_OK, FACTORY_BITS_ID);
    return entry(result, FACTORY_BITS_ID);
}

CompositeResult::Entry DeviceState::refreshTestMode(Interface& device)
{
    CmdResult result;
    {
        ShortProbe                                    probe(device);
        commands_production_test::GetUniqueId::Response response{};
        result = runCommand(device, commands_production_test::GetUniqueId{}, response);
    }

    if(result == CmdResult::ACK_OK)
    {
        testMode = true;
        return entry(result, GET_UNIQUE_ID_ID);
    }
    if(result == CmdResult::NACK_COMMAND_UNKNOWN || result == CmdResult::STATUS_TIMEDOUT)
    {
        testMode = false;
        return entry(CmdResult::ACK_OK, DescriptorId());
    }
    testMode.reset();
    return entry(result, GET_UNIQUE_ID_ID);
}

CompositeResult::Entry DeviceState::refreshBootloader(Interface& device)
{
    const CmdResult result = commands_base::ping(device);
    if(result == CmdResult::ACK_OK)
        inBootloader = false;
    else if(isNack(result))
    {
        // A bootloader refuses the application's ping: that NACK is the answer.
        inBootloader = true;
        return entry(CmdResult::ACK_OK, PING_ID);
    }
    return entry(result, PING_ID);
}

CompositeResult::Entry DeviceState::applyFactoryBits(Interface& device) const
{
    if(!factoryBits)
        return entry(CmdResult::STATUS_CANCELLED, FACTORY_BITS_ID);

    commands_calibration::FactoryBits command{};
    command.function = FunctionSelector::WRITE;
    command.bits     = *factoryBits;
    return entry(runCommand(device, command), FACTORY_BITS_ID);
}

CompositeResult::Entry DeviceState::setCommMode(Interface& device, uint8_t mode)
{
    commands_system::CommMode command{};
    command.function       = FunctionSelector::WRITE;
    command.mode           = mode;
    const CmdResult result = runCommand(device, command);
    if(result == CmdResult::ACK_OK)
        commMode = static_cast<DeviceCommMode>(mode);
    else if(!result.isReply())
        commMode.reset();
    return entry(result, COMM_MODE_ID);
}

CompositeResult::Entry DeviceState::setCalMode(Interface& device, bool enable, uint32_t accessCode)
{
    // The access code comes from the caller's setting; databits and datarate stay 0.
    commands_calibration::Enable command{};
    command.security_key   = accessCode;
    command.enable         = enable ? 1 : 0;
    const CmdResult result = runCommand(device, command);
    if(result == CmdResult::ACK_OK)
        calMode = enable;
    else if(!result.isReply())
        calMode.reset();
    return entry(result, CAL_ENABLE_ID);
}

CompositeResult::Entry DeviceState::setTestMode(Interface& device, bool enable, uint32_t accessCode)
{
    if(!enable)
    {
        const CmdResult result = runCommand(device, commands_production_test::Exit{});
        // "Unknown command" comes from firmware that is not in the mode: it is out of it.
        if(result == CmdResult::ACK_OK || result == CmdResult::NACK_COMMAND_UNKNOWN)
        {
            testMode = false;
            return entry(CmdResult::ACK_OK, EXIT_PRODUCTION_TEST_ID);
        }
        testMode.reset();
        return entry(result, EXIT_PRODUCTION_TEST_ID);
    }

    commands_base::EnterProductionTest command{};
    command.security_key = accessCode;
    CmdResult result     = runCommand(device, command);
    if(result == CmdResult::ACK_OK)
        testMode = true;
    else if(result == CmdResult::NACK_COMMAND_UNKNOWN)
    {
        // The production-test firmware does not know this command: ask whether
        // the device is already in the mode.
        const CompositeResult::Entry probe = refreshTestMode(device);
        if(probe.cmdResult == CmdResult::ACK_OK && testMode && *testMode)
            result = CmdResult::ACK_OK;
    }
    else
        testMode.reset();
    return entry(result, ENTER_PRODUCTION_TEST_ID);
}

} // namespace norv
