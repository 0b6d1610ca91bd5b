/*
 * Keeps a cached message format and the device in step by treating the format and stream control
 * commands as one group. The read and write functions wrap readConfig and writeConfig with the
 * flags that tell the rest of the program what is going on: reading, writing, formatsLoaded and
 * needsSave. The field query and addToMessageFormat reach the cached entry through visitFormat,
 * which hides which format type the set uses. Adding a field changes the cache first, then writes
 * and reads back, so the cache ends up with what the device reports.
 */
#include "device/config_message_format.h"

#include "app/state.h"
#include "device/config_bulk.h"
#include "protocol/generated/set_numbers.h"

#include <algorithm>
#include <type_traits>

namespace Device {

namespace {

namespace tnv = norv::commands_tnv;

bool anyAck(const norv::CompositeResult& result)
{
    return result.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
}

// The counted entries of a set's cached format, valid only inside the
// cache's visitor that made it.
struct FormatView
{
    Config::ConfigDataState* state       = nullptr;
    // count and descriptors point into the cached value itself, so writing through them edits the
    // cache.
    uint8_t*                 count       = nullptr;
    norv::DescriptorRate*    descriptors = nullptr;

    explicit operator bool() const { return state != nullptr; }
};

template<class T>
FormatView viewOf(Config::ConfigDataState& state)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing.
    T* format = std::any_cast<T>(&state.value);
    if (!format)
        return {}; // a value of another type counts as no format
    return {&state, &format->num_descriptors, format->descriptors};
}

// Runs `visit(FormatView)` on the set's cached format under the cache's
// lock; an absent format gives an empty view.
template<class F>
void visitFormat(Config& config, uint8_t descriptorSet, F&& visit)
{
    bool found = false;
    auto run   = [&](auto tag, Config::ConfigDataState& state) {
        found = true;
        visit(viewOf<typename decltype(tag)::type>(state));
    };
    // The generic entry wins. Only when the cache has none for this set does the switch try the
    // older type, which is stored under index 0 because its descriptor already implies the set.
    if (config.visitConfig(tnv::MessageFormat::DESCRIPTOR, descriptorSet, [&](Config::ConfigDataState& state) {
            run(std::common_type<tnv::MessageFormat>{}, state);
        }))
        return;
    switch (descriptorSet)
    {
        case norv::sets::DATA_SENSOR:
            config.visitConfig(tnv::ImuMessageFormat::DESCRIPTOR, 0, [&](Config::ConfigDataState& state) {
                run(std::common_type<tnv::ImuMessageFormat>{}, state);
            });
            break;
        case norv::sets::DATA_GNSS:
            config.visitConfig(tnv::GnssMessageFormat::DESCRIPTOR, 0, [&](Config::ConfigDataState& state) {
                run(std::common_type<tnv::GnssMessageFormat>{}, state);
            });
            break;
        case norv::sets::DATA_FILTER:
            config.visitConfig(tnv::FilterMessageFormat::DESCRIPTOR, 0, [&](Config::ConfigDataState& state) {
                run(std::common_type<tnv::FilterMessageFormat>{}, state);
            });
            break;
        default: break;
    }
    // Calling visit even without a format means that it runs on every path, so callers handle
    // absence in one place through the view's bool.
    if (!found)
        visit(FormatView{});
}

bool holdsField(const FormatView& format, uint8_t fieldDescriptor)
{
    // The count is clamped so that a cached count above the capacity cannot lead the loop past the
    // array.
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
    // Only the call that found the flag clear may clear it again; otherwise a nested call would
    // end the bulk read's flag early.
    const bool ownsFlag = !config.reading.load(std::memory_order_acquire);
    if (ownsFlag)
        config.reading.store(true, std::memory_order_release);
    readConfig(config, ConfigLists::MessageFormat{}, result);
    if (ownsFlag)
        config.reading.store(false, std::memory_order_release);

    // The whole result is judged, including entries that the caller collected before this call.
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
    // needsSave is stored before writing is cleared, so a thread that sees this write finished
    // also sees that a save is due.
    if (anyAck(result))
        config.needsSave.store(true, std::memory_order_release);
    config.writing.store(false, std::memory_order_release);
}

bool hasFieldInMessageFormat(Config& config, uint8_t descriptorSet, uint8_t fieldDescriptor)
{
    if (!config.formatsLoaded.load(std::memory_order_acquire))
        return false;
    bool held = false;
    visitFormat(config, descriptorSet, [&](const FormatView& format) { held = format && holdsField(format, fieldDescriptor); });
    return held;
}

bool addToMessageFormat(Config& config, uint8_t descriptorSet, uint8_t fieldDescriptor, int decimation)
{
    if (!config.formatsLoaded.load(std::memory_order_acquire))
        return false;
    bool added = false;
    visitFormat(config, descriptorSet, [&](const FormatView& format) {
        // The order of the tests matters: holdsField dereferences the view, so the empty view must
        // be ruled out first. The capacity test keeps the append index at 81 or below.
        if (!format || holdsField(format, fieldDescriptor) || *format.count >= MESSAGE_FORMAT_CAPACITY)
            return;
        uint16_t rate = 1;
        // With a first entry at 5, decimation 10 gives 10 and -1 gives 5; 65536 is cut to 0 and
        // then raised to 1 below.
        if (decimation >= 0)
            rate = uint16_t(decimation);
        else if (*format.count > 0)
            rate = format.descriptors[0].decimation;
        if (rate == 0)
            rate = 1;
        format.descriptors[*format.count] = norv::DescriptorRate{fieldDescriptor, rate};
        ++*format.count;
        // The write sends only changed entries, so without this mark the new field would stay in
        // the cache alone.
        format.state->setChanged(true);
        added = true;
    });
    if (!added)
        return false;

    // The commands go out after the visitor has returned, because the visitor runs under the
    // cache's lock. One result collects both steps, so the answer covers the write and the read
    // back.
    norv::CompositeResult result;
    writeMessageFormatAndControl(config, result);
    readMessageFormatAndControl(config, result);
    return result.allAck();
}

} // namespace Device
