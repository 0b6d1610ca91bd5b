// What the device manager needs of a device. The connected-device class
// (Device::NorvDevice) derives from this; tests use small stand-ins.
#pragma once

#include "app/preferences.h"
#include "protocol/connection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Application {

class ManagedDevice
{
public:
    virtual ~ManagedDevice() = default;

    virtual std::string          displayName() const = 0;
    // The device's link; null before one is made. The device thread may
    // swap it (baud change): use the pointer at once, or take the snapshot.
    virtual velmora::Connection* connection() const = 0;
    virtual std::shared_ptr<velmora::Connection> connectionSnapshot() const = 0;
    // Whether the device's I/O thread runs.
    virtual bool                 isRunning() const = 0;
    // Whether the caller is the device's own I/O thread (which must never
    // stop, join or destroy itself).
    virtual bool                 isOnDeviceThread() const = 0;

    // Starts the I/O thread, which opens the link, and returns at once.
    // `opened` runs on the I/O thread with whether the link opened, before
    // the thread runs any task. False (and `opened` is not called) when the
    // thread is already running or opening.
    virtual bool startAsync(std::function<void(bool opened)> opened) = 0;
    // Asks the I/O thread to stop and returns at once; the thread closes the
    // link and ends by itself, and is joined later off the frame thread.
    virtual void requestStop() = 0;
    // A stop was asked of the current I/O thread (it may still be ending).
    virtual bool isStopRequested() const = 0;
    // Stops and joins the I/O thread and closes the link; waits for whatever
    // the thread is doing. Never on the frame thread, the device's own
    // thread, nor under a manager lock.
    virtual void stop() = 0;
    // Runs `work` once on the I/O thread, in order with the device's other
    // tasks (fire and forget).
    virtual void queueWork(std::function<void(ManagedDevice&)> work) = 0;
    // Interrogates the device and fills its information; I/O thread only.
    virtual bool detect() = 0;
    // Why the last detect() failed, as the end of "Failed to connect …: ";
    // I/O thread only.
    virtual std::string detectFailure() const { return "no device answered"; }
    // Resizes the rolling plot buffers to the plotting duration.
    virtual void resizeDataStores() {}
    // The entry of the saved device list that reconnects this device.
    virtual SavedDevice savedEntry() const = 0;

    bool isConnected() const
    {
        const auto c = connectionSnapshot();
        return c && c->isConnected();
    }
    // Connected and its I/O thread running.
    bool isActive() const { return isConnected() && isRunning(); }

    // Cleared by a manual disconnect, so that hot-plug leaves the device alone.
    std::atomic<bool> reconnectAllowed{false};
};

} // namespace Application
