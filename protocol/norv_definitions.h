// Message metadata: constant tables naming every descriptor set, field,
// parameter, enumeration entry and bit of the protocol, for display and
// generic editing. The records themselves never consult it.
//
// The tables are generated from the definition table (protocol/definitions)
// into protocol/generated/*_metadata.{h,cpp}; this header holds their shapes,
// the shared records (vectors, function selector, the ACK/NACK field) and the
// look-ups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/norv_descriptors.h"
#include "protocol/norv_result.h"

namespace norv {

template<class T, size_t N>
struct Vector;

namespace metadata {

// (count, pointer) pair over constant data.
template<class T>
struct Span
{
    size_t   count = 0;
    const T* items = nullptr;

    constexpr size_t   size() const { return count; }
    constexpr bool     empty() const { return count == 0; }
    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
    constexpr const T& operator[](size_t i) const { return items[i]; }
};

// ParameterInfo::typeCode
enum TypeCode : uint32_t
{
    TYPE_NONE     = 0,
    TYPE_CHAR     = 1,
    TYPE_BOOL     = 2,
    TYPE_U8       = 3,
    TYPE_S8       = 4,
    TYPE_U16      = 5,
    TYPE_S16      = 6,
    TYPE_U32      = 7,
    TYPE_S32      = 8,
    TYPE_U64      = 9,
    TYPE_S64      = 10,
    TYPE_FLOAT    = 11,
    TYPE_DOUBLE   = 12,
    TYPE_ENUM     = 13, // typeInfo: EnumInfo
    TYPE_BITFIELD = 14, // typeInfo: BitfieldInfo
    TYPE_STRUCT   = 15, // typeInfo: StructInfo
    TYPE_UNION    = 16, // typeInfo: StructInfo whose parameters are the alternatives
};

// FieldInfo::functions and ParameterInfo::functions
constexpr uint8_t FUNCTION_WRITE    = 0x01;
constexpr uint8_t FUNCTION_READ     = 0x02;
constexpr uint8_t FUNCTION_SAVE     = 0x04;
constexpr uint8_t FUNCTION_LOAD     = 0x08;
constexpr uint8_t FUNCTION_DEFAULT  = 0x10;
constexpr uint8_t FUNCTION_ALL      = 0x1F;
constexpr uint8_t FIELD_INTERNAL    = 0x80; // FieldInfo: in no public set record
constexpr uint8_t PARAMETER_IMPLIED = 0x40; // ParameterInfo: count not on the wire, after its array
constexpr uint8_t PARAMETER_ECHO    = 0x80; // ParameterInfo: repeated at the head of the reply

constexpr uint32_t CONDITION_NONE   = 0;
constexpr uint32_t CONDITION_EQUALS = 1;

struct ParameterInfo
{
    const char* name;
    const char* help;
    uint32_t    typeCode;
    const void* typeInfo; // EnumInfo, BitfieldInfo or StructInfo for codes 13 to 16, else null
    void* (*accessor)(void*); // accessFunctionSelector on the function selector, else null
    uint8_t  functions;
    uint32_t count;
    uint32_t counter; // 1-based position of the count parameter (not counting "function"); 0 none
    uint32_t conditionKind;
    uint32_t conditionParameter;
    uint32_t conditionValue;
};

struct StructInfo
{
    const char*         name;
    const char*         title;
    const char*         help;
    Span<ParameterInfo> parameters;
};

struct FieldInfo : StructInfo
{
    CompositeDescriptor descriptor;
    uint8_t             functions;
    const FieldInfo*    response;
};

struct EnumInfo
{
    struct Entry
    {
        uint32_t    value; // signed types as 32-bit two's complement
        const char* name;
        const char* help;
    };

    const char* name;
    const char* help;
    uint32_t    typeCode;
    Span<Entry> entries;
};

struct BitfieldInfo
{
    using Entry = EnumInfo::Entry; // value: the mask of the bit or bit group

    const char* name;
    const char* help;
    uint32_t    typeCode;
    Span<Entry> entries;
};

struct DescriptorSetInfo
{
    uint8_t                       descriptorSet;
    const char*                   name;
    Span<const FieldInfo* const> fields; // ascending field descriptor
};

using DescriptorSetList = Span<const DescriptorSetInfo* const>;

// Specialised for every record type, nested type, enumeration and bit field:
// `value` is its FieldInfo / StructInfo / EnumInfo / BitfieldInfo, `parameters`
// or `entries` the array that value lists.
template<class T>
struct MetadataFor;

// Type tag of the built-in ACK/NACK field (0xF1) that follows every command.
struct ReplyField
{
};

// The function selector is the first member of every settings command record,
// so its address is the record's address.
void* accessFunctionSelector(void* record);

// First record of the list with that set number, or null.
const DescriptorSetInfo* findDescriptorSet(DescriptorSetList sets, uint8_t descriptorSet);
// The field of a set; with includeShared, a shared data field (0xD0 and up) of a
// data set is answered from the shared set's record.
const FieldInfo* findField(const DescriptorSetInfo& set, uint8_t fieldDescriptor, bool includeShared = true);
// The field for a descriptor pair within a list of sets; 0xF1 of a command set
// is ReplyField.
const FieldInfo* findField(DescriptorSetList sets, CompositeDescriptor descriptor);

// Bytes of one value of a scalar type code (TYPE_CHAR .. TYPE_DOUBLE); 0 for
// any other code. Enumerations and bit fields: ask with their underlying code.
size_t scalarWidth(uint32_t typeCode);
bool   isSignedType(uint32_t typeCode);

// One scalar of a field decoded through the metadata alone, in wire order.
// Integers (char, bool, enumerations and bit fields included) are in integer,
// sign-extended for signed types; floats and doubles in real. An implied
// count is reported where it stands in the parameter list.
struct DecodedValue
{
    const ParameterInfo* parameter; // the parameter or structure member it belongs to
    uint32_t             typeCode;  // of the scalar: TYPE_CHAR .. TYPE_DOUBLE, TYPE_ENUM, TYPE_BITFIELD
    int64_t              integer;
    double               real;
};

// Generic field codec: decodes a payload by the field's metadata (selector
// masks, counters and implied counts, conditions and union alternatives) for
// tools that have no typed record. True only when the payload was consumed
// exactly; values holds what was decoded up to the point of failure.
bool decodeField(const StructInfo& field, const uint8_t* payload, size_t length, std::vector<DecodedValue>& values);

template<>
struct MetadataFor<ReplyField>
{
    static const FieldInfo                   value;
    static const ParameterInfo               parameters[2];
};
template<>
struct MetadataFor<CmdResult>
{
    static const EnumInfo        value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<FunctionSelector>
{
    static const EnumInfo        value;
    static const EnumInfo::Entry entries[5];
};

// The seven vector records: MetadataFor<Vector3f> ("Vector3f"), <Vector4f>
// ("Vector4f"), <Matrix3f> ("Matrix3d": nine floats although named for
// doubles), <Vector3d> ("Vector3d"), and three that no parameter uses. The
// records of one family share one member array.
#define NORV_METADATA_VECTOR(T, N)                                                                                    \
    template<>                                                                                                        \
    struct MetadataFor<Vector<T, N>>                                                                                  \
    {                                                                                                                 \
        static const StructInfo value;                                                                                \
    };
NORV_METADATA_VECTOR(float, 3)
NORV_METADATA_VECTOR(float, 4)
NORV_METADATA_VECTOR(float, 9)
NORV_METADATA_VECTOR(double, 3)
#undef NORV_METADATA_VECTOR
extern const StructInfo VECTOR2F;
extern const StructInfo VECTOR2D;
extern const StructInfo VECTOR4D;

} // namespace metadata
} // namespace norv

#include "protocol/generated/descriptor_sets.h"
