// SHA-256 over bytes, used to fingerprint files and packages (libcrypto's).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct evp_md_ctx_st;

class SHA256
{
public:
    SHA256();
    ~SHA256();

    SHA256(const SHA256&) = delete;
    SHA256& operator=(const SHA256&) = delete;

    void update(const uint8_t* data, size_t length);
    void update(const std::string& text) { update(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

    // The 32-byte digest of everything passed to update. Finalises a copy, so
    // more data may still be added afterwards.
    std::array<uint8_t, 32> digest() const;

    static std::string toHex(const std::array<uint8_t, 32>& digest);

private:
    struct FreeContext
    {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, FreeContext> m_context;
};
