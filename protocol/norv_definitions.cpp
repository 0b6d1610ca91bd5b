#include "protocol/norv_definitions.h"

#include "protocol/norv_records.h"

namespace norv {
namespace metadata {

void* accessFunctionSelector(void* record) { return record; }

// --- shared records ---------------------------------------------------------

const EnumInfo::Entry MetadataFor<FunctionSelector>::entries[5] = {
    {1, "WRITE", "Apply a new setting."},
    {2, "READ", "Read the current setting."},
    {3, "SAVE", "Store the current setting as the power-on setting."},
    {4, "LOAD", "Load the power-on setting."},
    {5, "DEFAULT", "Restore the factory default."},
};
const EnumInfo MetadataFor<FunctionSelector>::value = {"FunctionSelector", "What a settings command does with its setting.",
                                                       TYPE_U8, {5, entries}};

const EnumInfo::Entry MetadataFor<CmdResult>::entries[6] = {
    {0, "OK", "The device accepted the command."},
    {1, "Unknown Command", "The device does not know the command."},
    {2, "Invalid Checksum", "The device saw an invalid checksum."},
    {3, "Invalid Parameter", "A parameter was out of range."},
    {4, "Command Failed", "The device could not carry out the command."},
    {5, "Device Timeout", "The device timed out carrying out the command."},
};
const EnumInfo MetadataFor<CmdResult>::value = {
    "CmdResult", "Acknowledgement/reply code from the device after a command is issued", TYPE_U8, {6, entries}};

const ParameterInfo MetadataFor<ReplyField>::parameters[2] = {
    {"cmd_field_desc", "The field descriptor of the command this field acknowledges.", TYPE_U8, nullptr, nullptr, 0x00, 1,
     0, 0, 0, 0},
    {"result", "Result of the command.", TYPE_ENUM, &MetadataFor<CmdResult>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<ReplyField>::value = {
    {"ReplyField", "Command Reply", "Sent by the device to indicate the result of a command.", {2, parameters}},
    {0x00, 0xF1},
    0x00,
    nullptr,
};

// One member array per family; a record's count says how many of them it has.
static const ParameterInfo FLOAT_MEMBERS[4] = {
    {"x", "X axis", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"y", "Y axis", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"z", "Z axis", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"w", "W axis", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
static const ParameterInfo DOUBLE_MEMBERS[4] = {
    {"x", "X axis", TYPE_DOUBLE, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"y", "Y axis", TYPE_DOUBLE, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"z", "Z axis", TYPE_DOUBLE, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"w", "W axis", TYPE_DOUBLE, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
// Named for doubles, but its nine members are floats: the 3x3 float matrices use it.
static const ParameterInfo MATRIX_MEMBERS[9] = {
    {"m[0]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[1]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[2]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[3]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[4]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[5]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[6]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[7]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"m[8]", "Matrix data", TYPE_FLOAT, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};

const StructInfo VECTOR2F = {"Vector2f", "Vector2f", "2-dimensional vector of floats", {2, FLOAT_MEMBERS}};
const StructInfo MetadataFor<Vector3f>::value = {"Vector3f", "Vector3f", "3-dimensional vector of floats",
                                                 {3, FLOAT_MEMBERS}};
const StructInfo MetadataFor<Vector4f>::value = {"Vector4f", "Vector4f", "4-dimensional vector of floats",
                                                 {4, FLOAT_MEMBERS}};
const StructInfo VECTOR2D = {"Vector2d", "Vector2d", "2-dimensional vector of doubles", {2, DOUBLE_MEMBERS}};
const StructInfo MetadataFor<Vector3d>::value = {"Vector3d", "Vector3d", "3-dimensional vector of doubles",
                                                 {3, DOUBLE_MEMBERS}};
const StructInfo VECTOR4D = {"Vector4d", "Vector4d", "4-dimensional vector of doubles", {4, DOUBLE_MEMBERS}};
const StructInfo MetadataFor<Matrix3f>::value = {"Matrix3d", "3x3 Double Matrix", "Represents a 3D matrix of doubles.",
                                                 {9, MATRIX_MEMBERS}};

// --- look-ups ---------------------------------------------------------------

constexpr uint8_t SHARED_DATA_SET = 0xFF;

const DescriptorSetInfo* findDescriptorSet(DescriptorSetList sets, uint8_t descriptorSet)
{
    for(const DescriptorSetInfo* set : sets)
        if(set->descriptorSet == descriptorSet)
            return set;
    return nullptr;
}

static const FieldInfo* findFieldIn(const DescriptorSetInfo& set, uint8_t fieldDescriptor)
{
    // Lower bound: of several records with one descriptor (replies shared by
    // two commands) the first in list order answers.
    size_t low = 0, high = set.fields.size();
    while(low < high)
    {
        const size_t mid = low + (high - low) / 2;
        if(set.fields[mid]->descriptor.fieldDescriptor < fieldDescriptor)
            low = mid + 1;
        else
            high = mid;
    }
    if(low < set.fields.size() && set.fields[low]->descriptor.fieldDescriptor == fieldDescriptor)
        return set.fields[low];
    return nullptr;
}

static const DescriptorSetInfo* sharedDataSet()
{
    return findDescriptorSet(FULL_DESCRIPTOR_SETS, SHARED_DATA_SET);
}

const FieldInfo* findField(const DescriptorSetInfo& set, uint8_t fieldDescriptor, bool includeShared)
{
    if(includeShared && norv_is_data_descriptor_set(set.descriptorSet) &&
       norv_is_shared_data_field_descriptor(fieldDescriptor))
    {
        const DescriptorSetInfo* shared = sharedDataSet();
        return shared ? findFieldIn(*shared, fieldDescriptor) : nullptr;
    }
    return findFieldIn(set, fieldDescriptor);
}

const FieldInfo* findField(DescriptorSetList sets, CompositeDescriptor descriptor)
{
    const bool isData = norv_is_data_descriptor_set(descriptor.descriptorSet);
    if(isData && norv_is_shared_data_field_descriptor(descriptor.fieldDescriptor))
    {
        // Answered from the shared set whether or not the list holds the data set.
        const DescriptorSetInfo* shared = sharedDataSet();
        return shared ? findFieldIn(*shared, descriptor.fieldDescriptor) : nullptr;
    }
    if(!isData && descriptor.fieldDescriptor == NORV_REPLY_FIELD_DESCRIPTOR)
        return &MetadataFor<ReplyField>::value;
    const DescriptorSetInfo* set = findDescriptorSet(sets, descriptor.descriptorSet);
    return set ? findFieldIn(*set, descriptor.fieldDescriptor) : nullptr;
}

} // namespace metadata
} // namespace norv
