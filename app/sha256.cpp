#include "app/sha256.h"

#include <openssl/evp.h>

#include <new>

void SHA256::FreeContext::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

SHA256::SHA256() : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

SHA256::~SHA256() = default;

void SHA256::update(const uint8_t* data, size_t length)
{
    EVP_DigestUpdate(m_context.get(), data, length);
}

std::array<uint8_t, 32> SHA256::digest() const
{
    std::array<uint8_t, 32> out{};
    std::unique_ptr<evp_md_ctx_st, FreeContext> copy(EVP_MD_CTX_new());
    unsigned int length = 0;
    if (!copy || EVP_MD_CTX_copy_ex(copy.get(), m_context.get()) != 1 ||
        EVP_DigestFinal_ex(copy.get(), out.data(), &length) != 1)
        throw std::bad_alloc();
    return out;
}

std::string SHA256::toHex(const std::array<uint8_t, 32>& digest)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (uint8_t b : digest)
    {
        hex += DIGITS[b >> 4];
        hex += DIGITS[b & 15];
    }
    return hex;
}
