// Unknowns of the keyed solver: keys, fixed-size key and value sets, keyed
// columns and matrices with block views, and the residual log of the
// measurement updates. Everything but the residual log and the vector
// negation lives without heap storage.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "simulations/navmath/ring_buffer.h"
#include "simulations/navmath/so3.h"

namespace Optimization {

enum class KeyType : uint32_t
{
    Unset           = 0,
    Generic         = 1,
    Position        = 2,
    Velocity        = 3,
    Attitude        = 4,
    Heading         = 5,
    AccelBias       = 6,
    GyroBias        = 7,
    ClockDrift      = 9,
    PressureBias    = 11,
    OdomScaleFactor = 12,
    SourceAngle     = 13,
    SourceOffset    = 14,
};

struct Key
{
    KeyType  type   = KeyType::Unset;
    int64_t  time   = 0;  // epoch (major-cycle number) or plain index
    uint16_t source = 0;  // component; 3 * (source number - 1) + component for per-source kinds

    Key() = default;
    Key(KeyType type_, int64_t time_, uint16_t source_) : type(type_), time(time_), source(source_) {}

    // Identity of the unknown: the low 8 bits of the type and the low 40 bits
    // of the time take part, the rest does not.
    uint64_t packed() const
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(type) & 0xffu) << 56) |
               (static_cast<uint64_t>(source) << 40) | (static_cast<uint64_t>(time) & 0xffffffffffull);
    }
    friend bool operator==(const Key& a, const Key& b) { return a.packed() == b.packed(); }
    friend bool operator!=(const Key& a, const Key& b) { return !(a == b); }
};

// k consecutive components of one quantity, oldest (lowest source) first.
template<uint64_t K>
struct Keys : RingBuffer<Key, K>
{
    Keys() = default;
    Keys(KeyType type, int64_t time, uint16_t source)
    {
        for (uint64_t i = 0; i < K; ++i)
            this->push_back(Key(type, time, static_cast<uint16_t>(source + i)));
    }
    using RingBuffer<Key, K>::operator=;
};

struct Value
{
    double value = 0;  // estimate, or the factor of a feedback report
    double sigma = 0;
    Key    key;
    bool   valid = false;

    Value() = default;
    Value(double value_, double sigma_, const Key& key_, bool valid_)
        : value(value_), sigma(sigma_), key(key_), valid(valid_)
    {
    }
};

template<uint64_t K>
struct Values : RingBuffer<Value, K>
{
    using RingBuffer<Value, K>::operator=;

    // First value of the key, or the all-zero value.
    Value at_key(const Key& key) const
    {
        const uint64_t packed = key.packed();
        for (uint64_t i = 0; i < this->count; ++i)
            if ((*this)[static_cast<int64_t>(i)].key.packed() == packed)
                return (*this)[static_cast<int64_t>(i)];
        return Value();
    }

    // Element i belongs to key i; absent keys give all-zero values.
    template<uint64_t C>
    Values<C> subset(const Keys<C>& keys) const
    {
        Values<C> out;
        for (uint64_t i = 0; i < keys.count; ++i)
            out.push_back(at_key(keys[static_cast<int64_t>(i)]));
        return out;
    }
};

template<unsigned N>
struct KeyedColumn
{
    Key     key;
    uint8_t size = 0;  // rows in use
    double  data[N] = {};

    double&       operator[](uint64_t row) { return data[row]; }
    const double& operator[](uint64_t row) const { return data[row]; }
};

template<unsigned N, unsigned M>
class KeyedMatrix;

// r rows by c keys of a matrix, written column-major from a vec<double, r*c>.
// Owns nothing; each write looks its column up by key.
template<unsigned R, unsigned C, unsigned N, unsigned M>
class BlockView
{
public:
    int64_t                row_numbers[R] = {};
    Key                    keys[C];
    KeyedMatrix<N, M>&     matrix;

    explicit BlockView(KeyedMatrix<N, M>& m) : matrix(m) {}

    // A key without a column, or a row outside the storage, is not written.
    BlockView& operator=(const vec<double, R * C>& values)
    {
        for (unsigned c = 0; c < C; ++c) {
            KeyedColumn<N>* column = matrix.find(keys[c]);
            if (!column)
                continue;
            for (unsigned r = 0; r < R; ++r) {
                const int64_t row = row_numbers[r];
                if (row >= 0 && row < static_cast<int64_t>(N))
                    column->data[row] = values[c * R + r];
            }
        }
        return *this;
    }
};

// Columns in a ring, oldest first; every column's size equals rows.
template<unsigned N, unsigned M>
class KeyedMatrix : public RingBuffer<KeyedColumn<N>, M>
{
public:
    uint64_t rows = 0;

    using RingBuffer<KeyedColumn<N>, M>::operator=;

    uint64_t columns() const { return this->count; }

    // Appends an all-zero column of rows entries; false when M columns exist.
    bool push_back_key(const Key& key)
    {
        if (this->count >= M)
            return false;
        KeyedColumn<N> column;
        column.key  = key;
        column.size = static_cast<uint8_t>(rows);
        this->push_back(column);
        return true;
    }

    // Position of the first column of the key, or -1.
    int64_t position(const Key& key) const
    {
        const uint64_t packed = key.packed();
        for (uint64_t j = 0; j < this->count; ++j)
            if ((*this)[static_cast<int64_t>(j)].key.packed() == packed)
                return static_cast<int64_t>(j);
        return -1;
    }

    KeyedColumn<N>* find(const Key& key)
    {
        const int64_t j = position(key);
        return j < 0 ? nullptr : &(*this)[j];
    }

    // Callers ask only for keys that have a column.
    KeyedColumn<N>&       col(const Key& key) { return *find(key); }
    const KeyedColumn<N>& col(const Key& key) const { return (*this)[position(key)]; }
    bool                  contains_key(const Key& key) const { return position(key) >= 0; }

    Keys<64> keys() const
    {
        Keys<64> out;
        for (uint64_t j = 0; j < this->count; ++j)
            out.push_back((*this)[static_cast<int64_t>(j)].key);
        return out;
    }

    // Moves the columns of the listed keys to the front, in list order, by
    // exchanges; absent keys are skipped.
    template<class KeyList>
    void partition_to_front(const KeyList& list, uint64_t list_size)
    {
        const uint64_t n = this->count;
        uint64_t       f = 0;
        for (uint64_t k = 0; k < list_size && f < n; ++k) {
            const uint64_t packed = list[k].packed();
            for (uint64_t p = f; p < n; ++p) {
                if ((*this)[static_cast<int64_t>(p)].key.packed() != packed)
                    continue;
                if (p != f)
                    std::swap((*this)[static_cast<int64_t>(f)], (*this)[static_cast<int64_t>(p)]);
                ++f;
                break;
            }
        }
    }
    template<uint64_t K>
    void partition_to_front(const Keys<K>& list)
    {
        partition_to_front(list, list.count);
    }

    // The first R numbers of the list (missing ones 0) and the keys in order.
    template<unsigned R, uint64_t C>
    BlockView<R, static_cast<unsigned>(C), N, M> block(std::initializer_list<int64_t> row_list, const Keys<C>& keys)
    {
        BlockView<R, static_cast<unsigned>(C), N, M> view(*this);
        unsigned                                       r = 0;
        for (int64_t row : row_list)
            if (r < R)
                view.row_numbers[r++] = row;
        for (uint64_t c = 0; c < C && c < keys.count; ++c)
            view.keys[c] = keys[static_cast<int64_t>(c)];
        return view;
    }
};

// Every element negated (sign bit flipped: 0 becomes -0).
std::vector<double> operator-(const std::vector<double>& v);

namespace Residual {

struct ChannelInfo
{
    uint8_t  source = 0;
    uint8_t  kind   = 0;
    uint32_t index  = 0;

    uint64_t order_key() const
    {
        return (static_cast<uint64_t>(source) << 48) | (static_cast<uint64_t>(kind) << 32) | index;
    }
    friend bool operator<(const ChannelInfo& a, const ChannelInfo& b) { return a.order_key() < b.order_key(); }
};

struct DataElement
{
    int64_t            time     = 0;  // internal ns of the filter epoch
    int64_t            gps_time = 0;
    bool               applied  = false;
    std::vector<float> innovations;
    std::vector<float> normalized_innovations;
    std::vector<float> residuals_before;
    std::vector<float> residuals_after;
};

// Grows without bound while residual logging is on; read and cleared
// through the map.
struct ResidualBuffer
{
    std::map<ChannelInfo, std::vector<DataElement>> channels;

    void append(const ChannelInfo& channel, const DataElement& element) { channels[channel].push_back(element); }
};

}  // namespace Residual
}  // namespace Optimization
