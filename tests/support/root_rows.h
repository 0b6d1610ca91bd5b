// Rows of a test that need root. Met as an ordinary user, such a row is left
// out and the test is reported skipped, not passed: its other rows still
// run, a failure among them still fails it, and CI's root pass (which runs
// every test its ordinary pass skipped) runs it whole.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace tltest {

// Whether the row `what` may run here; false (the test marked skipped) when
// it needs root and the test runs as another user.
inline bool rootRow(const std::string& what)
{
    if (::geteuid() == 0)
        return true;
    [&] { GTEST_SKIP() << "needs root: " << what; }();
    return false;
}

// Marks the running test skipped for a row that cannot run here, for `why`.
inline void rowSkipped(const std::string& what, const std::string& why)
{
    [&] { GTEST_SKIP() << what << ": " << why; }();
}

} // namespace tltest
