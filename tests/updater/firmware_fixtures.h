// The images and packages of firmware_fixtures.py, built once per test
// program into a folder of its own.
#pragma once

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tltest {

class FirmwareFixtures
{
public:
    static const FirmwareFixtures& get()
    {
        // Built on the first call and shared from then on, so the script runs once however many
        // tests ask.
        static std::unique_ptr<FirmwareFixtures> instance(new FirmwareFixtures());
        return *instance;
    }

    bool               ok() const { return m_ok; }
    std::string        path(const std::string& name) const { return m_dir.file(name); }
    // A file that cannot be opened gives an empty vector, not an error, so tests check ok() or the
    // size first.
    std::vector<uint8_t> bytes(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    FirmwareFixtures()
    {
        const std::string command = std::string(TL_PYTHON_PATH) + " '" + TL_SOURCE_DIR +
                                    "/tests/updater/firmware_fixtures.py' '" + m_dir.path() + "'";
        // The script runs only if the folder exists; m_ok stays false when either fails.
        m_ok = m_dir.ok() && std::system(command.c_str()) == 0;
    }

    TempDir m_dir;
    bool    m_ok = false;
};

} // namespace tltest
