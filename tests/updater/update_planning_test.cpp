// Update planning: the processors of a model, the lookup tables, which
// package image goes to which processor, the version status, the update
// decision and the update order.
#include "fake_bootloader.h"
#include "updater/firmware_package.h"
#include "updater/processor.h"

#include <gtest/gtest.h>

namespace {

using Updater::Processor;
using Updater::ProcessorType;
using Status = Processor::VersionStatus;

// A package that hands out the images it was given.
class ListPackage : public Updater::FirmwarePackage
{
public:
    explicit ListPackage(std::vector<ImageData> images) : m_images(std::move(images)) {}
    std::vector<ImageData> readImagesForModel(norv_model_number) const override { return m_images; }

private:
    std::vector<ImageData> m_images;
};

Updater::FirmwarePackage::ImageData image(uint32_t id, uint16_t version)
{
    return {id, norv::FirmwareVersion(version),
            std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{uint8_t(id), uint8_t(version)})};
}

struct Row
{
    int           mode;
    ProcessorType type;
    uint32_t      expected;
};

TEST(UpdatePlanning, ProcessorsPerModel)
{
    constexpr auto S = ProcessorType::Standard, G = ProcessorType::GnssReceiver, E = ProcessorType::External;
    const std::vector<Row> zk7   = {{1, S, 0}, {2, S, 0}, {3, S, 0}, {4, S, 0}, {5, G, 0x02200000}, {6, G, 0x02400000},
                                    {7, E, 0}};
    const std::vector<Row> gnss  = {{1, S, 0}, {2, S, 0}, {3, G, 0x01800000}};
    const std::vector<Row> two   = {{1, S, 0}, {2, S, 0}};
    const std::vector<Row> one   = {{1, S, 0}};
    const std::vector<Row> nomode = {{-2, S, 0}};
    const std::vector<std::pair<std::vector<norv_model_number>, std::vector<Row>>> table = {
        {{6284}, zk7},
        {{6286, 6287, 6288, 6289, 6290, 6291, 6292}, nomode},
        {{6251, 6271}, gnss},
        {{6252, 6253, 6254, 6257, 6258, 6272, 6273, 6274}, two},
        {{6255, 6259, 6275, 6279}, one},
        {{6300, 6200, 6283}, {}},
    };
    for(const auto& [models, rows] : table)
        for(norv_model_number model : models)
        {
            const auto processors = Updater::populateProcessorsFromModel(model);
            ASSERT_EQ(processors.size(), rows.size()) << model;
            for(size_t i = 0; i < rows.size(); ++i)
            {
                EXPECT_EQ(processors[i].commMode, rows[i].mode) << model << " #" << i;
                EXPECT_EQ(processors[i].type, rows[i].type) << model << " #" << i;
                EXPECT_EQ(processors[i].expectedHardwareId, rows[i].expected) << model << " #" << i;
            }
        }
}

TEST(UpdatePlanning, LookupTables)
{
    const std::pair<norv_model_number, uint8_t> generations[] = {
        {6250, 0}, {6251, 1}, {6255, 1}, {6256, 0}, {6257, 1}, {6259, 1}, {6271, 1}, {6275, 1}, {6276, 0},
        {6280, 1}, {6281, 1}, {6283, 0}, {6284, 2}, {6285, 2}, {6286, 3}, {6291, 3}, {6292, 0}};
    for(auto [model, generation] : generations)
        EXPECT_EQ(Updater::lookupGenerationForModel(model), generation) << model;
    for(norv_model_number model : {6255, 6259, 6275})
        EXPECT_TRUE(Updater::isVeskar10Model(model));
    EXPECT_FALSE(Updater::isVeskar10Model(6252));

    const struct
    {
        uint32_t id;
        norv_model_number model;
        int      mode;
    } byHwid[] = {
        {0x02000006, 6284, 2}, {0x01000100, 6255, 0}, {0x01000100, 6252, 1}, {0x01000001, 6255, 1},
        {0x01000001, 6252, 2}, {0x01010000, 6252, -1}, {0x02000008, 6284, 4}, {0x02200000, 6284, 5},
        {0x02600000, 6284, 5}, {0x02400000, 6284, 6}, {0x02800000, 6284, 7}, {0x02000020, 6284, -1},
        {0x03000001, 6284, -1}, {0x03000001, 6286, -2}, {0x02000001, 6292, -2}, {0x02000001, 6285, -2}};
    for(const auto& c : byHwid)
        EXPECT_EQ(Updater::lookupCommModeByHwidModel(c.id, c.model), c.mode) << std::hex << c.id << std::dec << " " << c.model;

    using Core = ::Bootloader::CoreType;
    const struct
    {
        Core              core;
        norv_model_number model;
        int               mode;
    } byBoot[] = {
        {Core::Imu, 6284, 4}, {Core::Imu, 6255, 0}, {Core::Imu, 6252, 1}, {Core::Nav, 6255, 1}, {Core::Nav, 6252, 2},
        {Core::Comms, 6284, 1}, {Core::Gnss, 6284, 3}, {Core::Rtk, 6284, 1}, {Core::Unknown, 6284, -1},
        {Core::Receiver, 6284, -1}, {Core::Unknown, 6285, 1}, {Core::Imu, 6291, 1}, {Core::Unknown, 6292, -1}};
    for(const auto& c : byBoot)
    {
        ::Bootloader::BootloaderInfo info;
        info.coreType = c.core;
        EXPECT_EQ(Updater::lookupCommModeFromBootInfo(info, c.model), c.mode) << int(c.core) << " " << c.model;
    }

    // The default id is written only where the destination is not valid.
    uint32_t id = 0x02000000;
    EXPECT_EQ(Updater::lookupProcessorType(6284, 6, &id), ProcessorType::GnssReceiver);
    EXPECT_EQ(id, 0x02400000u);
    id = 0x02000004;
    EXPECT_EQ(Updater::lookupProcessorType(6284, 6, &id), ProcessorType::GnssReceiver);
    EXPECT_EQ(id, 0x02000004u);
    const std::pair<int, ProcessorType> above6283[] = {
        {-2, ProcessorType::Unknown}, {-1, ProcessorType::Unknown}, {0, ProcessorType::Unknown},
        {4, ProcessorType::Standard}, {7, ProcessorType::External}, {8, ProcessorType::Unknown},
        {16, ProcessorType::Unknown}, {17, ProcessorType::External}};
    for(auto [mode, type] : above6283)
        EXPECT_EQ(Updater::lookupProcessorType(6300, norv::DeviceCommMode(mode)), type) << mode;
    EXPECT_EQ(Updater::lookupProcessorType(6252, -1), ProcessorType::Standard);
    EXPECT_EQ(Updater::lookupProcessorType(6252, 3), ProcessorType::GnssReceiver);
}

TEST(UpdatePlanning, ImagesGoToTheirProcessors)
{
    auto processors = Updater::populateProcessorsFromModel(6284);
    ListPackage package({image(0x02000001, 1300), image(0x02000008, 1301), image(0x02200000, 105),
                         image(0x02000020, 1302), image(0x00000001, 1303), image(0x02000003, 1304)});
    ASSERT_TRUE(Updater::updateProcessorListFromPackage(processors, package, 6284));
    ASSERT_EQ(processors.size(), 8u); // 0x02000020 found no processor with bit 5
    EXPECT_EQ(processors[0].expectedHardwareId, 0x02000003u); // 0x02000003 joined by hardware
    EXPECT_EQ(processors[0].availableVersion.asU16(), 1304);   // and replaced the earlier image
    EXPECT_EQ(processors[0].imageHardwareId, 0x02000003u);
    ASSERT_TRUE(processors[0].image);
    EXPECT_EQ(*processors[0].image, (std::vector<uint8_t>{0x03, uint8_t(1304)}));
    EXPECT_EQ(processors[3].expectedHardwareId, 0x02000008u);
    EXPECT_EQ(processors[3].availableVersion.asU16(), 1301);
    EXPECT_EQ(processors[4].expectedHardwareId, 0x02200000u);
    EXPECT_EQ(processors[4].availableVersion.asU16(), 105);
    EXPECT_EQ(processors[7].commMode, -1);
    EXPECT_EQ(processors[7].type, ProcessorType::Unknown);
    EXPECT_EQ(processors[7].expectedHardwareId, 0x02000020u);
    EXPECT_EQ(processors[1].availableVersion.asU16(), 0); // nothing for the IMU

    // Without tables the images create the processors; a later one joins a match.
    std::vector<Processor> none;
    ListPackage            two({image(0x02000001, 1300), image(0x02000003, 1301), image(0x03000001, 1)});
    ASSERT_TRUE(Updater::updateProcessorListFromPackage(none, two, 6300));
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].commMode, 1);
    EXPECT_EQ(none[0].type, ProcessorType::Standard);
    EXPECT_EQ(none[0].expectedHardwareId, 0x02000003u);
    EXPECT_EQ(none[1].commMode, -1);

    // A generation change empties the expected id; the single processor of a model without comm modes.
    auto single = Updater::populateProcessorsFromModel(6286);
    single[0].reportedHardwareId = 0x02000001;
    ASSERT_TRUE(Updater::updateProcessorListFromPackage(single, ListPackage({image(0x03000004, 3000)}), 6286));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].expectedHardwareId, 0x03000004u);
    single[0].expectedHardwareId = 0x02000001;
    ASSERT_TRUE(Updater::updateProcessorListFromPackage(single, ListPackage({image(0x03000004, 3000)}), 6286));
    EXPECT_EQ(single[0].expectedHardwareId, 0u);
    EXPECT_FALSE(Updater::updateProcessorListFromPackage(single, ListPackage({image(0x03000000, 3000)}), 6286));
}

TEST(UpdatePlanning, VersionStatus)
{
    const struct
    {
        uint16_t current, available;
        Status   status;
    } cases[] = {
        {1205, 1300, Status::Upgrade}, {1205, 2000, Status::SpecialMismatch}, {1205, 999, Status::Development},
        {999, 1205, Status::Development}, {0, 1300, Status::Unknown}, {10000, 1300, Status::Unknown},
        {1205, 0, Status::NoFirmware}, {1205, 1205, Status::Same}, {1300, 1205, Status::Downgrade},
    };
    for(const auto& c : cases)
    {
        Processor p;
        p.currentVersion   = norv::FirmwareVersion(c.current);
        p.availableVersion = norv::FirmwareVersion(c.available);
        EXPECT_EQ(p.determineVersionStatus(), c.status) << c.current << " -> " << c.available;
    }

    // Held by its bootloader: the package decides alone.
    norv::Interface device;
    Processor       held;
    auto            bootloader       = std::make_unique<tltest::FakeBootloader>(device);
    bootloader->answer.responded     = true;
    bootloader->answer.inBootloader  = true;
    held.bootloader                  = std::move(bootloader);
    held.currentVersion              = norv::FirmwareVersion(1300);
    EXPECT_EQ(held.determineVersionStatus(), Status::NotInPackage);
    held.availableVersion = norv::FirmwareVersion(1300);
    EXPECT_EQ(held.determineVersionStatus(), Status::NeedsFirmware);
    held.type = ProcessorType::Standard;
    EXPECT_TRUE(held.shouldUpdate({}));
}

TEST(UpdatePlanning, ShouldUpdate)
{
    using O = Updater::UpdateOptions;
    O none, all{true, true, true, true, true, false, false}, upgrade, same, downgrade, special, receivers;
    upgrade.upgrade = same.same = downgrade.downgrade = special.special = receivers.receivers = true;
    const struct
    {
        ProcessorType type;
        uint16_t      current, available;
        bool          selected;
        O             options;
        bool          update;
    } cases[] = {
        {ProcessorType::Standard, 1205, 1300, false, none, false},
        {ProcessorType::Standard, 1205, 1300, false, upgrade, true},
        {ProcessorType::Standard, 1205, 1300, true, none, true},
        {ProcessorType::Standard, 1205, 1205, false, same, true},
        {ProcessorType::Standard, 1205, 1205, false, upgrade, false},
        {ProcessorType::Standard, 1300, 1205, false, downgrade, true},
        {ProcessorType::Standard, 1300, 1205, false, upgrade, false},
        {ProcessorType::Standard, 1205, 2000, false, special, true},
        {ProcessorType::Standard, 1205, 999, false, upgrade, false},
        {ProcessorType::Standard, 0, 1300, false, all, false}, // Unknown: only when selected
        {ProcessorType::Standard, 0, 1300, true, none, true},
        {ProcessorType::Standard, 1205, 0, true, all, false},   // NoFirmware
        {ProcessorType::Unknown, 1205, 1300, true, all, false},
        {ProcessorType::External, 1205, 1300, true, all, false},
        {ProcessorType::GnssReceiver, 105, 106, true, none, false},
        {ProcessorType::GnssReceiver, 105, 106, false, receivers, false},
        {ProcessorType::GnssReceiver, 105, 106, true, receivers, true},
        {ProcessorType::GnssReceiver, 105, 106, false, all, true},
    };
    for(size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        Processor   p;
        p.type             = c.type;
        p.currentVersion   = norv::FirmwareVersion(c.current);
        p.availableVersion = norv::FirmwareVersion(c.available);
        p.selected         = c.selected;
        EXPECT_EQ(p.shouldUpdate(c.options), c.update) << "case " << i;
    }
}

std::vector<Processor*> pointers(std::vector<Processor>& processors)
{
    std::vector<Processor*> out;
    for(Processor& p : processors)
        out.push_back(&p);
    return out;
}

std::vector<int> modes(const std::vector<Processor*>& order)
{
    std::vector<int> out;
    for(const Processor* p : order)
        out.push_back(p->commMode);
    return out;
}

TEST(UpdatePlanning, UpdateOrder)
{
    auto                    processors = Updater::populateProcessorsFromModel(6284);
    std::vector<Processor*> order      = pointers(processors);
    ASSERT_TRUE(Updater::determineUpdateOrder(order, 6284, false, -1, 0));
    EXPECT_EQ(modes(order), (std::vector<int>{1, 4, 2, 3, 7, 6, 5}));

    // Another model: no navigation step; receivers last in reverse list order.
    auto two = Updater::populateProcessorsFromModel(6251);
    order    = pointers(two);
    ASSERT_TRUE(Updater::determineUpdateOrder(order, 6251, false, -1, 0));
    EXPECT_EQ(modes(order), (std::vector<int>{1, 2, 3}));

    // In a bootloader: exactly one recovery match, which goes first.
    order = pointers(processors);
    ASSERT_TRUE(Updater::determineUpdateOrder(order, 6284, true, 2, 0));
    EXPECT_EQ(modes(order), (std::vector<int>{2, 4, 1, 3, 7, 6, 5}));

    // Two processors at the bootloader's comm mode: no recovery image.
    processors[2].commMode = 2;
    order = pointers(processors);
    EXPECT_FALSE(Updater::determineUpdateOrder(order, 6284, true, 2, 0));

    // Unknown comm modes match by hardware: every variant of the id must be expected.
    std::vector<Processor> unknown(3);
    unknown[0].expectedHardwareId = 0x02000003;
    unknown[1].expectedHardwareId = 0x02000004;
    unknown[2].expectedHardwareId = 0x02000001;
    for(auto [id, first] : {std::pair<uint32_t, int>{0x02000002, 0}, {0x02000004, 1}})
    {
        std::vector<Processor*> list = {&unknown[0], &unknown[1], &unknown[2]};
        Updater::UnsortedProcessors view{list.size(), list.data()};
        EXPECT_TRUE(Updater::selectRecoveryImage(view, 2, id)) << std::hex << id;
        EXPECT_EQ(list[0], &unknown[first]);
    }
    std::vector<Processor*>     list = {&unknown[0], &unknown[1], &unknown[2]};
    Updater::UnsortedProcessors view{list.size(), list.data()};
    EXPECT_FALSE(Updater::selectRecoveryImage(view, 2, 0x02000001)); // two match
    view = {list.size(), list.data()};
    EXPECT_FALSE(Updater::selectRecoveryImage(view, 2, 0x00000001)); // generation 0: comm modes only
}

TEST(UpdatePlanning, ViewMoves)
{
    Processor               p[5];
    std::vector<Processor*> list = {&p[0], &p[1], &p[2], &p[3], &p[4]};
    Updater::UnsortedProcessors view{list.size(), list.data()};
    view.sortImageNext(2);
    EXPECT_EQ(list, (std::vector<Processor*>{&p[2], &p[0], &p[1], &p[3], &p[4]}));
    EXPECT_EQ(view.count, 4u);
    EXPECT_EQ(view[0], &p[0]);
    view.sortImageAfter(1);
    EXPECT_EQ(list, (std::vector<Processor*>{&p[2], &p[0], &p[3], &p[4], &p[1]}));
    EXPECT_EQ(view.count, 3u);
    Updater::UnsortedProcessors empty{0, list.data()};
    empty.sortImageAfter(0);
    EXPECT_EQ(empty.count, 0u);
}

} // namespace
