// Recording of a device's raw byte stream: optionally the device's
// configuration image, then every byte received, in arrival order,
// unchanged. No framing of our own, so the file is the protocol stream.
//
// The device's receive hook appends under the device's receive lock, which
// the recording's steps take only to end the taking of bytes: the wait for
// bytes, a file's creation, the rename and the join hold no lock the link
// waits on. The "TL Dev Rec Rate" thread measures the rate once per second;
// the frame thread reads size, rate, duration and flags without locks.
#pragma once

#include "app/file_replace.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace Device {

// Texts of the recording status (the frame shows them under the monitor).
std::string formatRecordingDuration(float seconds);
std::string formatRecordingRate(float bytesPerSecond); // kB/s with one decimal
std::string formatRecordingSize(uint64_t bytes);
// "Duration:  ...\nRate:           ... kB/s\nFile Size:   ..."
std::string formatRecordingStatus(float seconds, float bytesPerSecond, uint64_t bytes);

class RawRecording
{
public:
    RawRecording() = default;
    // Stops a running recording (joins the rate thread, closes the file).
    ~RawRecording();
    RawRecording(const RawRecording&) = delete;
    RawRecording& operator=(const RawRecording&) = delete;

    // Makes the file the recording goes to beside `path`, through the one
    // writer's rules (links, modes). False with `error` naming the path and
    // the reason; an existing file at `path` is untouched until start().
    bool open(const std::string& path, std::string* error = nullptr);
    // Writes the configuration image that precedes the received bytes.
    // False with errno set on a write error.
    bool writeImage(const uint8_t* data, size_t length);
    // Removes the file made for a recording that did not start; an existing
    // file at the path stays as it was.
    void abandon();

    // Puts the file in the path's place, then starts the rate thread and
    // begins taking received bytes: from here on every byte written is in
    // the named file, also if the program dies. False with `error` set (the
    // file is then abandoned and nothing starts).
    bool start(std::string* error = nullptr);
    // Receive hook, under the device's receive lock. Appends while recording,
    // not paused and the file is good. A write error stops the taking of
    // bytes and returns false once; the bytes written before stay in the file.
    bool append(const uint8_t* data, size_t length);
    // Under the device's receive lock: append() takes no more bytes, so that
    // stop() can then join and close without that lock.
    void endTaking() { m_taking.store(false, std::memory_order_release); }
    // Joins the rate thread, clears the flags and closes the file. False when
    // the file could not be completed (a buffered write failed on close).
    bool stop();

    bool     isRecording() const { return m_recording.load(std::memory_order_acquire); }
    bool     isPaused() const { return m_paused.load(std::memory_order_acquire); }
    void     setPaused(bool paused) { m_paused.store(paused, std::memory_order_release); }
    // A write failed; the owner stops the recording from its own thread.
    bool     hasFailed() const { return m_failed.load(std::memory_order_acquire); }
    bool     isFileOpen() const { return m_file.isOpen(); }

    // Zero while not recording, whatever the members hold.
    uint64_t size() const;
    float    rate() const; // bytes per second; 0 also while paused
    float    durationSec() const;
    // "Not recording", "Recording Paused" or the three status lines.
    std::string statusString() const;

    const std::string& fileName() const { return m_fileName; }

private:
    void rateThreadMain();

    Utility::FileSystem::StreamingFile m_file;
    std::string           m_fileName;
    std::atomic<bool>     m_recording{false};
    std::atomic<bool>     m_taking{false}; // append() writes
    std::atomic<bool>     m_paused{false};
    std::atomic<bool>     m_failed{false};
    std::atomic<uint64_t> m_size{0};

    std::atomic<bool>       m_stopRateThread{false};
    std::mutex              m_rateLock; // only for waking the rate thread early
    std::condition_variable m_rateWake;
    std::thread             m_rateThread;
    std::atomic<double>     m_rate{0.0};
    std::atomic<int64_t>    m_startNs{0}; // steady clock at the start
};

} // namespace Device
