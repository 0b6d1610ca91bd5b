// Sections:
//   [bytes]     big-endian cursors over a payload
//   [values]    one scalar to and from JSON
//   [encode]    payload -> entry object
//   [decode]    entry object -> payload
//   [packets]   legacy packet texts
#include "config-files/config_codec.h"

#include "config-files/json_keys.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Utility {
namespace ConfigCodec {

namespace {

using namespace norv::metadata;
using namespace Widget; // the row flags
using Definitions = NorvDefinitions;
namespace Keys    = JsonKeys::Settings;

//============================================================================
// [bytes]
//============================================================================

class ByteReader
{
public:
    // Reads big-endian integers from a payload it doesn't own, so the bytes must outlive the
    // reader. m_offset moves only after a bounds check has passed, which keeps it at or below
    // m_length and keeps the unsigned subtractions below from wrapping.
    ByteReader(const uint8_t* data, size_t length) : m_data(data), m_length(length) {}

    // Reads `width` bytes, most significant first, and moves past them. On failure neither the
    // position nor `bits` changes. A width of 0 fails too, so a type that scalarWidth gives no
    // width for can't pass as an empty read.
    bool read(size_t width, uint64_t& bits)
    {
        if (width == 0 || width > m_length - m_offset || m_offset > m_length)
            return false;
        bits = 0;
        // Each round shifts the earlier bytes up and adds the next one: 01 2C with width 2 gives
        // 1, then 1 * 256 + 44 = 300.
        for (size_t i = 0; i < width; ++i)
            bits = bits << 8 | m_data[m_offset + i];
        m_offset += width;
        return true;
    }
    bool skip(size_t bytes)
    {
        if (bytes > m_length - m_offset)
            return false;
        m_offset += bytes;
        return true;
    }
    // True once every byte is consumed; encodePayload uses it to refuse a payload longer than its
    // metadata describes.
    bool complete() const { return m_offset == m_length; }

private:
    const uint8_t* m_data;
    size_t         m_length;
    size_t         m_offset = 0;
};

// The counterpart of ByteReader over a caller's buffer. A write or copy that doesn't fit leaves
// both buffer and position alone, so length() is the number of bytes written in full.
class ByteWriter
{
public:
    ByteWriter(uint8_t* data, size_t capacity) : m_data(data), m_capacity(capacity) {}

    bool write(size_t width, uint64_t bits)
    {
        if (width == 0 || width > m_capacity - m_offset)
            return false;
        // The highest of the `width` bytes goes first: 300 with width 2 is shifted by 8 for 01,
        // then by 0 for 2C. Bits above the width are dropped.
        for (size_t i = 0; i < width; ++i)
            m_data[m_offset + i] = uint8_t(bits >> (8 * (width - 1 - i)));
        m_offset += width;
        return true;
    }
    // Copies bytes at the current position from `source` (zeros beyond it).
    bool copy(const uint8_t* source, size_t sourceLength, size_t bytes)
    {
        if (bytes > m_capacity - m_offset)
            return false;
        // Source and destination share one offset, so `source` has to be a payload of the same
        // layout. At offset 5 with 4 bytes wanted and a source of 7 bytes, bytes 5 and 6 are
        // copied and two zeros follow. A null source with length 0 is therefore never read.
        for (size_t i = 0; i < bytes; ++i)
            m_data[m_offset + i] = m_offset + i < sourceLength ? source[m_offset + i] : 0;
        m_offset += bytes;
        return true;
    }
    size_t length() const { return m_offset; }

private:
    uint8_t* m_data;
    size_t   m_capacity;
    size_t   m_offset = 0;
};

//============================================================================
// [values]
//============================================================================

uint32_t underlyingType(const ParameterInfo& p)
{
    // Enums and bitfields travel as the integer type named in their own info. Without that info
    // the parameter's own type code is returned, as for plain types.
    if (p.typeCode == TYPE_ENUM && p.typeInfo)
        return static_cast<const EnumInfo*>(p.typeInfo)->typeCode;
    if (p.typeCode == TYPE_BITFIELD && p.typeInfo)
        return static_cast<const BitfieldInfo*>(p.typeInfo)->typeCode;
    return p.typeCode;
}

// True for a parameter that is one number on the wire, or an array of them. Structs and unions
// have their own paths in Encoder and Decoder.
bool isScalar(const ParameterInfo& p)
{
    return scalarWidth(underlyingType(p)) != 0 && p.typeCode != TYPE_STRUCT && p.typeCode != TYPE_UNION;
}

// A struct of floats or doubles only is a vector or matrix: written as bare numbers.
bool isVector(const StructInfo* s)
{
    // A missing or empty struct isn't a vector, so callers may pass a null typeInfo without a
    // check of their own.
    if (!s || s->parameters.empty())
        return false;
    for (const ParameterInfo& m : s->parameters)
        if ((m.typeCode != TYPE_FLOAT && m.typeCode != TYPE_DOUBLE) || m.count != 1 || m.counter != 0)
            return false;
    return true;
}

// Reinterprets the low 32 bits as a float; memcpy does this without breaking the aliasing rules.
float floatOf(uint64_t bits)
{
    const uint32_t b = uint32_t(bits);
    float          f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}
double doubleOf(uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The NaNs a read gives back.
constexpr uint64_t QUIET_FLOAT_NAN  = 0x7fc00000u;
// Encoder::scalar compares against these patterns to tell whether a NaN survives the trip through
// JSON, where only the name "NaN" is kept.
constexpr uint64_t QUIET_DOUBLE_NAN = 0x7ff8000000000000u;

// Encoder and decoder share these spellings: realFromJson compares against them exactly, so
// changing one makes files already written with it unreadable.
constexpr const char* NON_FINITE_NAN       = "NaN";
constexpr const char* NON_FINITE_INF       = "Infinity";
constexpr const char* NON_FINITE_MINUS_INF = "-Infinity";

// The JSON form of one scalar; `held` receives its value as a count or selector.
ConfigJson scalarToJson(uint32_t kind, uint32_t type, uint64_t bits, int64_t& held)
{
    // -1 means "no usable count or selector". NaN and the infinities leave it so, and array()
    // refuses a negative count.
    held = -1;
    if (type == TYPE_FLOAT || type == TYPE_DOUBLE)
    {
        const double d = type == TYPE_FLOAT ? double(floatOf(bits)) : doubleOf(bits);
        // JSON has no such numbers: the codec's own names, read back below.
        if (std::isnan(d))
            return NON_FINITE_NAN;
        if (std::isinf(d))
            return d > 0 ? NON_FINITE_INF : NON_FINITE_MINUS_INF;
        // Converting a double outside the int64_t range is undefined, so only magnitudes safely
        // below 2^63 (about 9.22e18) are converted.
        if (std::fabs(d) < 9.0e18)
            held = int64_t(d);
        return d;
    }
    if (isSignedType(type))
    {
        // Moves the value's sign bit to bit 63 and shifts back to extend it: for one byte 0xFE the
        // shift is 56, and the result is -2 rather than 254.
        const unsigned shift = unsigned(64 - 8 * scalarWidth(type));
        held                 = int64_t(bits << shift) >> shift;
        return held;
    }
    held = int64_t(bits);
    if (type == TYPE_BOOL)
        return bits != 0;
    if (kind == TYPE_ENUM)
        return int64_t(bits);
    return bits;
}

// An integer of the JSON value if it is a whole number that fits the type
// (a boolean only for a bool field). A fraction (115199.999, 0.5, -0.4) or
// a boolean in a number field is not read: truncating it would change the
// setting without a word.
bool integerFromJson(const ConfigJson& v, uint32_t type, uint64_t& bits, int64_t& held)
{
    // The limits follow from width and sign: one signed byte allows -128 to 127, one unsigned byte
    // 0 to 255.
    const size_t width = scalarWidth(type);
    const bool   sign  = isSignedType(type);
    // Limits as long double so that 2^64 and -2^63 compare exactly.
    const long double hi = sign ? std::ldexp(1.0L, int(8 * width - 1)) - 1 : std::ldexp(1.0L, int(8 * width)) - 1;
    const long double lo = sign ? -std::ldexp(1.0L, int(8 * width - 1)) : 0.0L;
    long double       value;
    if (v.is_boolean())
    {
        if (type != TYPE_BOOL)
            return false;
        value = v.get<bool>() ? 1 : 0;
    }
    else if (v.is_number_unsigned())
        value = static_cast<long double>(v.get<uint64_t>());
    else if (v.is_number_integer())
        value = static_cast<long double>(v.get<int64_t>());
    else if (v.is_number_float())
    {
        const double d = v.get<double>();
        // A JSON float is accepted when it is whole, so 3.0 reads as 3 while 3.5 is refused. The
        // finite test rules out NaN and the infinities before the comparison with trunc.
        if (!std::isfinite(d) || d != std::trunc(d))
            return false;
        value = static_cast<long double>(d);
    }
    else
        return false;
    // The range check has to come before the casts below, since converting a floating value that
    // the integer type can't hold is undefined.
    if (value < lo || value > hi)
        return false;
    if (sign)
    {
        const int64_t s = static_cast<int64_t>(value);
        // Keeps just the type's own bytes of the two's complement form: -2 with width 2 becomes
        // 0xFFFE. Width 8 takes the other branch because shifting a 64-bit value by 64 is
        // undefined.
        bits            = width == 8 ? uint64_t(s) : (uint64_t(s) & ((uint64_t(1) << (8 * width)) - 1));
        held            = s;
    }
    else
    {
        bits = static_cast<uint64_t>(value);
        // An unsigned value above the int64_t maximum can't serve as a count or selector, so it is
        // held as -1 while `bits` keeps it in full.
        held = bits > uint64_t(std::numeric_limits<int64_t>::max()) ? -1 : int64_t(bits);
    }
    return true;
}

// float and double: "NaN", "Infinity" and "-Infinity" are what they say,
// null is NaN (as earlier files wrote it); a float takes a boolean, a double
// does not.
bool realFromJson(const ConfigJson& v, uint32_t type, bool allowNull, uint64_t& bits, int64_t& held)
{
    double d;
    if (v.is_null())
    {
        if (!allowNull)
            return false;
        d = std::numeric_limits<double>::quiet_NaN();
    }
    else if (v.is_string())
    {
        const std::string& name = v.get_ref<const std::string&>();
        if (name == NON_FINITE_NAN)
            d = std::numeric_limits<double>::quiet_NaN();
        else if (name == NON_FINITE_INF)
            d = std::numeric_limits<double>::infinity();
        else if (name == NON_FINITE_MINUS_INF)
            d = -std::numeric_limits<double>::infinity();
        else
            return false;
    }
    else if (v.is_boolean() && type == TYPE_FLOAT)
        d = v.get<bool>() ? 1.0 : 0.0;
    else if (v.is_number())
        d = v.get<double>();
    else
        return false;
    // The held value is truncated towards zero, so 2.7 is held as 2; values that can't be
    // converted are held as -1.
    held = std::isfinite(d) && std::fabs(d) < 9.0e18 ? int64_t(d) : -1;
    if (type == TYPE_FLOAT)
    {
        // Checked before narrowing, because a finite double beyond the float range has no defined
        // conversion: 1e39 is refused. Infinity and NaN pass, as a float can represent them.
        if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX))
            return false; // does not fit a float
        const float    f = float(d);
        uint32_t       b;
        std::memcpy(&b, &f, sizeof b);
        bits = b;
        return true;
    }
    std::memcpy(&bits, &d, sizeof d);
    return true;
}

// Picks the reader by the underlying type, so enums and bitfields arrive here as integers. A bool
// field takes only true or false, not 0 or 1.
bool scalarFromJson(const ConfigJson& v, uint32_t kind, uint32_t type, uint64_t& bits, int64_t& held)
{
    if (type == TYPE_FLOAT || type == TYPE_DOUBLE)
        return realFromJson(v, type, true, bits, held);
    if (type == TYPE_BOOL)
    {
        if (!v.is_boolean())
            return false;
        bits = held = v.get<bool>() ? 1 : 0;
        return true;
    }
    return integerFromJson(v, type, bits, held);
}

// Index into a list's held values of a 1-based reference (the selector of a
// command's list is not counted).
size_t heldIndex(bool commandList, uint32_t reference)
{
    // Slot 0 of a command's held values belongs to the selector, so reference 1 means slot 1 there
    // and slot 0 in an inner list. Reference 0 in an inner list wraps to a huge index, which the
    // callers' size checks reject.
    return commandList ? reference : reference - 1;
}

// The union alternative the held selector chooses, or -1.
int chooseAlternative(const StructInfo& alternatives, const std::vector<int64_t>& held, bool commandList)
{
    // The order of the alternatives matters: the first match wins, and one without an equality
    // condition is taken as soon as it is reached, hiding those after it.
    for (size_t a = 0; a < alternatives.parameters.size(); ++a)
    {
        const ParameterInfo& alt = alternatives.parameters[a];
        if (alt.conditionKind != CONDITION_EQUALS)
            return int(a);
        const size_t at = heldIndex(commandList, alt.conditionParameter);
        if (alt.conditionParameter > 0 && at < held.size() && held[at] == int64_t(alt.conditionValue))
            return int(a);
    }
    return -1;
}

// Whether the selector of a union names a defined entry of its enumeration.
bool selectorDefined(const StructInfo& alternatives, const Span<ParameterInfo>& list, const std::vector<int64_t>& held,
                     bool commandList)
{
    if (alternatives.parameters.empty())
        return false;
    // The first alternative's condition stands for the whole union: the parameter it refers to is
    // taken as the selector that all alternatives depend on.
    const ParameterInfo& first = alternatives.parameters[0];
    const size_t         at    = heldIndex(commandList, first.conditionParameter);
    if (first.conditionParameter == 0 || at >= list.size() || at >= held.size())
        return false;
    const ParameterInfo& selector = list[at];
    if (selector.typeCode != TYPE_ENUM || !selector.typeInfo)
        return false;
    // A value listed in the enumeration but matched by no alternative is a valid choice that
    // carries no data; a value not listed is unknown. Decoder::unionValues needs that difference.
    for (const EnumInfo::Entry& e : static_cast<const EnumInfo*>(selector.typeInfo)->entries)
        if (int64_t(e.value) == held[at])
            return true;
    return false;
}

// Decides whether a conditional member is present, given the values held so far. Unions pass here
// regardless of a condition, since chooseAlternative settles what they contain. A member must come
// after the one it depends on, because slots not yet filled hold -1.
bool conditionMet(const ParameterInfo& p, const std::vector<int64_t>& held, bool commandList)
{
    if (p.conditionKind != CONDITION_EQUALS || p.typeCode == TYPE_UNION)
        return true;
    const size_t at = heldIndex(commandList, p.conditionParameter);
    return p.conditionParameter > 0 && at < held.size() && held[at] == int64_t(p.conditionValue);
}

// Whether the parameter travels with WRITE (inner struct members always do).
bool onWire(const ParameterInfo& p, bool commandList, size_t i)
{
    // Slot 0 of a command is the selector, which is on the wire whatever its function flags say.
    return !commandList || i == 0 || (p.functions & FUNCTION_WRITE);
}

std::string key(size_t n)
{
    return std::to_string(n);
}

//============================================================================
// [encode]
//============================================================================

class Encoder
{
public:
    // Keeps references to the reader and the caller's list, so both must outlive the encoder. The
    // caller checks afterwards that the reader was used up. `notHeld` may be null, in which case
    // lost data isn't reported.
    Encoder(ByteReader& in, uint16_t flags, std::vector<std::string>* notHeld)
        : m_in(in), m_flags(flags), m_notHeld(notHeld)
    {}

    // `definitions`: the names of the written members, in order, starting at
    // `first` (1 for a command, whose list begins with the selector).
    bool list(const Span<ParameterInfo>& params, bool commandList,
              const std::vector<Definitions::ParameterInfo>* definitions, size_t first, bool inUnion, ConfigJson& obj)
    {
        // One slot per metadata parameter, skipped ones included, so that counter and condition
        // references, which count metadata positions, stay right.
        std::vector<int64_t> held(params.size(), -1);
        // Counts the members put into the object and supplies both their keys and their
        // definitions. With parameters A, B and C after the selector and B's condition not met, A
        // becomes "0" and C becomes "1".
        size_t               written = 0;
        for (size_t i = 0; i < params.size(); ++i)
        {
            const ParameterInfo& p = params[i];
            // A parameter left out here consumes no bytes, no key and no definition name, so the
            // following ones move up.
            if (!onWire(p, commandList, i) || !conditionMet(p, held, commandList))
                continue;
            if (p.functions & PARAMETER_IMPLIED)
                return false;
            if (commandList && i == 0)
            {
                uint64_t selector;
                // The selector byte is consumed to keep the reader aligned, but is neither checked
                // nor stored; its slot stays -1.
                if (!m_in.read(1, selector))
                    return false;
                continue;
            }
            // The next name is looked up by members written, not by metadata position. It stays
            // null when the definitions run out, and the checks below decide whether that matters.
            const Definitions::ParameterInfo* named = nullptr;
            if (definitions && first + written < definitions->size())
                named = &(*definitions)[first + written];
            // The last parameter isn't written to the file, but its bytes are still read, so that
            // the payload ends up complete and a nonzero content is reported. A count of 0 means a
            // single element.
            if (commandList && (m_flags & CONFIG_OMIT_LAST) && i + 1 == params.size())
                return skipNotHeld(scalarWidth(underlyingType(p)) * (p.count == 0 ? 1 : p.count),
                                   named ? named->name : std::string(p.name));
            // Inside a union, members that depend on another one (the
            // thresholds, the descriptor list) carry their own fixed names.
            const bool ownName = inUnion && (p.conditionKind != CONDITION_NONE || p.counter != 0);
            if (!ownName && !named)
                return false;
            ConfigJson& member        = obj[key(written)];
            member[Keys::DESCRIPTION] = ownName ? std::string(p.name) : named->name;
            // Set only at command level, so a note made deep inside a struct or union still names
            // the command parameter it belongs to.
            if (commandList)
                m_member = named->name;
            if (!parameter(p, held, commandList, i, named, member))
                return false;
            ++written;
        }
        return true;
    }

private:
    bool parameter(const ParameterInfo& p, std::vector<int64_t>& held, bool commandList, size_t i,
                   const Definitions::ParameterInfo* named, ConfigJson& member)
    {
        // The order of the cases matters: a union is settled by its selector, and a counted
        // parameter must be caught before the fixed-array test, since its count is a capacity and
        // may also exceed 1.
        if (p.typeCode == TYPE_UNION)
            return unionValues(p, held, commandList, named, member[Keys::VALUES]);
        if (p.counter != 0)
        {
            const size_t at = heldIndex(commandList, p.counter);
            if (at >= held.size())
                return false;
            // The number of elements comes from an earlier parameter of the same list, and p.count
            // is the limit. An empty list is written as null or [] according to the flag.
            return array(p, held[at], p.count, named, member[Keys::VALUES], m_flags & CONFIG_EMPTY_LIST_NULL);
        }
        if (p.count > 1)
        {
            // A count beyond the array keeps all of it, as the wire does.
            int64_t used = p.count;
            // The parameter just before gives the number of elements in use. If it holds 2 and the
            // array has 4, two elements go into the file and the other two are read by
            // skipNotHeld. A held -1 stays negative and is refused by array().
            if (commandList && (m_flags & CONFIG_COUNT_FROM_PREVIOUS) && i > 0)
                used = std::min<int64_t>(held[i - 1], p.count);
            return array(p, used, p.count, named, member[Keys::VALUES], false);
        }
        // A single struct is supported only as a vector of reals; vector() refuses other structs.
        if (p.typeCode == TYPE_STRUCT)
            return vector(static_cast<const StructInfo*>(p.typeInfo), member[Keys::VALUES]);
        uint64_t bits;
        if (!m_in.read(scalarWidth(underlyingType(p)), bits))
            return false;
        // Filling held[i] here is what lets later parameters use this one as counter or selector.
        member[Keys::VALUE] = scalar(p.typeCode, underlyingType(p), bits, held[i]);
        return true;
    }

    // `used` of `capacity` elements go into the file; all are on the wire
    // for a fixed array, only the used ones for a counted one.
    bool array(const ParameterInfo& p, int64_t used, uint32_t capacity, const Definitions::ParameterInfo* named,
               ConfigJson& values, bool emptyIsNull)
    {
        if (used < 0 || uint64_t(used) > capacity)
            return false; // never address beyond the array
        const bool counted = p.counter != 0;
        if (p.typeCode == TYPE_STRUCT)
        {
            const StructInfo* element = static_cast<const StructInfo*>(p.typeInfo);
            // Struct elements are written only for counted lists, and they need definitions,
            // because each element's members are named from there.
            if (!counted || !element || !named || !named->structInfo)
                return false;
            values = ConfigJson::array();
            for (int64_t e = 0; e < used; ++e)
            {
                // Struct lists become a JSON array of objects, unlike scalar arrays, which become
                // one object with the keys "0", "1" and so on. The decoder expects the same two
                // forms.
                ConfigJson& item = values.emplace_back(ConfigJson::object());
                if (!list(element->parameters, false, &named->structInfo->parameters, 0, false, item))
                    return false;
            }
            return true;
        }
        if (!isScalar(p))
            return false;
        const size_t width = scalarWidth(underlyingType(p));
        // The empty form is chosen once here, as the loop below doesn't run for 0 elements.
        if (used == 0)
            values = emptyIsNull ? ConfigJson(nullptr) : ConfigJson::array();
        else
            values = ConfigJson::object();
        for (int64_t e = 0; e < used; ++e)
        {
            uint64_t bits;
            int64_t  ignored;
            if (!m_in.read(width, bits))
                return false;
            values[key(size_t(e))] = scalar(p.typeCode, underlyingType(p), bits, ignored);
        }
        // A counted list ends with its last used element. A fixed array always takes its full
        // width: with 2 of 4 two-byte elements used, 2 * (4 - 2) = 4 bytes are still to be
        // consumed.
        return counted || skipNotHeld(width * (capacity - uint64_t(used)), m_member);
    }

    // Writes the components as bare numbers under "0", "1", ..., with no description, so no
    // definitions are needed.
    bool vector(const StructInfo* s, ConfigJson& values)
    {
        if (!isVector(s))
            return false;
        values = ConfigJson::object();
        for (size_t e = 0; e < s->parameters.size(); ++e)
        {
            const uint32_t type = s->parameters[e].typeCode;
            uint64_t       bits;
            int64_t        ignored;
            if (!m_in.read(scalarWidth(type), bits))
                return false;
            values[key(e)] = scalar(type, type, bits, ignored);
        }
        return true;
    }

    bool unionValues(const ParameterInfo& p, const std::vector<int64_t>& held, bool commandList,
                     const Definitions::ParameterInfo* named, ConfigJson& values)
    {
        const StructInfo* alternatives = static_cast<const StructInfo*>(p.typeInfo);
        if (!alternatives)
            return false;
        // -1 means that no alternative fits the selector. The member then gets a null "Values" and
        // no byte is read.
        const int a = chooseAlternative(*alternatives, held, commandList);
        if (a < 0)
        {
            values = nullptr; // nothing follows on the wire either
            return true;
        }
        const ParameterInfo& alt     = alternatives->parameters[size_t(a)];
        const StructInfo*    variant = static_cast<const StructInfo*>(alt.typeInfo);
        // Tested before the definitions, because a vector has no member names and may lack an
        // entry there.
        if (isVector(variant))
            return vector(variant, values);
        // The same index is used in the metadata and in the definitions, so both must list the
        // alternatives in the same order.
        if (!variant || !named || !named->unionInfo || size_t(a) >= named->unionInfo->variants.size() ||
            !named->unionInfo->variants[size_t(a)].structInfo)
            return false;
        values = ConfigJson::object();
        return list(variant->parameters, false, &named->unionInfo->variants[size_t(a)].structInfo->parameters, 0, true,
                    values);
    }

    // A NaN reads back as the quiet NaN: any other payload is lost.
    ConfigJson scalar(uint32_t kind, uint32_t type, uint64_t bits, int64_t& held)
    {
        // Integer types give false here, whatever their bits, so the quiet pattern matters only
        // for reals.
        const bool nan = type == TYPE_FLOAT ? std::isnan(floatOf(bits)) : type == TYPE_DOUBLE && std::isnan(doubleOf(bits));
        const uint64_t quiet = type == TYPE_FLOAT ? QUIET_FLOAT_NAN : QUIET_DOUBLE_NAN;
        // The comparison covers every bit, sign included: the float 0x7fc00000 passes silently,
        // while 0xffc00000 is noted.
        if (nan && bits != quiet)
            note(m_member + " (a NaN's payload)");
        return scalarToJson(kind, type, bits, held);
    }

    // Bytes on the wire that the file never holds: lost unless zero, which
    // is what a read puts there.
    bool skipNotHeld(size_t bytes, const std::string& name)
    {
        // Reads on after the first nonzero byte, because all the bytes must be consumed for the
        // next parameter to start at the right place. It fails only when the payload is too short.
        bool zero = true;
        for (size_t b = 0; b < bytes; ++b)
        {
            uint64_t bits;
            if (!m_in.read(1, bits))
                return false;
            zero = zero && bits == 0;
        }
        if (!zero)
            note(name + " (bytes a file never holds)");
        return true;
    }

    void note(const std::string& text)
    {
        // Each text is recorded once, so an array with many such elements gives a single note.
        if (m_notHeld && std::find(m_notHeld->begin(), m_notHeld->end(), text) == m_notHeld->end())
            m_notHeld->push_back(text);
    }

    ByteReader&               m_in;
    uint16_t                  m_flags;
    std::vector<std::string>* m_notHeld;
    std::string               m_member; // the command's parameter being written
};

//============================================================================
// [decode]
//============================================================================

// Members of a "Values" as the count rule sees them.
size_t valuesSize(const ConfigJson& v)
{
    // Null counts as no elements, like [] and {}. A bare value counts as 1, and the callers' type
    // checks then refuse it.
    if (v.is_null())
        return 0;
    if (v.is_object() || v.is_array())
        return v.size();
    return 1;
}

// Looks up a member without creating it, and returns null when the name is absent or `obj` isn't
// an object. The pointer refers into `obj` and is valid only while that stays unchanged.
const ConfigJson* member(const ConfigJson& obj, const std::string& name)
{
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

// Mirrors Encoder: it walks the same metadata in the same order and fetches members by running
// number, so a change to the order or the skipping rules must be made in both. Any failure stops
// it at once, leaving the parameters before it in the writer, which failedEntryIndex relies on.
class Decoder
{
public:
    Decoder(ByteWriter& out, uint16_t flags, const uint8_t* baseline, size_t baselineLength)
        : m_out(out), m_flags(flags), m_baseline(baseline), m_baselineLength(baselineLength)
    {}

    bool list(const Span<ParameterInfo>& params, bool commandList, const ConfigJson& obj)
    {
        std::vector<int64_t> held(params.size(), -1);
        // Plays the part of Encoder's `written`: it counts only the members expected in the file,
        // so skipped parameters don't use up a key.
        size_t               read        = 0;
        bool                 conditional = false;
        bool                 metAny      = false;
        for (size_t i = 0; i < params.size(); ++i)
        {
            const ParameterInfo& p = params[i];
            if (!onWire(p, commandList, i))
                continue;
            if (p.conditionKind == CONDITION_EQUALS && p.typeCode != TYPE_UNION)
            {
                // Set even when the condition fails; together with metAny it shows after the loop
                // whether the selector matched at least one conditional member. Lists without such
                // members aren't affected.
                conditional = true;
                if (!conditionMet(p, held, commandList))
                    continue;
                metAny = true;
            }
            if (p.functions & PARAMETER_IMPLIED)
                return false;
            if (commandList && i == 0)
            {
                // The selector comes from here, not from the entry: a decoded payload is always a
                // WRITE command.
                if (!m_out.write(1, uint64_t(norv::FunctionSelector::WRITE)))
                    return false;
                continue;
            }
            // The file doesn't hold the last parameter, so its bytes come from the baseline at the
            // same offset, or are zeros where the baseline is too short. The entry isn't consulted
            // for it.
            if (commandList && (m_flags & CONFIG_OMIT_LAST) && i + 1 == params.size())
                return m_out.copy(m_baseline, m_baselineLength,
                                  scalarWidth(underlyingType(p)) * (p.count == 0 ? 1 : p.count));
            const ConfigJson* m = member(obj, key(read));
            if (!m || !m->is_object() || !parameter(p, params, held, commandList, i, *m))
                return false;
            ++read;
        }
        // A selector that none of the conditional members accepts (a
        // threshold comparison the device does not define) is refused.
        return !conditional || metAny;
    }

private:
    bool parameter(const ParameterInfo& p, const Span<ParameterInfo>& params, std::vector<int64_t>& held,
                   bool commandList, size_t i, const ConfigJson& m)
    {
        // These forms keep their data under "Values"; a single scalar uses "Value".
        if (p.typeCode == TYPE_UNION || p.count > 1 || p.counter != 0 || p.typeCode == TYPE_STRUCT)
        {
            const ConfigJson* values = member(m, Keys::VALUES);
            if (!values)
                return false;
            if (p.typeCode == TYPE_UNION)
                return unionValues(p, params, held, commandList, *values);
            if (p.counter != 0)
            {
                const size_t at = heldIndex(commandList, p.counter);
                // Passing true demands exactly as many elements as the counter says, so a file
                // whose count and list disagree is refused rather than cut or padded.
                return at < held.size() && array(p, held[at], true, *values);
            }
            if (p.count > 1)
            {
                int64_t used = p.count;
                if (commandList && (m_flags & CONFIG_COUNT_FROM_PREVIOUS) && i > 0)
                    used = std::min<int64_t>(held[i - 1], p.count);
                // With only part of the array in use, the file must hold exactly that many
                // elements: a previous value of 2 for 4 slots needs two. With all in use, array()
                // applies the rule for full arrays instead.
                return array(p, used, used != int64_t(p.count), *values);
            }
            return vector(static_cast<const StructInfo*>(p.typeInfo), *values);
        }
        const ConfigJson* value = member(m, Keys::VALUE);
        uint64_t          bits;
        // The chain stops at the first failure, so nothing is written for a value that couldn't be
        // read. held[i] is filled on the way for the parameters that refer to it.
        return value && scalarFromJson(*value, p.typeCode, underlyingType(p), bits, held[i]) &&
               m_out.write(scalarWidth(underlyingType(p)), bits);
    }

    // counted: the file holds exactly `used` elements (an empty list may be
    // [] or null); otherwise all `capacity` elements. Unused elements of a
    // fixed array are written as zeros.
    bool array(const ParameterInfo& p, int64_t used, bool counted, const ConfigJson& values)
    {
        const uint32_t capacity = p.count;
        if (used < 0 || uint64_t(used) > capacity)
            return false;
        const size_t n = size_t(used);
        // Compares sizes before anything is written; for a count of 0, null, [] and {} all pass.
        if (counted && valuesSize(values) != n)
            return false;
        if (p.typeCode == TYPE_STRUCT)
        {
            const StructInfo* element = static_cast<const StructInfo*>(p.typeInfo);
            // The JSON type matters only when there are elements to read, so an empty list may be
            // null.
            if (!element || p.counter == 0 || (n > 0 && !values.is_array()))
                return false;
            for (size_t e = 0; e < n; ++e)
                if (!values[e].is_object() || !list(element->parameters, false, values[e]))
                    return false;
            return true;
        }
        if (!isScalar(p))
            return false;
        if (n > 0 && !values.is_object())
            return false;
        // A full array normally needs exactly `capacity` members. CONFIG_OWN_READER lets extra
        // ones be ignored, but a missing one still fails in the loop below.
        if (!counted && !(m_flags & CONFIG_OWN_READER) && values.size() != n)
            return false;
        const uint32_t type  = underlyingType(p);
        const size_t   width = scalarWidth(type);
        for (size_t e = 0; e < n; ++e)
        {
            const ConfigJson* v = member(values, key(e));
            uint64_t          bits;
            int64_t           ignored;
            if (!v || !integerFromJson(*v, type, bits, ignored) || !m_out.write(width, bits))
                return false;
        }
        if (p.counter != 0)
            return true;
        // Pads a fixed array to its full wire width: with 2 of 4 elements used, two zero elements
        // follow. Without them the later parameters would land at the wrong offsets.
        for (size_t e = n; e < capacity; ++e)
            if (!m_out.write(width, 0))
                return false;
        return true;
    }

    bool vector(const StructInfo* s, const ConfigJson& values)
    {
        if (!isVector(s) || !values.is_object())
            return false;
        // Surplus components are tolerated only with CONFIG_OWN_READER; a missing component fails
        // in either case.
        if (!(m_flags & CONFIG_OWN_READER) && values.size() != s->parameters.size())
            return false;
        for (size_t e = 0; e < s->parameters.size(); ++e)
        {
            const uint32_t    type = s->parameters[e].typeCode;
            const ConfigJson* v    = member(values, key(e));
            uint64_t          bits;
            int64_t           ignored;
            // null is NaN, as for a scalar: files written before non-finite
            // numbers were spelled out hold it.
            if (!v || !realFromJson(*v, type, true, bits, ignored) || !m_out.write(scalarWidth(type), bits))
                return false;
        }
        return true;
    }

    bool unionValues(const ParameterInfo& p, const Span<ParameterInfo>& params, const std::vector<int64_t>& held,
                     bool commandList, const ConfigJson& values)
    {
        const StructInfo* alternatives = static_cast<const StructInfo*>(p.typeInfo);
        if (!alternatives)
            return false;
        // The selector must already be decoded at this point, since the choice rests on `held`.
        const int a = chooseAlternative(*alternatives, held, commandList);
        // "none", or a type the definitions lack: nothing follows on the wire,
        // as the device reported it.
        if (a < 0)
            return values.is_null() || selectorDefined(*alternatives, params, held, commandList);
        const StructInfo* variant = static_cast<const StructInfo*>(alternatives->parameters[size_t(a)].typeInfo);
        if (!variant)
            return false;
        // Follows the encoder's order: vectors are bare numbers and go to vector(), while other
        // variants are objects read as an inner list with 1-based references.
        if (isVector(variant))
            return vector(variant, values);
        return values.is_object() && list(variant->parameters, false, values);
    }

    ByteWriter&    m_out;
    uint16_t       m_flags;
    const uint8_t* m_baseline;
    size_t         m_baselineLength;
};

} // namespace

// Turns one WRITE payload into its JSON entry. Failed means that the payload, metadata and
// definitions don't fit together, including bytes left over at the end; JsonError means that the
// entry can't take members or the JSON library threw. After a failure the entry may be partly
// filled, so callers shouldn't use it.
Outcome encodePayload(const uint8_t* payload, size_t length, const StructInfo& metadata,
                      const Definitions::StructInfo& definitions, uint16_t flags, ConfigJson& entry,
                      std::vector<std::string>* notHeld)
{
    // The definitions must name every parameter written, selector included.
    const size_t needed = metadata.parameters.size() - ((flags & CONFIG_OMIT_LAST) ? 1 : 0);
    const size_t have   = definitions.parameters.size();
    // With five metadata parameters and CONFIG_OMIT_LAST, exactly four definitions are needed.
    // CONFIG_OWN_READER accepts more, but never fewer.
    if ((flags & CONFIG_OWN_READER) ? have < needed : have != needed)
        return Outcome::Failed;
    try
    {
        // An existing object is kept and its members are overwritten key by key, so anything the
        // caller stored beside them survives.
        if (entry.is_null())
            entry = ConfigJson::object();
        else if (!entry.is_object())
            return Outcome::JsonError; // the library would refuse the first member

        ByteReader in(payload, length);
        Encoder    encoder(in, flags, notHeld);
        // The list starts at definition 1, because definition 0 belongs to the selector, which
        // gets no member in the file.
        if (!encoder.list(metadata.parameters, true, &definitions.parameters, 1, false, entry) || !in.complete())
            return Outcome::Failed;
        return Outcome::Ok;
    }
    catch (const nlohmann::json::exception&)
    {
        return Outcome::JsonError;
    }
}

// The reverse of encodePayload. `length` is set only on success; on failure the front of `payload`
// may already be overwritten. The baseline is read only with CONFIG_OMIT_LAST, and must then be
// laid out like the payload being written.
bool decodePayload(const ConfigJson& entry, const StructInfo& metadata, uint16_t flags, const uint8_t* baseline,
                   size_t baselineLength, uint8_t* payload, size_t capacity, size_t& length)
{
    try
    {
        if (!entry.is_object())
            return false;
        ByteWriter out(payload, capacity);
        Decoder    decoder(out, flags, baseline, baselineLength);
        if (!decoder.list(metadata.parameters, true, entry))
            return false;
        length = out.length();
        return true;
    }
    catch (const nlohmann::json::exception&)
    {
        return false;
    }
}

// Packs the leading index parameters of a payload into one number, which tells apart several
// entries of the same command. Gives 0 for an empty payload or a command without index parameters.
uint16_t entryIndex(const uint8_t* payload, size_t length, const StructInfo& metadata)
{
    // Index parameters lead the parameters after the selector; each is
    // carried with every function and echoed in the reply.
    constexpr uint8_t EVERY_FUNCTION = 0x1F;
    ByteReader        in(payload, length);
    if (!in.skip(1))
        return 0;
    uint32_t index = 0;
    for (size_t i = 1; i < metadata.parameters.size(); ++i)
    {
        const ParameterInfo& p = metadata.parameters[i];
        // The first parameter that lacks the echo flag or one of the function flags, is an array
        // or isn't scalar ends the index, even if a later one would qualify.
        if ((p.functions & (PARAMETER_ECHO | EVERY_FUNCTION)) != (PARAMETER_ECHO | EVERY_FUNCTION) || p.count != 1 ||
            !isScalar(p))
            break;
        uint64_t bits = 0;
        if (!in.read(scalarWidth(underlyingType(p)), bits))
            break;
        // Earlier parameters take the higher bits: two one-byte indices 1 and 3 give 1 * 256 + 3 =
        // 259.
        index = index << (8 * scalarWidth(underlyingType(p))) | uint32_t(bits);
    }
    // Only the low 16 bits are kept, enough for two one-byte indices or one two-byte index.
    return uint16_t(index);
}

// Names the entry that decodePayload refused, so that a failure can be reported with its index. It
// decodes again into a scratch buffer and reads the index from whatever was written.
uint16_t failedEntryIndex(const ConfigJson& entry, const StructInfo& metadata, uint16_t flags)
{
    // The decoder writes parameter by parameter and stops at the first it
    // cannot read: index parameters lead, so what it wrote names them.
    uint8_t    payload[PAYLOAD_CAPACITY];
    ByteWriter out(payload, sizeof(payload));
    try
    {
        if (entry.is_object())
        {
            Decoder decoder(out, flags, nullptr, 0);
            // The result is ignored on purpose, since failure is the expected case. The null
            // baseline of length 0 makes an omitted last parameter come out as zeros.
            decoder.list(metadata.parameters, true, entry);
        }
    }
    catch (const nlohmann::json::exception&)
    {
    }
    // Passing the written length keeps entryIndex off the uninitialised rest of the buffer. If
    // decoding stopped right after the selector, the result is 0.
    return entryIndex(payload, out.length(), metadata);
}

// Puts a threshold type back into an entry. The [] operators create missing levels, and only
// "Value" is replaced, so a description already there stays; a level that exists but isn't an
// object or null makes the library throw.
void restoreThresholdType(ConfigJson& entry, int thresholdType)
{
    // EventTrigger: "2" parameters -> "Values" -> "3" the threshold type.
    ConfigJson& type = entry["2"][Keys::VALUES]["3"];
    type[Keys::VALUE] = int64_t(thresholdType);
}

//============================================================================
// [packets]
//============================================================================

namespace {

// One two-character piece as a base-16 integer, in the manner of the
// standard conversion: leading blanks and a sign, then digits up to the
// first other character; the low 8 bits of the result.
uint8_t hexPiece(const std::string& text, size_t at)
{
    // stoi stops at the first character that isn't a hex digit, so "7g" gives 7.
    const std::string piece = text.substr(at, 2);
    return uint8_t(std::stoi(piece, nullptr, 16));
}

} // namespace

} // namespace ConfigCodec

// Accepts a packet either as raw bytes starting with "ue" or as hex text starting with "7565", the
// codes of the same two letters. Text in neither form, or longer than the buffer, leaves the
// packet as it was.
void norvPacketFromString(norv::SizedPacketBuf<261>& packet, const std::string& text)
{
    constexpr size_t CAPACITY = 261;
    uint8_t          bytes[CAPACITY];
    size_t           n = 0;
    if (text.size() >= 2 && text[0] == 'u' && text[1] == 'e')
    {
        n = text.size();
        if (n > CAPACITY)
            return;
        std::memcpy(bytes, text.data(), n);
    }
    else if (text.size() > 3 && ConfigCodec::hexPiece(text, 0) == 0x75 && ConfigCodec::hexPiece(text, 2) == 0x65)
    {
        // Two characters make one byte, so "75650C" gives 3 bytes; a single character left at the
        // end is ignored.
        n = text.size() / 2;
        if (n > CAPACITY)
            return;
        for (size_t i = 0; i < n; ++i)
            bytes[i] = ConfigCodec::hexPiece(text, 2 * i);
    }
    else
        return;
    // Copies only the n bytes obtained; the rest of the packet's buffer keeps its former content.
    std::memcpy(packet.bufferData(), bytes, n);
}

} // namespace Utility
