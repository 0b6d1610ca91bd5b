// Shared pieces of the receiver update tests: the Python-built fixtures
// (receiver_fixtures.py), a capture of the library's log lines, and a
// scripted byte source behind a protocol interface's receive hook, for
// the framing tests.
#pragma once

#include "protocol/logging.h"
#include "protocol/norv_interface.h"
#include "support/packet_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tltest {

// Two digits make one byte, so "B562" gives 0xB5, 0x62. The bound i + 1 < size drops an odd last
// digit, and std::stoul throws on a pair it cannot read as a number.
inline std::vector<uint8_t> fromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for(size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

class ReceiverFixtures
{
public:
    static const ReceiverFixtures& get()
    {
        // The function-local static runs the constructor, and with it the Python script, once per
        // process at the first call; later callers share the same files and manifest.
        // std::make_unique could not reach the private constructor.
        static std::unique_ptr<ReceiverFixtures> instance(new ReceiverFixtures());
        return *instance;
    }
    bool                  ok() const { return m_ok; }
    std::string           path(const std::string& name) const { return m_dir.file(name); }
    const nlohmann::json& manifest() const { return m_manifest; }
    std::vector<uint8_t>  bytes(const std::string& name) const
    {
        // A file that cannot be opened gives an empty vector and no error, because the iterator is
        // then at its end from the start.
        std::ifstream in(path(name), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    ReceiverFixtures()
    {
        const std::string command = std::string(TL_PYTHON_PATH) + " '" + TL_SOURCE_DIR +
                                    "/tests/updater/receiver_fixtures.py' '" + m_dir.path() + "'";
        // Without a directory the script is not started, and a nonzero exit status leaves ok()
        // false.
        m_ok = m_dir.ok() && std::system(command.c_str()) == 0;
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which then clears m_ok.
        if(m_ok)
            m_manifest = nlohmann::json::parse(std::ifstream(path("manifest.json")), nullptr, false);
        m_ok = m_ok && !m_manifest.is_discarded();
    }
    // Declared first, so the directory exists before the constructor body hands its path to the
    // script.
    TempDir        m_dir;
    nlohmann::json m_manifest;
    bool           m_ok = false;
};

// Every line the library logs while the object lives (at debug level and above).
class LogCapture
{
public:
    // The logging settings in force are saved before init replaces them, and the destructor puts
    // them back. Captures that overlap must therefore end in the reverse order of their start.
    LogCapture()
        : m_callback(velmora_logging_callback()), m_level(velmora_logging_level()), m_user(velmora_logging_user_data())
    {
        velmora_logging_init(&LogCapture::sink, VELMORA_LOGGING_LEVEL_DEBUG, this);
    }
    ~LogCapture() { velmora_logging_init(m_callback, m_level, m_user); }
    bool contains(const std::string& text) const
    {
        for(const std::string& line : lines)
            if(line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Lines keep the newline of their format string, so an exact comparison has to include it.
    std::vector<std::string> lines;

private:
    static void sink(void* user, uint8_t, const char* fmt, va_list args)
    {
        // vsnprintf cuts a longer line to 511 characters and the terminating zero.
        char buffer[512];
        std::vsnprintf(buffer, sizeof buffer, fmt, args);
        static_cast<LogCapture*>(user)->lines.emplace_back(buffer);
    }
    velmora_logging_callback_t m_callback;
    uint8_t                    m_level;
    void*                      m_user;
};

// Hands out the scripted chunks, one per read (a chunk larger than the
// reader's room is split); sent bytes are kept.
class ScriptedPort
{
public:
    ScriptedPort()
    {
        // The callbacks find this object through the stored address, so it must not be copied or
        // moved once built.
        device.setUserPointer(this);
        device.setRecvFunction(&ScriptedPort::recv);
        device.setSendFunction(&ScriptedPort::send);
    }
    void add(std::vector<uint8_t> chunk) { chunks.push_back(std::move(chunk)); }

    norv::Interface                  device;
    std::deque<std::vector<uint8_t>> chunks;
    std::vector<uint8_t>             sent;

private:
    static bool recv(norv::C::norv_interface* d, uint8_t* buffer, size_t max, uint32_t, bool, size_t* length,
                     uint64_t*)
    {
        auto* self = static_cast<ScriptedPort*>(static_cast<norv::Interface*>(d)->userPointer());
        *length    = 0;
        // An exhausted script looks like a quiet line, not like a failed read: the result is true
        // with a length of zero.
        if(self->chunks.empty())
            return true;
        std::vector<uint8_t>& chunk = self->chunks.front();
        // With 1024 bytes in front and room for 1000, one read returns 1000 and the next the
        // remaining 24. The chunk is dropped once empty, so a read never joins two chunks.
        const size_t          n     = std::min(max, chunk.size());
        std::copy(chunk.begin(), chunk.begin() + long(n), buffer);
        chunk.erase(chunk.begin(), chunk.begin() + long(n));
        if(chunk.empty())
            self->chunks.pop_front();
        *length = n;
        return true;
    }
    static bool send(norv::C::norv_interface* d, const uint8_t* data, size_t length)
    {
        auto* self = static_cast<ScriptedPort*>(static_cast<norv::Interface*>(d)->userPointer());
        // Sends are appended without a boundary between them, so tests compare one continuous run
        // of bytes.
        self->sent.insert(self->sent.end(), data, data + length);
        return true;
    }
};

} // namespace tltest
