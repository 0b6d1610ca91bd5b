// The "Magnetic Calibration" page of the Configure tab: keeps a point store
// on every device with scaled magnetometer data, fills it from the device's
// data callback (or by polling single samples when nothing streams), fits
// the calibration into the pending settings and places the calibration
// sphere in the page's 3D scene.
//
// Locks, outermost first: the registry lock (stores on the devices), the
// device's data-buffer lock (held around the sample callback), a store's
// mutex, the scene lock. The cache's lock is taken alone by the sample
// callback (released before the store's), and innermost by a fit writing
// its result.
#pragma once

#include "app/device_manager.h"
#include "device/device_task.h"
#include "widgets/calibration/field_strength_query.h"
#include "widgets/calibration/mag_cal_store.h"
#include "widgets/threepp_view.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/split_view.h"

#include <any>
#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace Device {
class Config;
class NorvDevice;
} // namespace Device

namespace Widget {

class MagCalSection : public SplitViewContent
{
public:
    using MagCalDataStore = Widget::MagCalDataStore;
    using SoftIron        = MagCalDataStore::SoftIron;
    using HardIron        = MagCalDataStore::HardIron;

    static const std::string MAG_POINT;
    static const std::string VERIFY_POINT;
    static const std::string CAL_SPHERE_OBJECT_NAME;
    static const std::string VERIFY_SPHERE_OBJECT_NAME;

    // Samples are polled when the last one is older than this.
    static constexpr double POLL_AFTER_S = 0.1;

    MagCalSection();
    // Removes its status callback, then its stores and callbacks from every device.
    ~MagCalSection() override;

    // The controls: collection, verification, calibration choice, field
    // strength and the matrix and offset. True when the matrix or the offset
    // was edited in this frame. Draws nothing (and polls nothing) without a
    // store or with a calibration setting missing from the cache.
    bool drawMenuPanel(Device::NorvDevice& device) override;
    // The start of every menu-panel frame: the store, its copy of the cache and
    // the sample poll; null (nothing polled) without a store or a setting.
    std::shared_ptr<MagCalDataStore> beginMenuFrame(Device::NorvDevice& device) const;
    // The 3D view; a double click selects the nearest collected point. False
    // without a store.
    bool drawDetailPanel(Device::NorvDevice& device) override;

    // Under the store's and the scene lock: clears the selection and selects
    // the nearest collected point under (x, y) of the view (-1 to 1, y up).
    void selectPointAt(MagCalDataStore& store, float x, float y);

    // Text colour of the spatial coverage (percent).
    static ImVec4 coverageColor(double coverage);
    // A field-strength query is under way (its outcome comes in a later frame).
    bool webQueryRunning() const;

    // Any thread: a device with magnetometer data gets its store and sample
    // callback when it connects or becomes current; loses both when it
    // disconnects or is removed.
    void deviceChangeCallback(Application::ManagedDevice* device,
                              Application::DeviceManager::CallbackReason reason) const;

    // The device's store. With `create`, a device that came up before the
    // page existed gets its store now (when it has magnetometer data).
    std::shared_ptr<MagCalDataStore> getStore(Device::NorvDevice& device, bool create = true) const;

    // Frame thread: copies the cached pending settings (index 0) into the
    // store under the cache's lock. False when the cache lacks either entry
    // (or holds another type under its key).
    static bool fetchCalibration(Device::NorvDevice& device, MagCalDataStore& store);
    // Frame thread: stores the store's edited values and their marks back
    // into the cache under its lock, unless a task is replacing the cache or
    // an edit block is on (they stay marked for the next frame then).
    static void storeCalibration(Device::NorvDevice& device, MagCalDataStore& store);

    // Frame thread: queues a one-sample poll while collecting or verifying
    // when the last sample is over POLL_AFTER_S old and no poll is pending;
    // collects a finished one.
    void pollSample(Device::NorvDevice& device, MagCalDataStore& store) const;
    static Utility::TaskBase::Id pollTaskId();
    // Device thread: PollData (0x80, field 0x06) when supported, else
    // PollImuMessage (field 0x06), else nothing (result 0).
    static norv::CompositeResult pollMagnetometer(Device::NorvDevice& device);

    // Frame thread: re-fits (unless after a manual edit) for the chosen
    // calibration, evaluates its error and places the calibration sphere.
    void updateCalibration(Device::NorvDevice& device, bool afterEdit) const;

    // Under the scene lock. A point mesh of that kind at the position, added
    // to the scene; empty for another name.
    std::shared_ptr<Three::Object3D> add3DPoint(const Three::Vector3& position, const std::string& name) const;
    void removeAll3DPoints(std::string name) const;
    // Under the store's and the scene lock: b + M^-1 (sphere of radius B).
    void placeCalibrationSphere(const MagCalDataStore& store, const SoftIron& softIron,
                                const HardIron& hardIron) const;

    // Device copies (and pending values, when asked) of both settings, read
    // under the cache's lock; false when an entry or a value is missing or
    // of another type.
    static bool copyCalibration(Device::Config& config, SoftIron& deviceSoft, HardIron& deviceHard,
                                SoftIron* pendingSoft = nullptr, HardIron* pendingHard = nullptr);

    // Device thread, under the data-buffer lock: one magnetometer reading.
    void handleSample(Device::NorvDevice& device, MagCalDataStore& store, const std::any& value) const;

    std::mutex& sceneLock() const { return m_sceneLock; }

    // The two confirmations, filled anew each frame (kept here so that their
    // pop-up identity stays the same from frame to frame).
    ModalPopupState clearPointsPopup;
    ModalPopupState clearVerifyPopup;

    // Shared by every query, one at a time, and held by a query that
    // outlives the page; null when libcurl made none.
    std::shared_ptr<CURL>                        webQueryHandle;
    ThreeppState                                 scene3D;
    std::shared_ptr<Three::Mesh>                 originAxis;
    std::shared_ptr<Three::Mesh>                 calSphere;
    std::shared_ptr<Three::Mesh>                 verifySphere;
    std::shared_ptr<Three::Text2D>               originLabel;
    std::shared_ptr<Three::BufferGeometry>       pointGeometry;
    std::shared_ptr<Three::MeshStandardMaterial> pointMaterial;
    std::shared_ptr<Three::MeshStandardMaterial> selectedPointMaterial;
    std::shared_ptr<Three::MeshStandardMaterial> verifyPointMaterial;

private:
    void drawDataControls(MagCalDataStore& store);
    bool drawCalibrationControls(Device::NorvDevice& device, const std::shared_ptr<MagCalDataStore>& store);
    void drawWebQuery(const std::shared_ptr<MagCalDataStore>& store);
    // Frame thread: applies a finished query to the store it was made for.
    void collectWebQuery();
    // Inside the view's frame, locks held: selection by double click.
    void pickPoint(MagCalDataStore& store, int width, int height);

    // Under the registry lock.
    std::shared_ptr<MagCalDataStore> findStore(Device::NorvDevice& device) const;
    std::shared_ptr<MagCalDataStore> attachStore(Device::NorvDevice& device) const;
    void                             detachStore(Device::NorvDevice& device) const;

    mutable std::mutex m_registryLock;
    mutable std::mutex m_sceneLock;
    bool               m_registered = false;

    std::future<FieldStrength::Outcome> m_webQuery;
    std::weak_ptr<MagCalDataStore>      m_webQueryStore;
};

} // namespace Widget
