// The system calls, plain and with ::, with flags of a variable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

bool doorSystemOpen(const char* p, int flags)
{
    const int a = open(p, O_RDONLY);
    const int b = ::openat(AT_FDCWD, p, flags, 0644);
    const int c = creat(p, 0600);
    return a >= 0 && b >= 0 && c >= 0 && mkdir(p, 0700) == 0 && link(p, p) == 0 && symlink(p, p) == 0 &&
           unlink(p) == 0 && ::rename(p, p) == 0;
}
