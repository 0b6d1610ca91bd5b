/*
 * Sets and reads the calling thread's name through pthread.
 */
#include "app/threads.h"

#include <pthread.h>

#include <cstring>

namespace Utility::Threads {

void SetName(const char* name)
{
    if (!name)
        return;
    // Fifteen characters and a terminator: pthread_setname_np refuses longer names, and strncpy
    // adds no terminator when it cuts.
    char shortName[16];
    std::strncpy(shortName, name, sizeof(shortName) - 1);
    shortName[sizeof(shortName) - 1] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

std::string GetName()
{
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof(name)) != 0)
        return {};
    return name;
}

} // namespace Utility::Threads
