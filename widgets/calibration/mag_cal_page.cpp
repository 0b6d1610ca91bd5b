/*
 * Collects magnetometer samples for each device and shows them, with the fitted calibration, in
 * one 3D scene. A status change attaches a store and a sample callback to a device; handleSample
 * then undoes the device's own calibration and adds unique readings to the store and the scene,
 * while pollSample asks for a sample when none has come lately. updateCalibration fits the points,
 * places the sphere and passes the result to storeCalibration, which writes it to the cached
 * settings. Samples arrive on the device thread while the frame thread draws and fits, so a
 * store's mutex is taken before the scene lock.
 */
#include "widgets/calibration/mag_cal_page.h"

#include "app/async_task.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "widgets/config/entry_copy.h"
#include "widgets/config/norv_config_widget.h"

#include "widgets/three/raycaster.h"

#include <Eigen/Dense>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace Widget {

namespace {

namespace tnv = norv::commands_tnv;
using ScaledMag = norv::data_sensor::ScaledMag;

// The sample the page collects, and the settings it fits.
constexpr norv::CompositeDescriptor MAG_DATA = ScaledMag::DESCRIPTOR;

// The address of this array, not its text, goes into the task id, so pollTaskId has to keep using
// this one object.
const char POLL_TASK_NAME[] = "GetMagCalPoint";

std::shared_ptr<Three::MeshStandardMaterial> material(Three::Color color, float opacity, float metalness)
{
    auto m         = std::make_shared<Three::MeshStandardMaterial>();
    m->color       = color;
    m->roughness   = 0.6f;
    m->metalness   = metalness;
    m->transparent = true;
    m->opacity     = opacity;
    return m;
}

// False as long as the device has no feature snapshot or an empty descriptor list. attachStore
// then makes no store, and a later getStore call tries again.
bool supportsMagnetometer(const Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    return features && !features->supportedDescriptors.empty() && features->isSupported(MAG_DATA);
}

} // namespace

// These names are how scene objects are told apart: add3DPoint picks the material by name,
// selectPointAt accepts only MAG_POINT hits, and removeAll3DPoints deletes by name.
const std::string MagCalSection::MAG_POINT                 = "mag_point";
const std::string MagCalSection::VERIFY_POINT              = "verify_point";
const std::string MagCalSection::CAL_SPHERE_OBJECT_NAME    = "cal_sphere";
const std::string MagCalSection::VERIFY_SPHERE_OBJECT_NAME = "verify_sphere";

MagCalSection::MagCalSection() : SplitViewContent("Magnetic Calibration", true, true)
{
    // The deleter runs when the last holder lets go, so a query that shares the handle keeps it
    // valid after the page is gone.
    if (CURL* handle = curl_easy_init())
        webQueryHandle = std::shared_ptr<CURL>(handle, curl_easy_cleanup);
    descriptors.push_back(MAG_DATA);
    descriptors.push_back(tnv::MagSoftIronMatrix::DESCRIPTOR);
    descriptors.push_back(tnv::MagHardIronOffset::DESCRIPTOR);

    create3DScene(scene3D);
    createAxis(originAxis, originLabel, "Origin", 0.2f, 0.03f, false, true);
    originLabel->visible  = false;
    // One low-polygon ball for every point, which picking tests against;
    // drawn as a shaded quad: thousands are drawn each frame.
    pointGeometry         = Three::SphereGeometry(0.01f, 8, 6, 0, 2 * 3.14159265358979f, 0, 3.14159265358979f);
    pointMaterial         = material(Three::Color(1, 0, 0), 0.55f, 0.2f);
    selectedPointMaterial = material(Three::Color(1, 1, 0), 0.6f, 0.2f);
    verifyPointMaterial   = material(Three::Color(0, 1, 0), 0.6f, 0.2f);
    // All points of a kind share one of these materials, so changing a material's colour or flags
    // here changes every point that uses it.
    for (const auto& m : {pointMaterial, selectedPointMaterial, verifyPointMaterial})
        m->closed = m->ball = true;
    // Both spheres share this geometry. Its radius is 1, so a mesh's scale is directly the lengths
    // of the ellipsoid's half-axes.
    const auto sphere     = Three::SphereGeometry(1, 25, 25);
    auto calMaterial      = material(Three::Color(0.5f, 0.5f, 0.5f), 1, 0.5f);
    calMaterial->wireframe = true;
    calSphere             = std::make_shared<Three::Mesh>(sphere, calMaterial);
    calSphere->name       = CAL_SPHERE_OBJECT_NAME;
    // Stays hidden until placeCalibrationSphere has given it a position, rotation and scale.
    calSphere->visible    = false;
    auto verifyMaterial   = material(Three::Color(0, 0.6f, 0), 1, 0.5f);
    verifyMaterial->wireframe = true;
    verifySphere          = std::make_shared<Three::Mesh>(sphere, verifyMaterial);
    verifySphere->name    = VERIFY_SPHERE_OBJECT_NAME;
    verifySphere->visible = false;
    scene3D.scene->add(originAxis);
    scene3D.scene->add(calSphere);
    scene3D.scene->add(verifySphere);
    scene3D.zoom_extents({originAxis});

    // Registration comes last because a status change can lead to samples on another thread, and
    // these use the scene, geometry and materials built above.
    if (Application::DeviceManager* manager = Application::getDeviceList())
    {
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceChangeCallback(device, reason);
            },
            this);
        m_registered = true;
    }
}

MagCalSection::~MagCalSection()
{
    // A query still running (up to its time-out) holds the handle and ends
    // on its own; the page does not wait for it.
    Utility::letFinishUnobserved(std::move(m_webQuery));
    Application::DeviceManager* manager = Application::getDeviceList();
    if (!manager)
        return;
    // The status callback goes before the loop below; otherwise a device connecting in between
    // could get a new store that nobody removes.
    if (m_registered)
        manager->removeStatusChangeCallback(this);
    // The sample callbacks hold this page.
    std::lock_guard<std::mutex> lock(m_registryLock);
    for (Application::ManagedDevice* device : manager->devices())
        if (auto* d = dynamic_cast<Device::NorvDevice*>(device))
            detachStore(*d);
}

bool MagCalSection::drawDetailPanel(Device::NorvDevice& device)
{
    const auto store = getStore(device);
    if (!store)
        return false;
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const int    width = int(available.x), height = int(available.y);
    // Both locks are held for the whole drawing of the view, so the device thread cannot add a
    // point to the scene meanwhile. pickPoint runs inside this and must not lock either mutex
    // again, since they are not recursive.
    std::lock_guard<std::mutex> lock(store->mutex);
    std::lock_guard<std::mutex> scene(m_sceneLock);
    ThreePP(scene3D, [&] { pickPoint(*store, width, height); }, width, height);
    return true;
}

void MagCalSection::pickPoint(MagCalDataStore& store, int width, int height)
{
    if (!ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
        return;
    // Maps pixels to the -1 to 1 range of the camera and turns y upwards. In a view of 800 by 600,
    // the mouse at (400, 150) gives x = 0 and y = -0.25 * 2 + 1 = 0.5.
    const float x = scene3D.mouse_pos.x / float(width) * 2 - 1;
    const float y = -(scene3D.mouse_pos.y / float(height)) * 2 + 1;
    selectPointAt(store, x, y);
}

void MagCalSection::selectPointAt(MagCalDataStore& store, float x, float y)
{
    // The old selection is dropped before the ray is cast, so a double click that hits no
    // collected point leaves nothing selected.
    store.selectedPoint = nullptr;
    for (const auto& point : store.points)
        if (auto* mesh = dynamic_cast<Three::Mesh*>(point.get()); mesh && mesh->material == selectedPointMaterial)
            mesh->material = pointMaterial;
    // The ray test works in world space, and points added since the last drawn frame have no
    // current world matrix yet.
    scene3D.scene->updateMatrixWorld();
    Three::Raycaster raycaster;
    raycaster.setFromCamera(x, y, *scene3D.camera);
    // Verification points and the spheres are passed over: only collected points can go.
    for (const auto& hit : raycaster.intersectObjects(scene3D.scene->children(), false))
    {
        // Hits are ordered from near to far, so the first one with this name is the nearest
        // collected point, even when a verification point or a sphere lies in front of it.
        if (hit.object->name != MAG_POINT)
            continue;
        // Swaps the mesh's material instead of recolouring it, because the red material is shared
        // with the other collected points.
        if (auto* mesh = dynamic_cast<Three::Mesh*>(hit.object))
            mesh->material = selectedPointMaterial;
        store.selectedPoint = hit.object;
        break;
    }
}

//============================================================================
// Stores on the devices
//============================================================================

void MagCalSection::deviceChangeCallback(Application::ManagedDevice* managed,
                                         Application::DeviceManager::CallbackReason reason) const
{
    using Reason = Application::DeviceManager::CallbackReason;
    auto* device = dynamic_cast<Device::NorvDevice*>(managed);
    if (!device)
        return;
    // Held over both the search and the attaching, so two threads cannot each find no store and
    // register two sample callbacks for one device.
    std::lock_guard<std::mutex> lock(m_registryLock);
    switch (reason)
    {
    case Reason::Connected:
    case Reason::CurrentChanged:
        // Connected and CurrentChanged can both come for the same device; the second one keeps the
        // existing store and its points.
        if (!findStore(*device))
            attachStore(*device);
        break;
    case Reason::Disconnected:
    case Reason::Removed:
        detachStore(*device);
        break;
    }
}

std::shared_ptr<MagCalDataStore> MagCalSection::getStore(Device::NorvDevice& device, bool create) const
{
    std::lock_guard<std::mutex> lock(m_registryLock);
    if (auto store = findStore(device))
        return store;
    // Can still be null with `create` set, when the device does not report magnetometer data.
    return create ? attachStore(device) : nullptr;
}

// The page's address is the key of its store on the device. The pointer form of any_cast gives
// null for a value of another type instead of throwing.
std::shared_ptr<MagCalDataStore> MagCalSection::findStore(Device::NorvDevice& device) const
{
    std::any value;
    if (!device.dataStores().getCustomDataStore(this, value))
        return nullptr;
    const auto* store = std::any_cast<std::shared_ptr<MagCalDataStore>>(&value);
    return store ? *store : nullptr;
}

std::shared_ptr<MagCalDataStore> MagCalSection::attachStore(Device::NorvDevice& device) const
{
    if (!supportsMagnetometer(device))
        return nullptr;
    auto store = std::make_shared<MagCalDataStore>();
    Device::NorvDevice* d = &device;
    // The store is held by the callback and by the device; the page removes
    // both before it goes.
    const auto id = device.dataBuffer()->addDataCallback(
        MAG_DATA.descriptorSet, MAG_DATA.fieldDescriptor,
        [this, d, store](const std::any& value, double) { handleSample(*d, *store, value); });
    // detachStore needs this id to unregister the callback, which captures both this page and the
    // device as plain pointers.
    store->callbackIds.push_back(id);
    device.dataStores().addCustomDataStore(this, std::any(store));
    return store;
}

// Reads the callback ids from the store before deleting it from the device. Anyone still holding
// the shared pointer, such as a frame being drawn, keeps the store itself alive.
void MagCalSection::detachStore(Device::NorvDevice& device) const
{
    const auto store = findStore(device);
    if (!store)
        return;
    for (const auto& id : store->callbackIds)
        device.dataBuffer()->deleteDataCallback(id);
    device.dataStores().deleteCustomDataStore(this);
}

bool MagCalSection::fetchCalibration(Device::NorvDevice& device, MagCalDataStore& store)
{
    EntryCopy<SoftIron> soft;
    EntryCopy<HardIron> hard;
    // The two flags follow the cache on every call, even while an edit is pending; only the values
    // below are protected by the edit marks.
    store.haveSoftIron = soft.fetch(device.config(), 0);
    store.haveHardIron = hard.fetch(device.config(), 0);
    // A fit or an edit not stored yet (blocked) is kept over the cache's value.
    if (store.haveSoftIron && !store.softIronEdited)
        store.softIron = soft.record;
    if (store.haveHardIron && !store.hardIronEdited)
        store.hardIron = hard.record;
    return store.haveSoftIron && store.haveHardIron;
}

void MagCalSection::storeCalibration(Device::NorvDevice& device, MagCalDataStore& store)
{
    if (!store.softIronEdited && !store.hardIronEdited)
        return;
    // Returns with the edit marks still set, so fetchCalibration does not overwrite the waiting
    // values and a later call can store them.
    if (configEditsBlocked(device.config()))
        return;
    EntryCopy<SoftIron> soft;
    EntryCopy<HardIron> hard;
    soft.record = store.softIron;
    hard.record = store.hardIron;
    // Only an edited setting is marked present. After a manual change of the offset alone,
    // soft.present is false and hard.present is true.
    soft.present = store.haveSoftIron && store.softIronEdited;
    hard.present = store.haveHardIron && store.hardIronEdited;
    // These copies were never fetched, so their keys are filled in by hand, with the same index 0
    // that fetchCalibration reads.
    soft.key = norv::DescriptorId(SoftIron::DESCRIPTOR, 0);
    hard.key = norv::DescriptorId(HardIron::DESCRIPTOR, 0);
    soft.store(device.config(), true, true, store.fitValid);
    hard.store(device.config(), true, true, store.fitValid);
    // Clearing the marks lets fetchCalibration take the cache's values again, and resetting
    // fitValid keeps this fit's verdict from going along with a later edit.
    store.softIronEdited = store.hardIronEdited = false;
    store.fitValid.reset();
}

bool MagCalSection::copyCalibration(Device::Config& config, SoftIron& deviceSoft, HardIron& deviceHard,
                                    SoftIron* pendingSoft, HardIron* pendingHard)
{
    std::lock_guard<std::mutex> lock(config.mutex());
    const auto soft = config.entries().find(norv::DescriptorId(tnv::MagSoftIronMatrix::DESCRIPTOR, 0));
    const auto hard = config.entries().find(norv::DescriptorId(tnv::MagHardIronOffset::DESCRIPTOR, 0));
    if (soft == config.entries().end() || hard == config.entries().end())
        return false;
    const auto* ds = std::any_cast<SoftIron>(&soft->second.deviceValue);
    const auto* dh = std::any_cast<HardIron>(&hard->second.deviceValue);
    const auto* ps = std::any_cast<SoftIron>(&soft->second.value);
    const auto* ph = std::any_cast<HardIron>(&hard->second.value);
    // All checks come before the first assignment, so a failed call leaves the caller's records
    // untouched. Asking for either pending value requires both to be present.
    if (!ds || !dh || ((pendingSoft || pendingHard) && (!ps || !ph)))
        return false;
    deviceSoft = *ds;
    deviceHard = *dh;
    if (pendingSoft)
        *pendingSoft = *ps;
    if (pendingHard)
        *pendingHard = *ph;
    return true;
}

//============================================================================
// Samples
//============================================================================

void MagCalSection::handleSample(Device::NorvDevice& device, MagCalDataStore& store, const std::any& value) const
{
    const auto* mag = std::any_cast<ScaledMag>(&value);
    if (!mag)
        return;
    {
        // Most samples arrive while nobody collects: no cache look-up for them.
        std::lock_guard<std::mutex> lock(store.mutex);
        if (store.mode == MagCalDataStore::IDLE)
        {
            // The time is kept up to date even when idle, so that starting a collection on a
            // streaming device does not cause a needless poll.
            store.lastSampleTime = MagCalDataStore::Clock::now();
            return;
        }
    }
    SoftIron deviceSoft, pendingSoft;
    HardIron deviceHard, pendingHard;
    // Runs with the store unlocked, because it takes the cache's lock. The mode may change
    // meanwhile, which is why it is tested again below.
    if (!copyCalibration(device.config(), deviceSoft, deviceHard, &pendingSoft, &pendingHard))
        return;
    const Three::Vector3 reading(mag->scaled_mag[0], mag->scaled_mag[1], mag->scaled_mag[2]);
    // The device applied its own calibration to what it sent.
    const Three::Vector3 raw = MagCalDataStore::removeCalibrationFromPoint(reading, deviceSoft, deviceHard);

    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.mode == MagCalDataStore::COLLECTING)
    {
        if (MagCalDataStore::isUniquePoint(raw, store.points))
        {
            {
                std::lock_guard<std::mutex> scene(m_sceneLock);
                store.points.push_back(add3DPoint(raw, MAG_POINT));
            }
            store.calculateStatistics();
        }
    }
    else if (store.mode == MagCalDataStore::VERIFYING)
    {
        // Selectors 1 and 2 are the spherical and ellipsoidal fits, checked with the pending
        // values before the device has them. With selector 0 the device's own calibration is
        // removed and applied again, so the point ends up at the reading as sent, apart from
        // rounding.
        const bool           fitted = store.selector == 1 || store.selector == 2;
        const Three::Vector3 cal = MagCalDataStore::addCalibrationToPoint(raw, fitted ? pendingSoft : deviceSoft,
                                                                          fitted ? pendingHard : deviceHard);
        if (MagCalDataStore::isUniquePoint(cal, store.verifyPoints))
        {
            std::lock_guard<std::mutex> scene(m_sceneLock);
            store.verifyPoints.push_back(add3DPoint(cal, VERIFY_POINT));
        }
    }
    // Also reached for a duplicate point, so a sensor held still counts as delivering data and is
    // not polled on top.
    store.lastSampleTime = MagCalDataStore::Clock::now();
}

Utility::TaskBase::Id MagCalSection::pollTaskId()
{
    return Utility::TaskBase::Id(static_cast<const void*>(POLL_TASK_NAME), uint64_t(1));
}

void MagCalSection::pollSample(Device::NorvDevice& device, MagCalDataStore& store) const
{
    Device::TaskHandle<> handle(pollTaskId(), &device);
    // At most one poll exists per device. The call that finds a task only collects it if finished
    // and returns, so the next poll is queued by a later call at the earliest.
    if (handle.task())
    {
        handle.resolveIfComplete(); // the answer arrives as data; the result is not needed
        return;
    }
    bool due = false;
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        const double age = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      MagCalDataStore::Clock::now() - store.lastSampleTime)
                                      .count()) /
                           1e9;
        // While collecting, a last sample 0.25 s old makes a poll due and one 0.05 s old does not;
        // when idle, no age does.
        due = store.mode != MagCalDataStore::IDLE && age > POLL_AFTER_S;
    }
    if (due)
        handle.queue(&MagCalSection::pollMagnetometer);
}

norv::CompositeResult MagCalSection::pollMagnetometer(Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    norv::CmdResult code;
    // The result names the command that was sent, so this has to change along with the command in
    // the fallback branch. With neither command supported it stays PollData, with a default result
    // code.
    norv::CompositeDescriptor sent = tnv::PollData::DESCRIPTOR;
    if (features && features->isSupported(tnv::PollData::DESCRIPTOR))
    {
        const uint8_t field = MAG_DATA.fieldDescriptor;
        code = tnv::pollData(device, MAG_DATA.descriptorSet, false, 1, &field);
    }
    else if (features && features->isSupported(tnv::PollImuMessage::DESCRIPTOR))
    {
        const norv::DescriptorRate entry{MAG_DATA.fieldDescriptor, 0};
        code = tnv::pollImuMessage(device, false, 1, &entry);
        sent = tnv::PollImuMessage::DESCRIPTOR;
    }
    return norv::CompositeResult(code, norv::DescriptorId(sent, 0));
}

//============================================================================
// Calibration and scene
//============================================================================

void MagCalSection::updateCalibration(Device::NorvDevice& device, bool afterEdit) const
{
    const auto store = getStore(device);
    if (!store)
        return;
    SoftIron soft;
    HardIron hard;
    // With selector 0 the sphere and the error show what the device itself uses. This copy is made
    // before the store is locked, to keep the cache's lock out of the store's.
    if (store->selector == 0 && !copyCalibration(device.config(), soft, hard))
        return;
    {
        std::lock_guard<std::mutex> lock(store->mutex);
        if (store->selector == 1 || store->selector == 2)
        {
            // A new fit after a manual edit would overwrite the numbers just typed in; the error
            // and the sphere are still brought up to date with them.
            if (!afterEdit)
                store->selector == 1 ? store->calculateSphericalFit() : store->calculateEllipsoidalFit();
            // Without both settings there is nothing complete to evaluate: the sphere stays as it
            // was and nothing is stored.
            if (!store->haveSoftIron || !store->haveHardIron)
                return;
            soft = store->softIron;
            hard = store->hardIron;
        }
        store->calculateFitRMSE(soft, hard);
        std::lock_guard<std::mutex> scene(m_sceneLock);
        placeCalibrationSphere(*store, soft, hard);
    }
    // Outside the store's lock: the device thread takes the cache's lock
    // before the store's.
    storeCalibration(device, *store);
}

std::shared_ptr<Three::Object3D> MagCalSection::add3DPoint(const Three::Vector3& position,
                                                           const std::string& name) const
{
    std::shared_ptr<Three::MeshStandardMaterial> kind;
    if (name == MAG_POINT)
        kind = pointMaterial;
    else if (name == VERIFY_POINT)
        kind = verifyPointMaterial;
    else
        return nullptr;
    auto mesh      = std::make_shared<Three::Mesh>(pointGeometry, kind);
    mesh->position = position;
    mesh->name     = name;
    // The scene now shares ownership with the caller's list, so taking a point away means removing
    // it from both.
    scene3D.scene->add(mesh);
    return mesh;
}

void MagCalSection::removeAll3DPoints(std::string name) const
{
    // Matches are gathered first because remove() changes the child list that the loop above it
    // walks. Only the scene is emptied here; the store's own point lists are left alone.
    std::vector<std::shared_ptr<Three::Object3D>> matched;
    for (const auto& child : scene3D.scene->children())
        if (child->name == name)
            matched.push_back(child);
    // remove() keeps the others' order and clears each one's parent.
    for (const auto& child : matched)
        scene3D.scene->remove(child);
}

void MagCalSection::placeCalibrationSphere(const MagCalDataStore& store, const SoftIron& softIron,
                                           const HardIron& hardIron) const
{
    // The sphere of radius B mapped by M^-1 is U S (unit sphere) for
    // M^-1 B = U S W^T, W^T taking the unit sphere onto itself: a rotation
    // and three scales show it exactly, also where M^-1 shears (which a
    // position-rotation-scale split of M^-1 B itself would drop).
    const float          b       = float(store.fieldStrength());
    const Three::Matrix3 inverse = MagCalDataStore::matrixOf(softIron).inverted();
    Eigen::Matrix3d      t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t(r, c) = double(inverse.at(r, c)) * b;
    // Singular values come sorted from large to small, with the columns of U in the same order.
    // For M = diag(2, 1, 1) and B = 0.5, M^-1 B is diag(0.25, 0.5, 0.5), the scales are 0.5, 0.5,
    // 0.25, and the third column of U points along x, so the short axis still lies on x.
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(t, Eigen::ComputeFullU);
    Eigen::Matrix3d u = svd.matrixU();
    // Euler angles can only express a proper rotation, with determinant +1, and U may come out as
    // a reflection with -1. Negating one column turns the sign.
    if (u.determinant() < 0)
        u.col(2) = -u.col(2); // a mirrored sphere is the same sphere
    Three::Matrix3 rotation;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation.at(r, c) = float(u(r, c));
    const Eigen::Vector3d scale = svd.singularValues();
    // The object applies scale, then rotation, then position, which is the order S, U, offset
    // needed here. The mesh's own Euler order is passed on so that the angles are read back the
    // same way.
    calSphere->rotation = Three::Euler::fromRotationMatrix(rotation, calSphere->rotation.order);
    calSphere->scale    = Three::Vector3(float(scale[0]), float(scale[1]), float(scale[2]));
    calSphere->position = MagCalDataStore::offsetOf(hardIron);
    // Placing the sphere also shows it, unless the points are hidden, in which case it is still
    // moved but stays invisible.
    calSphere->visible  = !store.pointsHidden;
}

} // namespace Widget
