/*
 * Replaces the global operator new and delete with malloc and free, so that allocations made
 * through new can be tallied between start() and stop(). Both forms of new go through allocate(),
 * which adds to one plain global, and the wrapped message box suspends the tally around the real
 * call.
 */
#include "allocation_counter.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
std::int64_t allocations = 0;

void* allocate(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    // A zero-byte request asks for one byte, since malloc(0) may return null and operator new may
    // not.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void allocation_counter::start()
{
    allocations = 0;
    counting = true;
}

std::int64_t allocation_counter::stop()
{
    counting = false;
    return allocations;
}

// The game's MessageBoxA calls arrive here: the executable links with --wrap=MessageBoxA.
extern "C" int WINAPI __real_MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
extern "C" int WINAPI __wrap_MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // Restoring the saved value, not true, keeps a box shown outside start() and stop() from
    // switching counting on.
    const bool wasCounting = counting;
    counting = false;
    const int answer = __real_MessageBoxA(owner, text, caption, type);
    counting = wasCounting;
    return answer;
}

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
