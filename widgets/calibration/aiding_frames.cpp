/*
 * Draws one editor per aiding frame, writing straight into the caller's frames and reporting
 * whether anything changed. A rotation lives in one buffer of four floats whose meaning depends on
 * the frame's format. Choosing another format converts that buffer before the inputs are drawn, so
 * labels, row count and values agree at once. The caller keeps the input states between calls.
 */
#include "widgets/calibration/aiding_frames.h"

#include "app/ui-style/font_manager.h"
#include "widgets/calibration/rotation_math.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <cstdio>
#include <string>

namespace Widget {

using Frame  = norv::commands_aiding::FrameConfig;
using Format = Frame::Format;

// The source format is implied to be the other one, so call this only on a real change: asking for
// Euler angles when the buffer already holds them would read angles as a quaternion.
void convertFrameRotation(Frame& frame, Format to)
{
    float* r = frame.rotation.quaternion.data();
    if (to == Format::EULER)
    {
        // The result goes to a local first because source and destination are the same buffer. The
        // fourth float keeps its old value and has no meaning for Euler angles.
        const Three::Euler e = quaternionToEuler(r);
        r[0] = e.x;
        r[1] = e.y;
        r[2] = e.z;
    }
    else if (to == Format::QUATERNION)
    {
        // The angles are copied out because eulerToQuaternion writes over the floats they came
        // from.
        const float rpy[3] = {r[0], r[1], r[2]};
        eulerToQuaternion(rpy, r);
    }
}

namespace {

// Rows of a table of float inputs, each stored back when committed.
bool floatRows(NumberInputState* inputs, float* values, int rows)
{
    return NumberInput(inputs, values, rows, 1);
}

} // namespace

bool AidingFrames(AidingFramesState& state, std::vector<Frame*> frames)
{
    SectionHeading("Aiding Frame Configuration", "user_manual_content/ekf/Filter Aiding Measurements ZR7-INS.htm");
    // The states are rebuilt only when the number of frames changes, which keeps them across calls
    // otherwise.
    if (state.translations.size() != frames.size())
    {
        state.translations.clear();
        state.rotations.clear();
        if (frames.empty())
            return false;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            std::array<NumberInputState, 3> t;
            t[0].label = "X##m";
            t[1].label = "Y##m";
            t[2].label = "Z##m";
            state.translations.push_back(t);
            std::array<NumberInputState, 4> r;
            r[0].label = "W";
            r[1].label = "X";
            r[2].label = "Y";
            r[3].label = "Z";
            state.rotations.push_back(r);
        }
    }

    // The index is the numeric value of Format, so the order must follow the enum; the null fills
    // index 0.
    static const char* const FORMAT_NAMES[3] = {nullptr, "Euler Angles", "Quaternion"};
    bool result = false;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        Frame& frame = *frames[i];
        const std::string heading = "Frame " + std::to_string(frame.frame_id);
        SubSectionHeading(heading.c_str());
        {
            auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
            ImGui::TextUnformatted("Translation");
        }
        // The call stands left of the || so that an earlier change cannot short-circuit it and
        // leave the inputs undrawn.
        result = floatRows(state.translations[i].data(), frame.translation.data(), 3) || result;
        {
            auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
            ImGui::TextUnformatted("Rotation");
        }

        auto& rotation = state.rotations[i];
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted("Format: ");
        ImGui::SameLine();
        char label[64];
        // The address of the frame's input states makes the hidden ID differ from one frame to the
        // next.
        std::snprintf(label, sizeof(label), "##FormatSelector_%p", static_cast<void*>(rotation.data()));
        unsigned format = unsigned(frame.format);
        if (EnumCombo(label, &format, FORMAT_NAMES, 3))
        {
            const Format before = frame.format;
            frame.format        = Format(format);
            if (frame.format != before)
            {
                convertFrameRotation(frame, frame.format);
                result = true;
            }
        }

        const bool euler = frame.format == Format::EULER;
        const char* labels[4] = {"W", "X", "Y", "Z"};
        const char* eulerLabels[3] = {"Roll##rad", "Pitch##rad", "Yaw##rad"};
        // Labels are set on each pass because the format may just have changed. With Euler angles
        // the fourth keeps "Z", but only three rows are drawn.
        for (int k = 0; k < 4; ++k)
            rotation[k].label = euler && k < 3 ? eulerLabels[k] : labels[k];
        result = floatRows(rotation.data(), frame.rotation.quaternion.data(), euler ? 3 : 4) || result;

        // The index after "##" keeps the IDs apart, as the visible text is the same for each
        // frame.
        const std::string track = "Track Aiding Frame Errors##" + std::to_string(i);
        result = checkbox(track.c_str(), &frame.tracking_enabled) || result;
    }
    return result;
}

} // namespace Widget
