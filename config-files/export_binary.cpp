// The export body: the JSON file from the device's settings cache, or the
// device's own configuration image read over the link.
#include "config-files/export_config.h"

#include "config-files/import_export_tables.h"
#include "config-files/import_selection.h"
#include "device/norv_device.h"
#include "protocol/norv_binary.h"
#include "protocol/norv_field.h"
#include "protocol/norv_packet.h"

#include <algorithm>
#include <exception>

namespace Widget {

bool binaryImportExportCallback(BinaryCallbackData* data, const uint8_t* packet, uint8_t length, bool valid,
                                norv::CmdResult code)
{
    if (!data)
        return false;
    data->totalBytes += length;
    if (!valid || !packet)
        return false;
    data->acceptedBytes += length;

    norv_packet_view view;
    norv_packet_from_buffer(&view, const_cast<uint8_t*>(packet), length); // only read
    const norv_field_view           field = norv_field_first_from_packet(&view);
    const norv::CompositeDescriptor descriptor(norv_field_descriptor_set(&field), norv_field_field_descriptor(&field));

    uint16_t index = 0;
    if (data->current == descriptor)
        index = data->nextIndex;
    else
        data->current = descriptor;
    data->nextIndex = uint16_t(index + 1);
    data->results.push_back({code, norv::DescriptorId(descriptor, index)});
    return true;
}

bool config_packet_callback(void* user, norv::C::norv_interface* link, const uint8_t* packet, uint8_t length,
                            bool valid)
{
    // The image read hands its stored packets over without a link; a walk
    // that sends packets to a device is not an export.
    if (!user || link)
        return false;
    return binaryImportExportCallback(static_cast<BinaryCallbackData*>(user), packet, length, valid,
                                      ImportExportResult::STATUS_USER_WRITE_SUCCESS);
}

norv::CompositeResult ExportConfig::beginExport(Device::NorvDevice& target)
{
    return runExport(*m_work, target);
}

norv::CompositeResult ExportConfig::runExport(Work& work, Device::NorvDevice& target)
{
    const norv::CompositeResult failed(norv::CmdResult::STATUS_ERROR, norv::DescriptorId());
    ImportExportState&          state   = work.state;
    FileDetails&                details = state.fileDetails;
    work.allWritten                     = false;
    if (details.fileName.empty())
    {
        notifyExportError("Please choose an export destination and filename.");
        return failed;
    }
    state.clearWarnings();

    work.leftOut.clear();
    work.notHeld.clear();
    if (work.binaryFormat)
        return exportBinary(work, target);

    norv::CompositeResult results;
    try
    {
        details.fileContent = Document::object();
        writeDetailsToFile(target, details.fileContent);
    }
    catch (const std::exception& e)
    {
        state.clearErrors();
        notifyExportError(std::string("Failed to serialize settings for export:\n") + e.what());
        return failed;
    }
    if (!writeJsonFile(details, &target.config(), Application::getNorvDefinitions(), results))
        return failed;
    work.leftOut = leftOutOfJson(target.config(), Application::getNorvDefinitions());
    work.notHeld = notHeldByJson(target.config(), Application::getNorvDefinitions());
    parseExportResults(work, results);
    return norv::CompositeResult(norv::CmdResult::ACK_OK, norv::DescriptorId());
}

norv::CompositeResult ExportConfig::exportBinary(Work& work, Device::NorvDevice& target)
{
    FileDetails&          details = work.state.fileDetails;
    BinaryCallbackData    data;
    norv::CompositeResult results;

    // A size the device reports is checked before anything is allocated.
    uint32_t size = 0;
    if (norv::NorvBinary::configReadBufferSize(target, size) && size > 0 &&
        size <= Device::NorvDevice::MAX_CONFIG_IMAGE_BYTES)
    {
        std::string image(size, '\0');
        uint32_t    total = 0, good = 0;
        const bool  read  = norv::NorvBinary::configReadFromDeviceToBuffer(
            target, reinterpret_cast<uint8_t*>(&image[0]), image.size(), total, good, &config_packet_callback, &data);
        // Only a complete image whose every byte the walk accepted is
        // written; anything else leaves an earlier file as it was.
        if (read && total == size && good == data.acceptedBytes)
        {
            if (!writeExportFile(details.filePath, image))
                return norv::CompositeResult(norv::CmdResult::STATUS_ERROR, norv::DescriptorId());
            for (const norv::CompositeResult::Entry& e : data.results)
                results.append(e);
            details.binaryConfigSize = total;
            work.leftOut = leftOutOfDump(target.config(), reinterpret_cast<const uint8_t*>(image.data()), total,
                                      Application::getNorvDefinitions());
        }
    }
    parseExportResults(work, results);
    return norv::CompositeResult(norv::CmdResult::ACK_OK, norv::DescriptorId());
}

std::string ExportConfig::leftOutOfDump(Device::Config& cache, const uint8_t* image, size_t size,
                                        const Definitions& definitions)
{
    // The image holds what the device answers by its own rules (the newer
    // of two forms, the ports and data sets it reads): the cache's other
    // entries are named, so that an import of the dump need not call them
    // missing.
    const DumpedEntries             dumped = ImportSelection::dumpedEntries(image, size);
    std::vector<norv::DescriptorId> keys;
    {
        std::lock_guard<std::mutex> lock(cache.mutex());
        for (const auto& entry : cache.entries())
            keys.push_back(entry.first);
    }
    // A form whose alternative the image holds loses nothing.
    const auto heldInAnotherForm = [&](norv::CompositeDescriptor descriptor) {
        for (const auto& group : ImportSelection::alternativeGroups())
            if (std::find(group.begin(), group.end(), descriptor) != group.end())
                for (norv::CompositeDescriptor form : group)
                {
                    const auto at = dumped.lower_bound(norv::DescriptorId(form, 0));
                    if (at != dumped.end() && at->descriptor() == form)
                        return true;
                }
        return false;
    };
    std::string text;
    for (const ConfigFileCommand& c : CONFIG_FILE_COMMANDS)
        for (const norv::DescriptorId& id : keys)
            if (id.descriptor() == c.descriptor && !dumped.count(id) && !heldInAnotherForm(c.descriptor))
                text += (text.empty() ? "" : ", ") +
                        entryWarningText(issueCommandName(id, definitions), getSelectorLabel(id, definitions));
    return text.empty() ? text : text + " (not in the device's configuration image)";
}

} // namespace Widget
