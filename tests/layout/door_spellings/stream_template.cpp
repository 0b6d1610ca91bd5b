// The streams named by their templates.
#include <fstream>
#include <string>

bool doorStreamTemplate(const std::string& p)
{
    std::basic_ofstream<char> out(p);
    std::basic_ifstream<char> in(p.c_str());
    return out.good() && in.good();
}
