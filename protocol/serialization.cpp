// Procedural serializer: each function runs the typed big-endian serializer
// over the same three fields, so both forms behave identically.
#include "protocol/serialization.h"

#include "protocol/norv_descriptors.h"

namespace {

// Runs f on a typed serializer mirroring s, then stores the offset back.
template<class F>
void with_typed(velmora_serializer* s, F&& f)
{
    velmora::Serializer typed(s->_buffer, s->_buffer_size, s->_offset);
    f(typed);
    s->_offset = typed.usedLength();
}

template<class T>
void insert_one(velmora_serializer* s, const T& value)
{
    with_typed(s, [&](velmora::Serializer& t) { t.insert(value); });
}

template<class T>
void extract_one(velmora_serializer* s, T* value)
{
    with_typed(s, [&](velmora::Serializer& t) { t.extract(*value); });
}

template<class T>
void insert_array(velmora_serializer* s, const T* values, size_t count)
{
    with_typed(s, [&](velmora::Serializer& t) { t.insert(values, count); });
}

template<class T>
void extract_array(velmora_serializer* s, T* values, size_t count)
{
    with_typed(s, [&](velmora::Serializer& t) { t.extract(values, count); });
}

} // namespace

namespace velmora {
namespace C {

void velmora_serializer_init_insertion(velmora_serializer* s, uint8_t* buffer, size_t capacity)
{
    s->_buffer      = buffer;
    s->_buffer_size = capacity;
    s->_offset      = 0;
}

void velmora_serializer_init_extraction(velmora_serializer* s, const uint8_t* buffer, size_t length)
{
    velmora_serializer_init_insertion(s, const_cast<uint8_t*>(buffer), length);
}

size_t  velmora_serializer_capacity(const velmora_serializer* s) { return s->_buffer_size; }
size_t  velmora_serializer_length(const velmora_serializer* s) { return s->_offset; }
int32_t velmora_serializer_remaining(const velmora_serializer* s)
{
    return int32_t(int64_t(s->_buffer_size) - int64_t(s->_offset));
}
bool velmora_serializer_is_ok(const velmora_serializer* s) { return s->_offset <= s->_buffer_size; }
bool velmora_serializer_is_complete(const velmora_serializer* s) { return s->_offset == s->_buffer_size; }

void velmora_insert_bool(velmora_serializer* s, bool v) { insert_one(s, v); }
void velmora_insert_char(velmora_serializer* s, char v) { insert_one(s, v); }
void velmora_insert_u8(velmora_serializer* s, uint8_t v) { insert_one(s, v); }
void velmora_insert_u16(velmora_serializer* s, uint16_t v) { insert_one(s, v); }
void velmora_insert_u32(velmora_serializer* s, uint32_t v) { insert_one(s, v); }
void velmora_insert_u64(velmora_serializer* s, uint64_t v) { insert_one(s, v); }
void velmora_insert_s8(velmora_serializer* s, int8_t v) { insert_one(s, v); }
void velmora_insert_s16(velmora_serializer* s, int16_t v) { insert_one(s, v); }
void velmora_insert_s32(velmora_serializer* s, int32_t v) { insert_one(s, v); }
void velmora_insert_s64(velmora_serializer* s, int64_t v) { insert_one(s, v); }
void velmora_insert_float(velmora_serializer* s, float v) { insert_one(s, v); }
void velmora_insert_double(velmora_serializer* s, double v) { insert_one(s, v); }

void velmora_extract_bool(velmora_serializer* s, bool* v) { extract_one(s, v); }
void velmora_extract_char(velmora_serializer* s, char* v) { extract_one(s, v); }
void velmora_extract_u8(velmora_serializer* s, uint8_t* v) { extract_one(s, v); }
void velmora_extract_u16(velmora_serializer* s, uint16_t* v) { extract_one(s, v); }
void velmora_extract_u32(velmora_serializer* s, uint32_t* v) { extract_one(s, v); }
void velmora_extract_u64(velmora_serializer* s, uint64_t* v) { extract_one(s, v); }
void velmora_extract_s8(velmora_serializer* s, int8_t* v) { extract_one(s, v); }
void velmora_extract_s16(velmora_serializer* s, int16_t* v) { extract_one(s, v); }
void velmora_extract_s32(velmora_serializer* s, int32_t* v) { extract_one(s, v); }
void velmora_extract_s64(velmora_serializer* s, int64_t* v) { extract_one(s, v); }
void velmora_extract_float(velmora_serializer* s, float* v) { extract_one(s, v); }
void velmora_extract_double(velmora_serializer* s, double* v) { extract_one(s, v); }

void velmora_extract_count(velmora_serializer* s, uint8_t* count, uint8_t maxCount)
{
    with_typed(s, [&](velmora::Serializer& t) { t.extractCount(*count, maxCount); });
}

} // namespace C
} // namespace velmora

void insert_norv_vector3f(velmora_serializer* s, const float v[3]) { insert_array(s, v, 3); }
void extract_norv_vector3f(velmora_serializer* s, float v[3]) { extract_array(s, v, 3); }
void insert_norv_vector4f(velmora_serializer* s, const float v[4]) { insert_array(s, v, 4); }
void extract_norv_vector4f(velmora_serializer* s, float v[4]) { extract_array(s, v, 4); }
void insert_norv_quatf(velmora_serializer* s, const float v[4]) { insert_array(s, v, 4); }
void extract_norv_quatf(velmora_serializer* s, float v[4]) { extract_array(s, v, 4); }
void insert_norv_matrix3f(velmora_serializer* s, const float v[9]) { insert_array(s, v, 9); }
void extract_norv_matrix3f(velmora_serializer* s, float v[9]) { extract_array(s, v, 9); }
void insert_norv_vector3d(velmora_serializer* s, const double v[3]) { insert_array(s, v, 3); }
void extract_norv_vector3d(velmora_serializer* s, double v[3]) { extract_array(s, v, 3); }
void insert_norv_vector4d(velmora_serializer* s, const double v[4]) { insert_array(s, v, 4); }
void extract_norv_vector4d(velmora_serializer* s, double v[4]) { extract_array(s, v, 4); }
void insert_norv_matrix3d(velmora_serializer* s, const double v[9]) { insert_array(s, v, 9); }
void extract_norv_matrix3d(velmora_serializer* s, double v[9]) { extract_array(s, v, 9); }

void insert_norv_descriptor_rate(velmora_serializer* s, const norv::DescriptorRate* v) { insert_one(s, *v); }
void extract_norv_descriptor_rate(velmora_serializer* s, norv::DescriptorRate* v) { extract_one(s, v); }
void insert_norv_function_selector(velmora_serializer* s, norv::FunctionSelector v) { insert_one(s, v); }
void extract_norv_function_selector(velmora_serializer* s, norv::FunctionSelector* v) { extract_one(s, v); }
