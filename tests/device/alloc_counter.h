// Counts heap allocations made by the calling thread while a counter is
// active. Replaces the global operator new, so include it in exactly one
// source file of a test executable. malloc itself is not counted: the
// paths under test allocate through new.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace tltest {

inline thread_local long* activeAllocCounter = nullptr;

// Counts the allocations of this thread for its lifetime.
class AllocCounter
{
public:
    AllocCounter() : m_previous(activeAllocCounter) { activeAllocCounter = &m_count; }
    ~AllocCounter() { activeAllocCounter = m_previous; }
    AllocCounter(const AllocCounter&)            = delete;
    AllocCounter& operator=(const AllocCounter&) = delete;
    long count() const { return m_count; }

private:
    long  m_count = 0;
    long* m_previous;
};

} // namespace tltest

// Every form takes its memory from malloc and gives it back to free. Kept
// out of line: inlined, a delete would show the compiler a free() of memory
// that came from an operator new it did not see into.

[[gnu::noinline]] void* operator new(std::size_t size)
{
    if(tltest::activeAllocCounter)
        ++*tltest::activeAllocCounter;
    if(void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return operator new(size);
    }
    catch(...)
    {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

