// A hash keyed by a secret drawn once per process, for tables whose keys
// come from a file: names in a JSON document or a package, times in a
// recording. With a public hash an author of a file can compute keys that
// all land in one slot, and every look-up walks them all (a file of n such
// keys costs n² steps). SipHash-1-3 with a random 128-bit key makes such
// keys as hard to find as to guess the key.
//
// Header-only: the recording model is also built into the simulation
// libraries, which take none of the application's sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace Utility {

namespace keyed_hash_detail {

struct Key
{
    uint64_t k0, k1;
};

inline const Key& processKey()
{
    static const Key key = [] {
        std::random_device device;
        const auto draw = [&] { return (uint64_t(device()) << 32) ^ uint64_t(device()); };
        const uint64_t k0 = draw();
        return Key{k0, draw()};
    }();
    return key;
}

inline uint64_t rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct State
{
    uint64_t v0, v1, v2, v3;

    explicit State(const Key& key)
        : v0(key.k0 ^ 0x736f6d6570736575ull), v1(key.k1 ^ 0x646f72616e646f6dull),
          v2(key.k0 ^ 0x6c7967656e657261ull), v3(key.k1 ^ 0x7465646279746573ull)
    {}
    void round()
    {
        v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
        v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
    }
    void absorb(uint64_t m)
    {
        v3 ^= m;
        round();
        v0 ^= m;
    }
    uint64_t finish()
    {
        v2 ^= 0xff;
        round();
        round();
        round();
        return v0 ^ v1 ^ v2 ^ v3;
    }
};

} // namespace keyed_hash_detail

inline uint64_t keyedHash(const void* data, size_t size)
{
    keyed_hash_detail::State s(keyed_hash_detail::processKey());
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t      i     = 0;
    for (; i + 8 <= size; i += 8)
    {
        uint64_t m;
        std::memcpy(&m, bytes + i, 8);
        s.absorb(m);
    }
    uint64_t last = uint64_t(size) << 56;
    for (size_t j = 0; i + j < size; ++j)
        last |= uint64_t(bytes[i + j]) << (8 * j);
    s.absorb(last);
    return s.finish();
}

inline uint64_t keyedHash(uint64_t value) { return keyedHash(&value, sizeof value); }

// For the standard unordered containers.
struct KeyedStringHash
{
    size_t operator()(std::string_view s) const { return size_t(keyedHash(s.data(), s.size())); }
};

// Equal doubles hash alike (0 and -0 too).
struct KeyedDoubleHash
{
    size_t operator()(double d) const
    {
        if (d == 0.0)
            d = 0.0;
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return size_t(keyedHash(bits));
    }
};

} // namespace Utility
