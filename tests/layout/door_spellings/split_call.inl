#include <cstdio>

bool doorSplitCall(const char* p)
{
    FILE* file =
        std::fopen
        (p,
         "w");
    return file && std::fclose(file) == 0;
}
