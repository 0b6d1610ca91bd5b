// stdio in a .cc file.
#include <cstdio>

bool doorStdio(const char* p)
{
    FILE* a = fopen(p, "r");
    FILE* b = std::freopen(p, "a", stdout);
    return a && b && std::remove(p) == 0;
}
