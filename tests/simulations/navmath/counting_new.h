// A counting global operator new for the no-allocation tests. A test
// program's test files share one unit (a unity source): include it from
// those, never from a file compiled alone. g_allocations counts every
// allocation; keep() stops the optimiser from dropping a result.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};

template<class T>
void keep(const T& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
