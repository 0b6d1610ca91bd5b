// SHA-256 (FIPS 180-4) over bytes, used to fingerprint files and packages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class SHA256
{
public:
    SHA256();

    void update(const uint8_t* data, size_t length);
    void update(const std::string& text) { update(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

    // The 32-byte digest of everything passed to update. Finalises a copy, so
    // more data may still be added afterwards.
    std::array<uint8_t, 32> digest() const;

    static std::string toHex(const std::array<uint8_t, 32>& digest);

private:
    void transform(const uint8_t block[64]);

    std::array<uint32_t, 8> m_state;
    std::array<uint8_t, 64> m_block{};
    size_t   m_blockLength = 0;
    uint64_t m_totalBits = 0;
};
