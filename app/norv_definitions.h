// Descriptor definitions read from the XML files in data/descriptors: the
// names, parameters and types of every descriptor set and field, used to
// decode and name packets for display.
//
// XML schema (one or more files; every *.xml of the folder is read):
//
//   <descriptors>
//     <enum name="N" type="u8|s8|u16|s16|u32|s32|u64|s64">
//       <entry value="3" name="NAME"/> ...
//     </enum>
//     <bitfield name="N" type="u8|u16|u32|u64">
//       <entry mask="0x0004" name="NAME"/> ...          (in display order)
//     </bitfield>
//     <struct name="N"> <param .../> ... </struct>
//     <union name="N"> <variant name="V" type="StructName"/> ... </union>
//     <set id="0x0C" name="Set Name">
//       <field id="0x30" name="field_name" functions="0x1F" internal="false">
//         <param .../> ...
//       </field>
//     </set>
//   </descriptors>
//
//   <param name="n" type="T" units="u" count="C" counter="p" condition="p"
//          value="V" functions="F" offset="O"/>
//     name       parameter name; absent: "Reserved"
//     type       a basic type (bool u8 s8 u16 s16 u32 s32 u64 s64 float double)
//                or the name of an enum, bitfield, struct or union of any file
//     units      display units (optional)
//     count      1 (default) single value, 2..255 fixed array, 0 variable
//     counter    for count 0: the earlier parameter of the same struct that
//                holds the number of values (absent: to the end of the field)
//     condition, value
//                the parameter is present only when the earlier parameter
//                `condition` holds `value` (0..65535)
//     functions  function selectors the parameter is sent with: bit s-1 for
//                selector s (1 write .. 5 default); default: every selector
//                of the field
//     offset     byte offset from the struct's start; default: the end of the
//                previous parameter (variable arrays take no room)
//
//   Numbers are decimal or 0x-hexadecimal. Type names are global across the
//   files and may be used before they are declared. A field whose
//   `functions` is non-zero gets a first parameter "function" (u8, offset 0)
//   for the function selector; its own parameters then start at offset 1.
//   Set 0xFF holds the shared data fields (0xD0 and above) of every data set.
//
// Any error (malformed XML, unknown type, bad number, reference cycle,
// duplicate name) rejects the whole load with a message naming file and line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Utility {

class NorvDefinitions
{
public:
    using FuncBits = uint8_t; // bit s-1 for function selector s

    struct Type
    {
        enum Kind : uint8_t
        {
            None = 0, Bool = 1, U8 = 2, S8 = 3, U16 = 4, S16 = 5, U32 = 6, S32 = 7, U64 = 8, S64 = 9,
            Float = 10, Double = 11, Enum = 12, Bitfield = 13, Struct = 14, Union = 15,
        };

        static bool        isBasic(Kind kind) { return kind >= Bool && kind <= Double; }
        // Bytes of one value of a basic type; 0 for any other kind.
        static size_t      basicSize(Kind kind);
        static const char* name(Kind kind);

        // Reads one big-endian value of a basic type at `offset` of
        // `bytes[0..count)`. Signed values are sign-extended, float and
        // double give their bit pattern. {0, false} when it does not fit or
        // the kind is not basic.
        static std::pair<uint64_t, bool> extractBasicType(Kind kind, const uint8_t* bytes, size_t count, size_t offset);
    };

    struct EnumInfo;
    struct BitfieldInfo;
    struct StructInfo;
    struct UnionInfo;

    struct ParameterInfo
    {
        std::string                   name = "Reserved";
        std::string                   units;
        Type::Kind                    type = Type::None;
        std::shared_ptr<EnumInfo>     enumInfo;
        std::shared_ptr<BitfieldInfo> bitfieldInfo;
        std::shared_ptr<StructInfo>   structInfo;
        std::shared_ptr<UnionInfo>    unionInfo;
        uint8_t                       offset = 0;
        uint8_t                       count = 1;       // 1 single, >1 fixed array, 0 variable
        uint8_t                       counterIndex = 0;
        uint8_t                       conditionKeyIndex = 0xFF; // 0xFF: always present
        uint16_t                      conditionValue = 0;
        FuncBits                      functions = 0;

        // Bytes of one element: basic types their size, enum and bit field
        // their underlying type's, everything else 0.
        size_t size() const;
    };

    struct StructInfo
    {
        std::string                name;
        std::vector<ParameterInfo> parameters;
    };

    struct UnionInfo
    {
        std::string                name;
        std::vector<ParameterInfo> variants; // each of the struct kind
    };

    struct EnumInfo
    {
        std::string                                   name;
        Type::Kind                                    type = Type::U8;
        std::vector<std::pair<uint64_t, std::string>> entries;

        const char* nameForValue(uint64_t value) const;
    };

    struct BitfieldInfo
    {
        struct Entry
        {
            uint64_t    mask;
            std::string name;
        };
        std::string        name;
        Type::Kind         type = Type::U8;
        std::vector<Entry> entries;
    };

    struct FieldInfo : StructInfo
    {
        uint8_t  descriptor = 0;
        FuncBits functions = 0;
        bool     internal = false;
    };

    struct DescriptorSetInfo
    {
        uint8_t                      descriptorSet = 0;
        std::string                  name;
        std::map<uint8_t, FieldInfo> fields;

        const FieldInfo* findField(uint8_t fieldDescriptor) const;
    };

    static constexpr uint8_t SHARED_DATA_SET = 0xFF;

    // Reads every *.xml of the folder. All or nothing: on any error the
    // definitions stay as they were and `error` names the file and line.
    bool loadFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    // The same for documents given as text (name: used in messages).
    bool loadDocuments(const std::vector<std::pair<std::string, std::string>>& documents, std::string* error = nullptr);

    const DescriptorSetInfo* findDescriptorSet(uint8_t descriptorSet) const;
    // With `sharedMapping`, a field of 0xD0 or above asked of a data set
    // (0x80..0xEF) is answered from the shared set. Internal fields only
    // with `includeInternal`.
    const FieldInfo* findField(uint8_t descriptorSet, uint8_t fieldDescriptor, bool sharedMapping = true,
                               bool includeInternal = false) const;

    size_t setCount() const { return m_sets.size(); }
    bool   empty() const { return m_sets.empty(); }

private:
    std::map<uint8_t, DescriptorSetInfo> m_sets;
};

} // namespace Utility
