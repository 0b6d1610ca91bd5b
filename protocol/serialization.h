// Big-endian cursor over a caller's byte buffer, used for every value that goes
// into or comes out of a packet field.
//
// Sections:
//   [procedural]  velmora_serializer and its free functions
//   [typed]       velmora::Serializer (template on byte order, big-endian only)
//
// Failure is silent and sticky: a value that does not fit still advances the
// offset past the capacity, and nothing is read or written from then on.
// Callers run a whole record through and test isOk()/isComplete() once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace norv {
struct DescriptorRate;
enum class FunctionSelector : uint8_t;
} // namespace norv

//============================================================================
// [procedural]
//============================================================================

namespace velmora {
namespace C {

struct velmora_serializer
{
    uint8_t* _buffer;
    size_t   _buffer_size; // capacity
    size_t   _offset;      // may exceed the capacity: then the serializer has failed
};

void velmora_serializer_init_insertion(velmora_serializer* serializer, uint8_t* buffer, size_t capacity);
void velmora_serializer_init_extraction(velmora_serializer* serializer, const uint8_t* buffer, size_t length);

size_t  velmora_serializer_capacity(const velmora_serializer* serializer);
size_t  velmora_serializer_length(const velmora_serializer* serializer);
int32_t velmora_serializer_remaining(const velmora_serializer* serializer);
bool    velmora_serializer_is_ok(const velmora_serializer* serializer);
bool    velmora_serializer_is_complete(const velmora_serializer* serializer);

void velmora_insert_bool(velmora_serializer* serializer, bool value);
void velmora_insert_char(velmora_serializer* serializer, char value);
void velmora_insert_u8(velmora_serializer* serializer, uint8_t value);
void velmora_insert_u16(velmora_serializer* serializer, uint16_t value);
void velmora_insert_u32(velmora_serializer* serializer, uint32_t value);
void velmora_insert_u64(velmora_serializer* serializer, uint64_t value);
void velmora_insert_s8(velmora_serializer* serializer, int8_t value);
void velmora_insert_s16(velmora_serializer* serializer, int16_t value);
void velmora_insert_s32(velmora_serializer* serializer, int32_t value);
void velmora_insert_s64(velmora_serializer* serializer, int64_t value);
void velmora_insert_float(velmora_serializer* serializer, float value);
void velmora_insert_double(velmora_serializer* serializer, double value);

void velmora_extract_bool(velmora_serializer* serializer, bool* value);
void velmora_extract_char(velmora_serializer* serializer, char* value);
void velmora_extract_u8(velmora_serializer* serializer, uint8_t* value);
void velmora_extract_u16(velmora_serializer* serializer, uint16_t* value);
void velmora_extract_u32(velmora_serializer* serializer, uint32_t* value);
void velmora_extract_u64(velmora_serializer* serializer, uint64_t* value);
void velmora_extract_s8(velmora_serializer* serializer, int8_t* value);
void velmora_extract_s16(velmora_serializer* serializer, int16_t* value);
void velmora_extract_s32(velmora_serializer* serializer, int32_t* value);
void velmora_extract_s64(velmora_serializer* serializer, int64_t* value);
void velmora_extract_float(velmora_serializer* serializer, float* value);
void velmora_extract_double(velmora_serializer* serializer, double* value);

// Reads the u8 element count of a variable-length array. A count above
// maxCount becomes 0 and fails the serializer for good.
void velmora_extract_count(velmora_serializer* serializer, uint8_t* count, uint8_t maxCount);

} // namespace C
} // namespace velmora

using namespace velmora::C;

// Composite values, element by element in storage order.
void insert_norv_vector3f(velmora_serializer* serializer, const float value[3]);
void extract_norv_vector3f(velmora_serializer* serializer, float value[3]);
void insert_norv_vector4f(velmora_serializer* serializer, const float value[4]);
void extract_norv_vector4f(velmora_serializer* serializer, float value[4]);
void insert_norv_quatf(velmora_serializer* serializer, const float value[4]);
void extract_norv_quatf(velmora_serializer* serializer, float value[4]);
void insert_norv_matrix3f(velmora_serializer* serializer, const float value[9]);
void extract_norv_matrix3f(velmora_serializer* serializer, float value[9]);
void insert_norv_vector3d(velmora_serializer* serializer, const double value[3]);
void extract_norv_vector3d(velmora_serializer* serializer, double value[3]);
void insert_norv_vector4d(velmora_serializer* serializer, const double value[4]);
void extract_norv_vector4d(velmora_serializer* serializer, double value[4]);
void insert_norv_matrix3d(velmora_serializer* serializer, const double value[9]);
void extract_norv_matrix3d(velmora_serializer* serializer, double value[9]);
void insert_norv_descriptor_rate(velmora_serializer* serializer, const norv::DescriptorRate* value);
void extract_norv_descriptor_rate(velmora_serializer* serializer, norv::DescriptorRate* value);
void insert_norv_function_selector(velmora_serializer* serializer, norv::FunctionSelector value);
void extract_norv_function_selector(velmora_serializer* serializer, norv::FunctionSelector* value);

//============================================================================
// [typed]
//============================================================================

namespace velmora {

enum class Endian
{
    Big,
    Little,
};

template<Endian E>
class SerializerT;

namespace detail {
template<class T, class S, class = void>
struct HasMemberInsert : std::false_type {};
template<class T, class S>
struct HasMemberInsert<T, S, std::void_t<decltype(std::declval<const T&>().insert(std::declval<S&>()))>> : std::true_type {};

template<class T, class S, class = void>
struct HasMemberExtract : std::false_type {};
template<class T, class S>
struct HasMemberExtract<T, S, std::void_t<decltype(std::declval<T&>().extract(std::declval<S&>()))>> : std::true_type {};

template<class T>
struct IsStdArray : std::false_type {};
template<class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Swaps between host and wire byte order (its own inverse). Field decoding is
// the recording reader's hot path: one load and a swap instead of a byte loop.
template<class U>
inline U bigEndian(U value)
{
    static_assert(std::is_unsigned_v<U>);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return value;
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && defined(__GNUC__)
    if constexpr(sizeof(U) == 1)
        return value;
    else if constexpr(sizeof(U) == 2)
        return __builtin_bswap16(value);
    else if constexpr(sizeof(U) == 4)
        return __builtin_bswap32(value);
    else
        return __builtin_bswap64(value);
#else
    uint8_t bytes[sizeof(U)];
    std::memcpy(bytes, &value, sizeof(U));
    U v = 0;
    for(size_t i = 0; i < sizeof(U); ++i)
        v = U((uint64_t(v) << 8) | bytes[i]);
    return v;
#endif
}

// (pointer or C array, integral) is always the counted-array form, never two values.
template<class T0, class T1, class... Ts>
constexpr bool IS_COUNTED_ARRAY_CALL =
    sizeof...(Ts) == 0 && (std::is_pointer_v<std::decay_t<T0>> || std::is_array_v<std::remove_reference_t<T0>>) &&
    std::is_integral_v<std::decay_t<T1>>;
} // namespace detail

// The protocol is big-endian throughout; the template parameter only keeps the
// byte order visible in the type.
template<Endian E>
class SerializerT
{
    static_assert(E == Endian::Big, "only the big-endian serializer exists");

public:
    SerializerT() = default;
    // Insertion into a writable buffer.
    SerializerT(uint8_t* buffer, size_t capacity, size_t offset = 0) : m_buffer(buffer), m_capacity(capacity), m_offset(offset) {}
    // Extraction from read-only bytes; the buffer is never written through.
    SerializerT(const uint8_t* buffer, size_t length, size_t offset = 0)
        : m_buffer(const_cast<uint8_t*>(buffer)), m_capacity(length), m_offset(offset)
    {}

    size_t         capacity() const { return m_capacity; }
    size_t         usedLength() const { return m_offset; }
    std::ptrdiff_t remaining() const { return std::ptrdiff_t(m_capacity) - std::ptrdiff_t(m_offset); }
    bool           isOk() const { return m_offset <= m_capacity; }
    bool           isComplete() const { return m_offset == m_capacity; }
    uint8_t*       basePointer() { return m_buffer; }
    const uint8_t* basePointer() const { return m_buffer; }
    // Current position; only meaningful while isOk().
    uint8_t*       pointer() { return m_buffer + m_offset; }
    const uint8_t* pointer() const { return m_buffer + m_offset; }

    // Reserves n bytes for the caller to fill; null when they do not fit (the
    // offset still advances, failing the serializer).
    uint8_t* getPtrAndAdvance(size_t n)
    {
        const size_t start = m_offset;
        m_offset += n;
        return m_offset <= m_capacity ? m_buffer + start : nullptr;
    }

    // Fails the serializer for good.
    void invalidate()
    {
        if(m_offset <= m_capacity)
            m_offset = m_capacity + 1;
    }

    template<class T>
    bool insert(const T& value)
    {
        using U = std::remove_cv_t<T>;
        if constexpr(std::is_same_v<U, bool>)
            putUnsigned<uint8_t>(value ? 1 : 0);
        else if constexpr(std::is_enum_v<U>)
            insert(static_cast<std::underlying_type_t<U>>(value));
        else if constexpr(std::is_integral_v<U>)
            putUnsigned(static_cast<std::make_unsigned_t<U>>(value));
        else if constexpr(std::is_same_v<U, float>)
        {
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            putUnsigned(bits);
        }
        else if constexpr(std::is_same_v<U, double>)
        {
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            putUnsigned(bits);
        }
        else if constexpr(std::is_array_v<U> || detail::IsStdArray<U>::value)
        {
            for(const auto& element : value)
                insert(element);
        }
        else if constexpr(detail::HasMemberInsert<U, SerializerT>::value)
            value.insert(*this);
        else
            static_assert(sizeof(U) == 0, "type has no wire form: give it a member insert(velmora::Serializer&) const");
        return isOk();
    }

    template<class T0, class T1, class... Ts,
             class = std::enable_if_t<!detail::IS_COUNTED_ARRAY_CALL<T0, T1, Ts...> && !std::is_pointer_v<std::decay_t<T0>>>>
    bool insert(const T0& first, const T1& second, const Ts&... rest)
    {
        insert(first);
        insert(second);
        (insert(rest), ...);
        return isOk();
    }

    // The first count elements of an array.
    template<class T>
    bool insert(const T* array, size_t count)
    {
        for(size_t i = 0; i < count; ++i)
            insert(array[i]);
        return isOk();
    }

    template<class T>
    bool extract(T& value)
    {
        using U = std::remove_cv_t<T>;
        if constexpr(std::is_same_v<U, bool>)
        {
            uint8_t byte = 0;
            if(getUnsigned(byte))
                value = byte != 0;
        }
        else if constexpr(std::is_enum_v<U>)
        {
            std::underlying_type_t<U> raw{};
            if(getUnsigned(reinterpret_cast<std::make_unsigned_t<std::underlying_type_t<U>>&>(raw)))
                value = static_cast<U>(raw);
        }
        else if constexpr(std::is_integral_v<U>)
            getUnsigned(reinterpret_cast<std::make_unsigned_t<U>&>(value));
        else if constexpr(std::is_same_v<U, float>)
        {
            uint32_t bits = 0;
            if(getUnsigned(bits))
                std::memcpy(&value, &bits, sizeof bits);
        }
        else if constexpr(std::is_same_v<U, double>)
        {
            uint64_t bits = 0;
            if(getUnsigned(bits))
                std::memcpy(&value, &bits, sizeof bits);
        }
        else if constexpr(std::is_array_v<U> || detail::IsStdArray<U>::value)
        {
            for(auto& element : value)
                extract(element);
        }
        else if constexpr(detail::HasMemberExtract<U, SerializerT>::value)
            value.extract(*this);
        else
            static_assert(sizeof(U) == 0, "type has no wire form: give it a member extract(velmora::Serializer&)");
        return isOk();
    }

    template<class T0, class T1, class... Ts,
             class = std::enable_if_t<!detail::IS_COUNTED_ARRAY_CALL<T0, T1, Ts...> && !std::is_pointer_v<std::decay_t<T0>>>>
    bool extract(T0& first, T1& second, Ts&... rest)
    {
        extract(first);
        extract(second);
        (extract(rest), ...);
        return isOk();
    }

    template<class T>
    bool extract(T* array, size_t count)
    {
        for(size_t i = 0; i < count; ++i)
            extract(array[i]);
        return isOk();
    }

    // Element count of a counted array: a count above maxCount becomes 0 and
    // fails the serializer for good, so no entry is read past the array.
    bool extractCount(uint8_t& count, uint8_t maxCount) { return extractCountImpl(count, maxCount); }
    // For lists counted by a u16 on the wire.
    bool extractCount(uint16_t& count, uint16_t maxCount) { return extractCountImpl(count, maxCount); }

private:
    template<class U>
    void putUnsigned(U value)
    {
        static_assert(std::is_unsigned_v<U>);
        const size_t end = m_offset + sizeof(U);
        if(end <= m_capacity)
        {
            const U wire = detail::bigEndian(value);
            std::memcpy(m_buffer + m_offset, &wire, sizeof(U));
        }
        m_offset = end;
    }

    template<class U>
    bool getUnsigned(U& value)
    {
        static_assert(std::is_unsigned_v<U>);
        const size_t end = m_offset + sizeof(U);
        bool fits = end <= m_capacity;
        if(fits)
        {
            U wire;
            std::memcpy(&wire, m_buffer + m_offset, sizeof(U));
            value = detail::bigEndian(wire);
        }
        m_offset = end;
        return fits;
    }

    template<class U>
    bool extractCountImpl(U& count, U maxCount)
    {
        count = 0;
        extract(count);
        if(count > maxCount)
        {
            count = 0;
            invalidate();
        }
        return isOk();
    }

    uint8_t* m_buffer   = nullptr;
    size_t   m_capacity = 0;
    size_t   m_offset   = 0;
};

using Serializer = SerializerT<Endian::Big>;

} // namespace velmora
