// Preloaded into the program under test (LD_PRELOAD): counts the frames it
// shows by standing in for glfwSwapBuffers, which it then calls. The count
// is written, as decimal digits padded to a fixed width, at the start of the
// file TL_SWAP_COUNT_FILE names, so a test reads how many frames the program
// drew in a while without timing anything.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

struct GLFWwindow;

namespace {

using SwapBuffers = void (*)(GLFWwindow*);

std::atomic<unsigned long> g_swaps{0};

int countFile()
{
    static const int fd = [] {
        const char* path = std::getenv("TL_SWAP_COUNT_FILE");
        return path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    }();
    return fd;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void glfwSwapBuffers(GLFWwindow* window)
{
    static const SwapBuffers real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    const unsigned long n = ++g_swaps;
    if (const int fd = countFile(); fd >= 0)
    {
        char text[24];
        const int length = std::snprintf(text, sizeof text, "%20lu\n", n);
        if (length > 0 && ::pwrite(fd, text, size_t(length), 0) != length)
            std::fputs("swap counter: cannot write the count\n", stderr);
    }
    if (real)
        real(window);
}
