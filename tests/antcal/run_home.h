// A calibration run's files go to the user's configuration folder: a test
// points HOME at its own folder for the time it runs, and finds the runs
// there.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace antcaltest {

// The runs' folder below HOME.
inline const char* const RUNS_BELOW_HOME = ".config/Velmora/Tesselink/AntLeverCal";

class HomeAt
{
public:
    explicit HomeAt(const std::string& home)
    {
        if (const char* old = std::getenv("HOME"))
            m_old = old;
        ::setenv("HOME", home.c_str(), 1);
    }
    ~HomeAt()
    {
        if (m_old)
            ::setenv("HOME", m_old->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace antcaltest
