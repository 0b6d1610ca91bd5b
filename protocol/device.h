// The protocol library's model of one connected device: an interface bound
// to the connection it owns, the cached facts about the device (features,
// starting with its identity) and its mode state. It swaps the connection
// when the baud rate or the port changes and resets the device with a
// reconnect. The connected-device layer derives its per-device class from it.
#pragma once

#include "protocol/connection.h"
#include "protocol/device_features.h"
#include "protocol/device_state.h"
#include "protocol/norv_interface.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace norv {

class Device : public Interface
{
public:
    static constexpr uint64_t PARSER_TIMEOUT_MS       = 100;
    static constexpr uint64_t BASE_REPLY_TIMEOUT_MS   = 1000;
    static constexpr uint32_t DEFAULT_BAUDRATE        = 115200;
    static constexpr unsigned REOPEN_WAIT_MS          = 250;  // after closing a serial port
    static constexpr unsigned RECONNECT_ATTEMPTS      = 3;    // after a reset
    static constexpr unsigned RECONNECT_WAIT_MS       = 5000; // before each attempt

    explicit Device(std::unique_ptr<velmora::Connection> connection = nullptr);
    ~Device();

    // Installs the new connection (may be empty) and closes the old one.
    // With a connection the interface is bound to it, replacing any hooks;
    // without one, hooks bound to the old connection are cleared so they
    // report false instead of reaching a closed object. Called by the thread
    // that owns the link (or while no thread drives it).
    void setConnection(std::unique_ptr<velmora::Connection> connection);

    // Any thread. The connection may be swapped by the owning thread (baud
    // change) at any time: a raw pointer stays valid until the swap after
    // the next one (the replaced connection is kept until then), so use it
    // at once; keep the snapshot instead to hold on to a connection.
    velmora::Connection*                 connection();
    const velmora::Connection*           connection() const;
    std::shared_ptr<velmora::Connection> connectionSnapshot() const;

    // The live cache: the thread that owns the link only (it refreshes it
    // while reading from the device).
    DeviceFeatures&       features() { return m_features; }
    const DeviceFeatures& features() const { return m_features; }
    // Other threads read the copy the owning thread published last.
    std::shared_ptr<const DeviceFeatures> featuresSnapshot() const;
    DeviceInfo                            deviceInfoSnapshot() const;
    // Owning thread, after it changed the live cache (detection, refresh).
    void                                  publishFeatures();
    DeviceState&          state() { return m_state; }
    const DeviceState&    state() const { return m_state; }

    // Waits the given milliseconds; false when the wait was cut short and
    // the caller should give up (its owner is stopping). Empty: a plain sleep.
    using Pause = std::function<bool(unsigned ms)>;

    // Disconnects, then up to three times waits 5 s and connects. False when
    // there was no open connection, every attempt failed, or a pause was cut
    // short.
    bool reconnectForDeviceReset(const Pause& pause = {});

    // SoftReset; after its ACK, reconnects: 0, or -6 when that fails.
    // Any other result of SoftReset is returned unchanged.
    CmdResult reset(const Pause& pause = {});

    // Reopens a serial link at a new rate. USB serial and TCP links are left
    // alone (true). False when the port cannot be opened at the new rate; the
    // old connection then stays installed, disconnected.
    bool updateBaudrate(uint32_t baudrate);

    // Sets the device's rate on a port; when that port is the one this link
    // uses, follows with the link and checks the device answers a ping.
    CmdResult changeBaudrate(uint32_t baudrate, uint8_t port, uint8_t linkPort);
    // Restores the device's default rate on a port (0: all ports).
    CmdResult setDefaultBaudrate(uint8_t port, uint8_t linkPort);

    // Non-empty arguments replace the stored texts; a serial number also
    // sets the numeric model. Publishes the features.
    void updateDeviceInfo(const std::string& modelName, const std::string& modelNumber,
                          const std::string& serialNumber);

protected:
    void bindConnection(bool keepOwnHooks = false);
    bool ownHooksInstalled(velmora::Connection& anyConnection) const;

    // Guards the connection pointers (not the connection's use, which is
    // the owning thread's).
    mutable std::mutex m_connectionLock;
    // Declared before state and features so that it is destroyed after them.
    std::shared_ptr<velmora::Connection> m_connection;
    // The connection replaced last, closed; see connection().
    std::shared_ptr<velmora::Connection> m_retiredConnection;
    DeviceFeatures                       m_features;
    DeviceState                          m_state;

    // Guards the published features (identity first); writers of the
    // identity take it.
    mutable std::mutex                    m_identityLock;
    std::shared_ptr<const DeviceFeatures> m_publishedFeatures;
};

} // namespace norv
