// The magnetometer calibration page's menu panel: collection and
// verification, the calibration choice, the field strength (typed or from
// the web) and the editable matrix and offset.
#include "widgets/calibration/mag_cal_page.h"

#include "app/frame_pacing.h"
#include "app/notifications.h"
#include "app/preferences.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/calibration/field_strength_query.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/top_most.h"
#include "widgets/web/web_settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace Widget {

namespace {

const ImVec4 BLACK(0, 0, 0, 1);

const char MANUAL_PAGE[] = "user_manual_content/installation/Magnetometer%20Calibration.htm";
const char PAGE_TITLE[]  = "Magnetic Calibration";

const char* const CALIBRATION_ITEMS[] = {"Current Calibration", "Spherical Fit", "Ellipsoidal Fit"};

// A button that tests can find by its label.
bool button(const char* label)
{
    const bool clicked = ImGui::Button(label);
    noteEditorItem(PAGE_TITLE, label);
    return clicked;
}

void pushButtonStyle() { theme()[Application::Theme::BUTTON].push(); }
void popButtonStyle() { theme()[Application::Theme::BUTTON].pop(); }

// Scene visibility of every top-level object of that name, and of one sphere.
void setVisible(const Three::Scene& scene, const std::string& name, Three::Object3D& sphere, bool visible)
{
    // Matches by name because the points are separate scene children sharing one name. Callers
    // hold m_sceneLock.
    for (const auto& child : scene.children())
        if (child->name == name)
            child->visible = visible;
    sphere.visible = visible;
}

} // namespace

ImVec4 MagCalSection::coverageColor(double coverage)
{
    // The limits belong to the better band: 32.9 is an error, 33 a warning and 66 good.
    return coverage < 33 ? COLOR_ERROR : coverage < 66 ? COLOR_WARNING_TEXT : COLOR_GOOD_TEXT;
}

// Null means there is no store or no calibration could be fetched for the device, and the panel
// then draws nothing this frame. A sample is polled only once both are there.
std::shared_ptr<MagCalDataStore> MagCalSection::beginMenuFrame(Device::NorvDevice& device) const
{
    const auto store = getStore(device);
    if (!store || !fetchCalibration(device, *store))
        return nullptr;
    pollSample(device, *store);
    return store;
}

bool MagCalSection::drawMenuPanel(Device::NorvDevice& device)
{
    const auto store = beginMenuFrame(device);
    if (!store)
        return false;
    // Runs before the controls are drawn, so a field strength that has just arrived already shows
    // in this frame.
    collectWebQuery();
    {
        // Points arrive with the device's data while collecting or verifying.
        std::lock_guard<std::mutex> lock(store->mutex);
        if (store->mode != MagCalDataStore::IDLE)
            Application::showsLiveData();
    }

    theme()[Application::Theme::HEADING].push();
    SectionHeading("Data Controls", MANUAL_PAGE);
    theme()[Application::Theme::HEADING].pop();
    drawDataControls(*store);

    theme()[Application::Theme::HEADING].push();
    SectionHeading("Device Calibration", MANUAL_PAGE);
    theme()[Application::Theme::HEADING].pop();
    // These controls write the cache: not while a task replaces it.
    ImGui::BeginDisabled(configEditsBlocked(device.config()));
    const bool edited = drawCalibrationControls(device, store);
    ImGui::EndDisabled();
    // Runs on every frame that gets this far, not just after an edit, and outside the disabled
    // block.
    storeCalibration(device, *store);
    return edited;
}

void MagCalSection::drawDataControls(MagCalDataStore& store)
{
    size_t count = 0, verifyCount = 0;
    double radius = 0, coverage = 0;
    uint8_t mode = 0;
    bool    selected = false;
    {
        // Takes one consistent snapshot, so the widgets below draw without holding the mutex.
        // Handlers that change the store lock it again and work on its current values, as these
        // copies may be out of date by then.
        std::lock_guard<std::mutex> lock(store.mutex);
        count       = store.points.size();
        verifyCount = store.verifyPoints.size();
        radius      = store.meanRadius;
        coverage    = store.coverage;
        mode        = store.mode;
        selected    = store.selectedPoint != nullptr;
    }
    CountOutput("Num Points:", count);
    NumberOutput("Measured Field Strength:", radius);
    ImGui::SameLine();
    ImGui::TextUnformatted(" gauss");
    ImGui::PushStyleColor(ImGuiCol_Text, coverageColor(coverage));
    NumberOutput("Spatial Coverage:##%", coverage);
    ImGui::PopStyleColor();

    ImGui::TextUnformatted("Collect Data:");
    pushButtonStyle();
    // ImGui builds the ID from the part after ###, so the button stays the same item while its
    // label switches between Start and Stop.
    if (button(mode == MagCalDataStore::COLLECTING ? "Stop###collect_stop_start" : "Start###collect_stop_start"))
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        // The mode is a single field, so starting a collection also ends a running verification.
        store.mode = store.mode == MagCalDataStore::COLLECTING ? MagCalDataStore::IDLE : MagCalDataStore::COLLECTING;
    }
    ModalPopupState& clearPoints = clearPointsPopup;
    // Rebuilt on every frame, so the callback refers to the store passed to the current call.
    clearPoints                  = ModalPopupState();
    clearPoints.title.text   = "Clear Collected Data##MagCalPanel";
    clearPoints.content.text = "Are you sure you want to clear the collected data?";
    clearPoints.button1.onClick = [this, &store] {
        std::lock_guard<std::mutex> lock(store.mutex);
        store.points.clear();
        {
            // Lock order is store.mutex first, then m_sceneLock, wherever this panel takes both.
            // Taking them the other way round in one place could deadlock with these handlers.
            std::lock_guard<std::mutex> scene(m_sceneLock);
            removeAll3DPoints(MAG_POINT);
            calSphere->visible = false;
        }
        // selectedPoint is a raw pointer and may refer to a point just removed. It is reset before
        // store.mutex is released, so code that reads it under that lock finds no dangling
        // pointer.
        store.selectedPoint = nullptr;
        store.calculateStatistics();
    };
    {
        ConditionalDisable disable(mode == MagCalDataStore::COLLECTING || count == 0);
        ImGui::SameLine();
        if (button(store.pointsHidden ? "Show###collect_show_hide" : "Hide###collect_show_hide"))
        {
            std::lock_guard<std::mutex> lock(store.mutex);
            std::lock_guard<std::mutex> scene(m_sceneLock);
            store.pointsHidden = !store.pointsHidden;
            // The flag has already been flipped here, so the points and the sphere follow its new
            // value.
            setVisible(*scene3D.scene, MAG_POINT, *calSphere, !store.pointsHidden);
        }
        ImGui::SameLine();
        if (button("Clear##DataControls"))
            OpenModalPopup(clearPoints);
    }
    {
        ConditionalDisable disable(!selected);
        ImGui::SameLine();
        if (button("Delete Point"))
        {
            std::lock_guard<std::mutex> lock(store.mutex);
            // Read again under the lock, because the selection may have changed since the snapshot
            // that enabled the button.
            if (Three::Object3D* picked = store.selectedPoint)
            {
                // The selection is matched by address. If it is not among the collected points,
                // nothing is removed, but the selection is still dropped and the statistics are
                // recalculated.
                const auto it = std::find_if(store.points.begin(), store.points.end(),
                                             [picked](const auto& p) { return p.get() == picked; });
                if (it != store.points.end())
                {
                    {
                        std::lock_guard<std::mutex> scene(m_sceneLock);
                        // Must come before the erase, which invalidates the iterator that supplies
                        // the object to remove.
                        scene3D.scene->remove(*it);
                    }
                    store.points.erase(it);
                }
                store.selectedPoint = nullptr;
                store.calculateStatistics();
            }
        }
    }
    popButtonStyle();
    // Drawn with no lock held: the button's callback takes store.mutex and m_sceneLock itself, and
    // a std::mutex must not be locked twice by one thread.
    ModalPopup(clearPoints, nullptr, true);

    ImGui::TextUnformatted("Verify Data: ");
    pushButtonStyle();
    if (button(mode == MagCalDataStore::VERIFYING ? "Stop###verify_stop_start" : "Start###verify_stop_start"))
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        // Stopping changes just the mode. The verification points and the sphere stay on view
        // until they are hidden or cleared.
        if (store.mode == MagCalDataStore::VERIFYING)
            store.mode = MagCalDataStore::IDLE;
        else
        {
            store.mode = MagCalDataStore::VERIFYING;
            std::lock_guard<std::mutex> scene(m_sceneLock);
            verifySphere->visible = true;
            const float b         = float(store.fieldStrength());
            // The scale equals the expected field strength, so 0.5 gauss scales the sphere by 0.5
            // on each axis. Without a positive value it keeps its previous scale.
            if (b > 0)
                verifySphere->scale = Three::Vector3(b, b, b);
        }
    }
    ModalPopupState& clearVerify = clearVerifyPopup;
    clearVerify                  = ModalPopupState();
    clearVerify.title.text   = "Clear Verify Data##MagCalPanel";
    clearVerify.content.text = "Are you sure you want to clear the verify data?";
    clearVerify.button1.onClick = [this, &store] {
        std::lock_guard<std::mutex> lock(store.mutex);
        store.verifyPoints.clear();
        std::lock_guard<std::mutex> scene(m_sceneLock);
        removeAll3DPoints(VERIFY_POINT);
        // A running verification still needs its sphere as the reference for new points, so only
        // the points go in that case.
        if (store.mode != MagCalDataStore::VERIFYING)
            verifySphere->visible = false;
    };
    {
        ConditionalDisable disable(mode == MagCalDataStore::VERIFYING || verifyCount == 0);
        ImGui::SameLine();
        if (button(store.verifyPointsHidden ? "Show###verify_show_hide" : "Hide###verify_show_hide"))
        {
            std::lock_guard<std::mutex> lock(store.mutex);
            std::lock_guard<std::mutex> scene(m_sceneLock);
            store.verifyPointsHidden = !store.verifyPointsHidden;
            setVisible(*scene3D.scene, VERIFY_POINT, *verifySphere, !store.verifyPointsHidden);
        }
        ImGui::SameLine();
        if (button("Clear##VerifyControls"))
            OpenModalPopup(clearVerify);
    }
    popButtonStyle();
    ModalPopup(clearVerify, nullptr, true);
}

bool MagCalSection::drawCalibrationControls(Device::NorvDevice& device,
                                            const std::shared_ptr<MagCalDataStore>& shared)
{
    MagCalDataStore& store = *shared;
    int selector = 0;
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        // Selector 0 is the device's current calibration, which is shown read-only; 1 and 2 are
        // the fits, whose values can be edited.
        selector = store.selector;
    }
    unsigned choice = unsigned(selector);
    if (EnumCombo("##CalibrationSelector", &choice, CALIBRATION_ITEMS, 3))
    {
        {
            std::lock_guard<std::mutex> lock(store.mutex);
            store.selector = int32_t(choice);
        }
        selector = int32_t(choice);
        // Called after the lock's block has ended, as are the other updateCalibration calls in
        // this function. The flag is false for a new choice or a reload and true once the matrix
        // or offset was changed by hand or reset.
        updateCalibration(device, false);
    }
    noteEditorItem(PAGE_TITLE, "##CalibrationSelector");
    ImGui::SameLine();
    bool reload = false;
    {
        pushButtonStyle();
        Icon icon(20);
        reload = ImGui::Button(icon_reload);
        noteEditorItem(PAGE_TITLE, "reload");
        popButtonStyle();
    }
    if (isItemHoveredFor(HOVER_DELAY_NORMAL))
        SetTopMostTooltip("Click to recalculate fit");
    if (reload)
        updateCalibration(device, false);

    checkbox("Specify Field Strength", &store.useReferenceField);
    noteEditorItem(PAGE_TITLE, "Specify Field Strength");
    if (store.useReferenceField)
    {
        ImGui::Separator();
        // Only a negative field strength turns red; zero keeps the normal colour.
        ImGui::PushStyleColor(ImGuiCol_Text, store.referenceField < 0 ? COLOR_ERROR : BLACK);
        NumberInput(store.fieldStrengthInput, store.referenceField);
        ImGui::PopStyleColor();
        noteEditorItem(PAGE_TITLE, "Field Strength");
        drawWebQuery(shared);
        ImGui::Separator();
    }

    // The calibration shown: the pending values for a fit, else a copy of the device's.
    SoftIron  deviceSoft;
    HardIron  deviceHard;
    // These point straight at the pending values, so the inputs below edit the store in place.
    // Either is null while the store has no such part.
    SoftIron* shownSoft = store.haveSoftIron ? &store.softIron : nullptr;
    HardIron* shownHard = store.haveHardIron ? &store.hardIron : nullptr;
    const char* status  = "N/A";
    ImVec4      colour  = BLACK;
    if (selector == 0)
    {
        // Zeros where the device's copy is missing.
        deviceSoft = SoftIron{};
        deviceHard = HardIron{};
        // Works on locals that live until the function returns, so the pointers set next stay
        // valid for the inputs and nothing typed could reach the pending fit.
        copyCalibration(device.config(), deviceSoft, deviceHard);
        shownSoft = &deviceSoft;
        shownHard = &deviceHard;
    }
    else if (store.fitStatus == MagCalDataStore::FIT_VALID)
        status = "Valid", colour = COLOR_GOOD_TEXT;
    else if (store.fitStatus == MagCalDataStore::FIT_INVALID)
        status = "Invalid", colour = COLOR_ERROR;
    else
        status = "None";
    ImGui::TextUnformatted("Status: ");
    ImGui::SameLine();
    ImGui::TextColored(colour, "%s", status);
    NumberOutput("RMSE:", store.fitRmse);
    ImGui::SameLine();
    ImGui::TextUnformatted(" gauss\xC2\xB2"); // the error of |M (p - b)|^2

    bool edited = false;
    // Has no block of its own, so it stays in force to the end of the function and covers Reset as
    // well as the inputs.
    ConditionalDisable disable(selector == 0);
    // A fit that lacks either part shows its status and error but no matrix, offset or Reset
    // button.
    if (!shownSoft || !shownHard)
        return false;
    const float width = ImGui::GetContentRegionAvail().x;
    bool        softChanged = false, hardChanged = false;
    {
        ImGui::BeginGroup();
        ImGui::TextUnformatted("Matrix");
        store.matrixInputs[0].outerSize = ImVec2(width * 2 / 3, 0);
        softChanged = NumberInput(store.matrixInputs, shownSoft->offset.data(), 3, 3, {}, false);
        noteEditorItem(PAGE_TITLE, "Matrix");
        ImGui::EndGroup();
        ImGui::SameLine(0, 2 * ImGui::GetStyle().ItemSpacing.x);
        ImGui::BeginGroup();
        ImGui::TextUnformatted("Offset");
        store.offsetInputs[0].outerSize = ImVec2(width / 3, 0);
        hardChanged = NumberInput(store.offsetInputs, shownHard->offset.data(), 3, 1, {}, true);
        ImGui::EndGroup();
        if (selector != 0)
        {
            // The flags accumulate: once a part was edited, later frames without a change must not
            // clear its mark.
            store.softIronEdited |= softChanged;
            store.hardIronEdited |= hardChanged;
        }
    }
    edited = selector != 0 && (softChanged || hardChanged);
    if (edited)
        updateCalibration(device, true);

    pushButtonStyle();
    const bool reset = button("Reset");
    popButtonStyle();
    if (reset && selector != 0)
    {
        // The identity matrix and a zero offset leave a measurement as it is: M (p - b) becomes p.
        // Both parts are marked edited, even if just one differed before.
        shownSoft->offset = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
        shownHard->offset = {{0, 0, 0}};
        store.softIronEdited = store.hardIronEdited = true;
        updateCalibration(device, true);
    }
    return edited;
}

//============================================================================
// Field strength from the web
//============================================================================

void MagCalSection::drawWebQuery(const std::shared_ptr<MagCalDataStore>& shared)
{
    MagCalDataStore& store = *shared;
    ImGui::TextUnformatted("Get from Web");
    Application::FontManager::underline();
    if (ImGui::BeginTable("WebQueryFieldStrength", 2,
                          ImGuiTableFlags_NoBordersInBody | ImGuiTableFlags_SizingStretchProp |
                              ImGuiTableFlags_NoHostExtendX))
    {
        ImGui::TableNextRow();
        NumberInput(store.latitudeInput, store.latitude, {}, true);
        ImGui::TableNextRow();
        NumberInput(store.longitudeInput, store.longitude, {}, true);
        ImGui::EndTable();
    }
    pushButtonStyle();
    // The future stays valid from launch until collectWebQuery takes the result, which makes it
    // the busy flag for the spinner.
    const bool clicked = SpinnerButton("Get From Web", m_webQuery.valid());
    noteEditorItem(PAGE_TITLE, "Get From Web");
    popButtonStyle();
    // A second launch must not happen while one is pending: both tasks would use the same curl
    // handle at once, which libcurl forbids, and replacing the future would block the frame until
    // the first task ended.
    if (!clicked || m_webQuery.valid())
        return;

    // Endpoint, key and coordinates are copied on the frame thread, so the task does not read
    // settings or input fields that may change while it runs.
    const std::string endpoint = webSettings().geomagneticCalculatorAddress;
    const std::string key      = g_application_state ? g_application_state->preferences().key(
                                                      Application::Preferences::GEOMAGNETIC_CALCULATOR_KEY)
                                                    : std::string();
    const double latitude = store.latitude, longitude = store.longitude;
    // Checked before launch, so a request that cannot work is reported at once and starts no
    // thread.
    if (const std::string problem = FieldStrength::requestProblem(endpoint, key, latitude, longitude);
        !problem.empty())
    {
        Application::addNotification(Message::error(FieldStrength::NOTIFICATION_TITLE, problem));
        return;
    }
    // The transfer runs off the frame thread; the frame applies its outcome.
    m_webQueryStore = shared;
    // The task captures this shared pointer, which keeps the handle alive until the transfer ends
    // even if the section lets go of its own.
    std::shared_ptr<CURL> handle = webQueryHandle;
    // The explicit async policy matters: a deferred task would never report ready to the zero-time
    // poll in collectWebQuery, and its result would never be collected.
    m_webQuery = std::async(std::launch::async, [handle, endpoint, key, latitude, longitude] {
        return FieldStrength::query(handle.get(), endpoint, key, latitude, longitude, FieldStrength::Limits{});
    });
}

void MagCalSection::collectWebQuery()
{
    // Polls without waiting, so the frame goes on while the transfer runs. Validity is tested
    // first because wait_for on an empty future is undefined.
    if (!m_webQuery.valid() || m_webQuery.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // Taking the result also empties the future, which enables the button again and lets the next
    // query start.
    const FieldStrength::Outcome outcome = m_webQuery.get();
    if (outcome.gauss)
    {
        // The store is held weakly and may be gone by now. The value is then dropped, though the
        // notification still reports it.
        if (const auto store = m_webQueryStore.lock())
            store->referenceField = *outcome.gauss;
        Application::addNotification(Message::success(FieldStrength::NOTIFICATION_TITLE, outcome.text));
    }
    else
        Application::addNotification(Message::error(FieldStrength::NOTIFICATION_TITLE, outcome.text));
    m_webQueryStore.reset();
}

bool MagCalSection::webQueryRunning() const
{
    // Stays true after the transfer has finished until a frame collects its outcome.
    return m_webQuery.valid();
}

} // namespace Widget
