// The streams named without std::, one through a filesystem path.
#include <filesystem>
#include <fstream>

using namespace std;

bool doorStreamUnqualified(const filesystem::path& p)
{
    ifstream in(p);
    fstream  both(p.string(), ios::in | ios::out);
    return in.good() && both.good();
}
