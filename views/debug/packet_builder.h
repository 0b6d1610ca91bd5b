// Composing packets by hand: a list of field entries (descriptor set, field,
// hexadecimal payload, and a typed parameter table when the descriptor
// definitions describe the field), sent one field at a time or grouped into
// as few packets as possible. Sends are raw writes from a device task.
#pragma once

#include "app/norv_definitions.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_result.h"
#include "widgets/toolkit/bytes_input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
class Task;
} // namespace Device

namespace Widget {

// Device thread: writes the bytes unframed through the device's protocol
// interface. One entry naming no command: 0 when written, -6 when not.
norv::CompositeResult writeRawBytes(Device::NorvDevice& device, const uint8_t* bytes, size_t count);
// Queues that write, fire-and-forget, on the device's task queue.
void queueRawWrite(Device::NorvDevice& device, std::vector<uint8_t> bytes);
// A device to send to: its connection exists and is open, and it runs.
bool canSendTo(const Device::NorvDevice* device);

class PacketBuilder
{
public:
    using Definitions = Utility::NorvDefinitions;
    static constexpr size_t MAX_PAYLOAD = 255;

    struct StructEntry;

    struct ParameterEntry
    {
        // One 64-bit slot: integers widened (signed ones sign-extended), a
        // bool in the low byte, a float's bits in the low four bytes.
        struct RawValue
        {
            uint64_t bits = 0;
            float    asFloat() const;
            double   asDouble() const;
            void     setFloat(float v);
            void     setDouble(double v);
        };

        uint64_t                   offset = 0;
        uint64_t                   size = 0;
        uint64_t                   count = 0; // values, or table cells of the instances
        bool                       changed = false;
        bool                       complete = true;
        const Definitions::ParameterInfo* info = nullptr;
        std::vector<RawValue>      values;    // basic, enum and bit-field types
        std::vector<StructEntry>   instances; // struct and union types

        bool holdsInstances() const;
        // Bytes of one value (basic, enum, bit field); 0 otherwise.
        size_t elementSize() const;
    };

    struct StructEntry
    {
        uint64_t                    offset = 0;
        uint64_t                    size = 0;
        uint64_t                    value_count = 0;
        bool                        changed = false; // never cleared
        bool                        complete = true;
        std::vector<ParameterEntry> params;
    };

    struct FieldEntry
    {
        StructEntry                  params;
        uint8_t                      descriptor_set = 0;
        uint8_t                      field_descriptor = 0;
        bool                         selected = true;
        bool                         expanded = false;
        BytesInput                   payload;
        const Definitions::FieldInfo* definition = nullptr;
    };

    using Packet = norv::SizedPacketBuf<261>;

    PacketBuilder();

    void addField();
    // True when the generated packets may have changed this frame.
    bool draw(Device::NorvDevice* device);
    void generatePackets();
    void sendOneField(Device::NorvDevice& device, const FieldEntry& entry);
    void sendAllFields(Device::NorvDevice& device) const;

    // A new descriptor choice for an entry: with a definition the payload is
    // emptied and the tree rebuilt (fixed-count values filled with zeros);
    // without one only the tree is dropped.
    static void selectField(FieldEntry& entry, const Definitions::FieldInfo* definition);
    // The packet of one entry alone; false when it does not fit.
    static bool buildSingleFieldPacket(const FieldEntry& entry, Packet& packet);

    // --- parameter tree (kept in step with the payload) ---------------------
    static void     createStructEntryRecursive(StructEntry& entry, const std::vector<Definitions::ParameterInfo>& defs,
                                               BytesInput* payload);
    static void     updateStructEntry(FieldEntry& entry, bool fromBytes);
    static void     updateStructEntryRecursive(StructEntry& entry, BytesInput& payload, bool fromBytes,
                                               const StructEntry* enclosing);
    static uint64_t determineParameterCount(const StructEntry& entry, size_t index, const StructEntry* enclosing);
    static bool     resizeParameterValuesRecursive(ParameterEntry& param, uint64_t n, BytesInput* payload);
    static bool     resizeParameterInstancesRecursive(ParameterEntry& param, uint64_t n, BytesInput* payload);
    static void     extractParameterValues(ParameterEntry& param, const std::vector<uint8_t>& bytes);
    static void     insertParameterValue(const ParameterEntry& param, size_t k, std::vector<uint8_t>& bytes);
    // "U16", "U8 Enum", "U16[3]", "Float[count]", "U8 Enum [4]"...
    static std::string typeText(const StructEntry& owner, const ParameterEntry& param);
    // The function selector the table greys by: 1..5 from the first value
    // when the field has function bits, else 0.
    static int  functionSelector(const FieldEntry& entry);
    static bool sentWithSelector(const ParameterEntry& param, int selector);

    // --- parameter table (frame thread) --------------------------------------
    bool drawParameterTable(FieldEntry& entry);
    bool drawParameterTableRecursive(StructEntry& entry, int selector, std::vector<uint8_t>& bytes);
    void drawParameterTableHeader(const StructEntry& entry);
    void drawParameterTableTypeRow(const StructEntry& entry, int selector);
    bool drawParameterTableValuesRecursive(StructEntry& entry, int selector, std::vector<uint8_t>& bytes);
    static bool drawParameterValue(ParameterEntry::RawValue& value, const Definitions::ParameterInfo& info);

    std::vector<FieldEntry> fields;
    std::vector<Packet>     packets;

private:
    std::string m_rowKey; // names the row's cells for the item locator
};

} // namespace Widget
