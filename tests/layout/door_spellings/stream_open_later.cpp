// An output stream made first and opened on a path later.
#include <fstream>
#include <string>

bool doorStreamOpenLater(const std::string& p)
{
    std::ofstream out;
    out.open(p);
    std::ifstream in;
    in.open(p + ".in");
    return out.good() && in.good();
}
