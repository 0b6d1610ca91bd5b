#include "protocol/norv_definitions.h"

#include "protocol/norv_records.h"

#include <cstring>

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

// --- generic field codec ----------------------------------------------------

namespace norv {
namespace metadata {

namespace {

// Big-endian reader over one payload; a read past the end fails for good.
class FieldReader
{
public:
    FieldReader(const uint8_t* data, size_t length) : m_data(data), m_length(length) {}

    bool   failed() const { return m_failed; }
    size_t remaining() const { return m_failed ? 0 : m_length - m_offset; }
    bool   complete() const { return !m_failed && m_offset == m_length; }

    bool read(size_t width, uint64_t& bits)
    {
        if(m_failed || width > m_length - m_offset)
        {
            m_failed = true;
            return false;
        }
        bits = 0;
        for(size_t i = 0; i < width; ++i)
            bits = (bits << 8) | m_data[m_offset++];
        return true;
    }

private:
    const uint8_t* m_data;
    size_t         m_length;
    size_t         m_offset = 0;
    bool           m_failed = false;
};

} // namespace

size_t scalarWidth(uint32_t typeCode)
{
    switch(typeCode)
    {
    case TYPE_CHAR:
    case TYPE_BOOL:
    case TYPE_U8:
    case TYPE_S8: return 1;
    case TYPE_U16:
    case TYPE_S16: return 2;
    case TYPE_U32:
    case TYPE_S32:
    case TYPE_FLOAT: return 4;
    case TYPE_U64:
    case TYPE_S64:
    case TYPE_DOUBLE: return 8;
    default: return 0;
    }
}

bool isSignedType(uint32_t typeCode)
{
    return typeCode == TYPE_S8 || typeCode == TYPE_S16 || typeCode == TYPE_S32 || typeCode == TYPE_S64;
}

namespace {

class GenericDecoder
{
public:
    GenericDecoder(FieldReader& reader, std::vector<DecodedValue>& values) : m_reader(reader), m_values(values) {}

    // A parameter list; a settings field's list starts with the selector,
    // which decides the parameters that follow.
    bool list(const Span<ParameterInfo>& params, bool field)
    {
        const bool           settings = field && !params.empty() && params[0].accessor != nullptr;
        std::vector<int64_t> held(params.size(), 0);
        std::vector<size_t>  found(params.size(), 0); // elements of open-ended lists
        int64_t              selector = 0;
        for(size_t i = 0; i < params.size(); ++i)
        {
            const ParameterInfo& p = params[i];
            if(settings && i > 0 && (p.functions & FUNCTION_ALL) != FUNCTION_ALL &&
               !(selector >= 1 && selector <= 5 && (p.functions >> (selector - 1)) & 1))
                continue;
            if(p.conditionKind == CONDITION_EQUALS && p.typeCode != TYPE_UNION &&
               valueAt(held, settings, p.conditionParameter) != int64_t(p.conditionValue))
                continue;
            if(p.functions & PARAMETER_IMPLIED)
            {
                // its open-ended list stands just before it
                held[i] = i > 0 ? int64_t(found[i - 1]) : 0;
                m_values.push_back({&p, p.typeCode, held[i], 0.0});
                continue;
            }
            if(!parameter(p, params, held, settings, i, found[i]))
                return false;
            if(settings && i == 0)
                selector = held[0];
        }
        return true;
    }

private:
    // Value of the parameter a 1-based reference names (the selector is not counted).
    static int64_t valueAt(const std::vector<int64_t>& held, bool settings, uint32_t reference)
    {
        const size_t index = settings ? reference : reference - 1;
        return reference > 0 && index < held.size() ? held[index] : 0;
    }

    bool parameter(const ParameterInfo& p, const Span<ParameterInfo>& params, std::vector<int64_t>& held, bool settings,
                   size_t i, size_t& found)
    {
        if(p.counter != 0)
        {
            const size_t counterIndex = settings ? p.counter : p.counter - 1;
            if(counterIndex >= params.size())
                return false;
            if(params[counterIndex].functions & PARAMETER_IMPLIED)
            {
                // open-ended: elements up to the end of the field
                while(m_reader.remaining() > 0 && (p.count == 0 || found < p.count))
                {
                    if(!element(p))
                        return false;
                    ++found;
                }
                return true;
            }
            const int64_t n = held[counterIndex];
            if(n < 0 || (p.count != 0 && uint64_t(n) > p.count))
                return false; // a count above the capacity
            for(int64_t e = 0; e < n; ++e)
                if(!element(p))
                    return false;
            return true;
        }
        if(p.typeCode == TYPE_UNION)
            return alternative(p, held, settings);
        const uint32_t n = p.count == 0 ? 1 : p.count;
        for(uint32_t e = 0; e < n; ++e)
        {
            const size_t before = m_values.size();
            if(!element(p))
                return false;
            if(n == 1 && m_values.size() == before + 1)
                held[i] = m_values.back().integer;
        }
        return true;
    }

    bool element(const ParameterInfo& p)
    {
        switch(p.typeCode)
        {
        case TYPE_STRUCT: return list(static_cast<const StructInfo*>(p.typeInfo)->parameters, false);
        case TYPE_ENUM: return scalar(p, p.typeCode, static_cast<const EnumInfo*>(p.typeInfo)->typeCode);
        case TYPE_BITFIELD: return scalar(p, p.typeCode, static_cast<const BitfieldInfo*>(p.typeInfo)->typeCode);
        default: return scalar(p, p.typeCode, p.typeCode);
        }
    }

    // The union alternative whose condition the union's siblings meet; none
    // met: nothing more is on the wire.
    bool alternative(const ParameterInfo& p, const std::vector<int64_t>& held, bool settings)
    {
        const StructInfo* info = static_cast<const StructInfo*>(p.typeInfo);
        for(const ParameterInfo& alt : info->parameters)
        {
            if(alt.conditionKind == CONDITION_EQUALS && valueAt(held, settings, alt.conditionParameter) != int64_t(alt.conditionValue))
                continue;
            return element(alt);
        }
        return true;
    }

    bool scalar(const ParameterInfo& p, uint32_t reported, uint32_t underlying)
    {
        const size_t width = scalarWidth(underlying);
        uint64_t     bits  = 0;
        if(width == 0 || !m_reader.read(width, bits))
            return false;
        DecodedValue v{&p, reported, 0, 0.0};
        if(underlying == TYPE_FLOAT)
        {
            uint32_t b = uint32_t(bits);
            float    f;
            std::memcpy(&f, &b, sizeof f);
            v.real = f;
        }
        else if(underlying == TYPE_DOUBLE)
            std::memcpy(&v.real, &bits, sizeof v.real);
        else if(isSignedType(underlying))
        {
            const unsigned shift = unsigned(64 - 8 * width);
            v.integer            = int64_t(bits << shift) >> shift;
        }
        else
            v.integer = int64_t(bits);
        m_values.push_back(v);
        return true;
    }

    FieldReader&               m_reader;
    std::vector<DecodedValue>& m_values;
};

} // namespace

bool decodeField(const StructInfo& field, const uint8_t* payload, size_t length, std::vector<DecodedValue>& values)
{
    FieldReader    reader(payload, length);
    GenericDecoder decoder(reader, values);
    return decoder.list(field.parameters, true) && reader.complete();
}

} // namespace metadata
} // namespace norv
