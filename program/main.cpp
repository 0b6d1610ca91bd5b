// Program entry. The GUI backend does not exist yet: until it does, the
// executable only reports what it is and which protocol library it links.
#include <cstdio>

int main()
{
    std::printf("Tesselink: no user interface yet; the protocol library is built.\n");
    return 0;
}
