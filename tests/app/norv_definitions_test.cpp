/*
 * Checks what the loader makes of XML descriptor files: the sets, fields, parameters and types it
 * stores, the lookups over them, and the input it refuses. The tests built on the fixture class
 * get a fresh object with one folder of sample files already loaded. The refusal tests load good
 * input first and spoil one thing afterwards, so a failure can be traced to that change. The last
 * two tests leave the samples: one searches the compiled-in metadata with the global application
 * state set, the other compares the XML generated by the build with such metadata, so that the two
 * cannot drift apart unnoticed.
 */
#include "app/norv_definitions.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

using Defs = Utility::NorvDefinitions;
using Kind = Defs::Type::Kind;

namespace {

const std::filesystem::path FIXTURES = std::filesystem::path(TL_SOURCE_DIR) / "tests/app/fixtures/descriptors";

// gtest builds a new object for each test, so definitions loaded in one test cannot leak into
// another. A fatal failure in SetUp skips the test body, which may therefore rely on a loaded
// defs.
class NorvDefinitionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(defs.loadFolder(FIXTURES, &error)) << error;
    }
    Defs defs;
};

TEST_F(NorvDefinitionsTest, SetsFieldsAndTheFunctionSelectorParameter)
{
    EXPECT_EQ(defs.setCount(), 3u);
    const Defs::DescriptorSetInfo* set = defs.findDescriptorSet(0x0C);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "TNV Commands");
    EXPECT_EQ(defs.findDescriptorSet(0x0D), nullptr);

    const Defs::FieldInfo* lever = set->findField(0x0D);
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->name, "lever_arm");
    EXPECT_EQ(lever->functions, 0x1F);
    // The selector comes first, so the list has one more entry than the file.
    ASSERT_EQ(lever->parameters.size(), 4u);
    // One expected parameter. The offset counts bytes from the start of the field's data, and
    // functions is a bit mask of the selectors the parameter goes with.
    struct Row { const char* name; Kind type; uint8_t offset; uint8_t functions; size_t size; };
    // The one-byte selector at 0 pushes frame to 1 and the struct to 2. The struct holds three
    // 4-byte values, 12 bytes, so flags starts at 2 + 12 = 14. size() gives 0 for a struct, so its
    // length shows only in the offset of what follows it.
    const Row ROWS[] = {
        {"function", Kind::U8, 0, 0x1F, 1}, {"frame", Kind::Enum, 1, 0x1F, 1},
        {"offset", Kind::Struct, 2, 0x01, 0}, {"flags", Kind::Bitfield, 14, 0x01, 2},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        const Defs::ParameterInfo& p = lever->parameters[i];
        EXPECT_EQ(p.name, ROWS[i].name);
        EXPECT_EQ(p.type, ROWS[i].type) << p.name;
        EXPECT_EQ(p.offset, ROWS[i].offset) << p.name;
        EXPECT_EQ(p.functions, ROWS[i].functions) << p.name;
        EXPECT_EQ(p.size(), ROWS[i].size) << p.name;
        EXPECT_EQ(p.count, 1) << p.name;
        EXPECT_EQ(p.conditionKeyIndex, 0xFF) << p.name;
    }
    ASSERT_NE(lever->parameters[2].structInfo, nullptr);
    EXPECT_EQ(lever->parameters[2].structInfo->name, "Vector3f");
    EXPECT_EQ(lever->parameters[2].structInfo->parameters[2].units, "m");
    // Offsets inside a struct count from the struct's own start: the third value is at 8 here,
    // although the struct itself sits at 2 in the field.
    EXPECT_EQ(lever->parameters[2].structInfo->parameters[2].offset, 8);

    // A field with functions and no parameters of its own.
    const Defs::FieldInfo* settings = defs.findField(0x0C, 0x30);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->parameters.size(), 1u);
    EXPECT_EQ(settings->parameters[0].name, "function");

    const Defs::FieldInfo* reply = defs.findField(0x0C, 0x8D);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->functions, 0);
    // A count of 0 together with a counter marks a list of variable length: the number of elements
    // is the value of the parameter at counterIndex, here the first one.
    EXPECT_EQ(reply->parameters[1].count, 0);
    EXPECT_EQ(reply->parameters[1].counterIndex, 0);
}

TEST_F(NorvDefinitionsTest, EnumsBitfieldsAndUnions)
{
    const Defs::FieldInfo* lever = defs.findField(0x0C, 0x0D);
    ASSERT_NE(lever, nullptr);
    const auto& mode = lever->parameters[1].enumInfo;
    ASSERT_NE(mode, nullptr);
    EXPECT_STREQ(mode->nameForValue(1), "RUN");
    EXPECT_STREQ(mode->nameForValue(16), "RESET");
    // Values between the listed entries have no name; the lookup gives null instead of the nearest
    // entry, so callers have to check.
    EXPECT_EQ(mode->nameForValue(2), nullptr);

    const auto& flags = lever->parameters[3].bitfieldInfo;
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->type, Kind::U16);
    ASSERT_EQ(flags->entries.size(), 2u);
    // 0x0006 covers bits 1 and 2, so a bitfield entry can be a number of several bits, not just a
    // flag.
    EXPECT_EQ(flags->entries[1].mask, 0x0006u);
    EXPECT_EQ(flags->entries[1].name, "quality");

    // Signed enum: an entry matches its sign-extended reading.
    const Defs::FieldInfo* trim = defs.findField(0x0C, 0x70, true, true);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->parameters[0].name, "Reserved");
    // Read high byte first this is 0xFFFE, or -2 as a signed 16-bit value. The reading comes back
    // as 0xFFFFFFFFFFFFFFFE, and the enum has to hold its entry in that same widened form for the
    // two to match.
    const uint8_t bytes[] = {0xFF, 0xFE};
    const auto [value, ok] = Defs::Type::extractBasicType(Kind::S16, bytes, 2, 0);
    ASSERT_TRUE(ok);
    EXPECT_STREQ(trim->parameters[1].enumInfo->nameForValue(value), "MINUS_TWO");

    const Defs::FieldInfo* aiding = defs.findField(0x0C, 0x20);
    ASSERT_NE(aiding, nullptr);
    const auto& u = aiding->parameters[1].unionInfo;
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(aiding->parameters[1].type, Kind::Union);
    ASSERT_EQ(u->variants.size(), 2u);
    EXPECT_EQ(u->variants[0].name, "vector");
    EXPECT_EQ(u->variants[0].type, Kind::Struct);
    EXPECT_EQ(u->variants[1].structInfo->name, "ModeOnly");
    EXPECT_EQ(u->variants[1].structInfo->parameters[0].enumInfo, lever->parameters[1].enumInfo); // one shared definition
}

TEST_F(NorvDefinitionsTest, SharedDataMappingAndInternalFields)
{
    // A null name means that the lookup must find nothing. The two flags are passed on as the last
    // two arguments of findField.
    struct Case { uint8_t set; uint8_t field; bool shared; bool internal; const char* name; };
    // With the mapping on, a field missing from a data set is looked up in set 0xFF: 0x82/0xD3
    // ends at 0xFF/0xD3 although there is no set 0x82. 0xEF is the last set mapped so and 0xF0 the
    // first that is not. A field the data set has itself, such as 0x80/0x04, is still found.
    const Case CASES[] = {
        {0x80, 0xD3, true, false, "gps_timestamp"},  // data set: shared field
        {0x82, 0xD3, true, false, "gps_timestamp"},  // any data set, even one not defined
        {0x80, 0xD3, false, false, nullptr},         // mapping off
        {0xEF, 0xD3, true, false, "gps_timestamp"},
        {0xF0, 0xD3, true, false, nullptr},          // reserved set: no mapping
        {0x0C, 0xD3, true, false, nullptr},          // command set: no mapping
        {0x80, 0xCF, true, false, nullptr},
        {0x80, 0x04, true, false, "scaled_accel"},
        {0xFF, 0xD3, false, false, "gps_timestamp"},
        {0x0C, 0x70, true, false, nullptr},          // internal, not asked for
        {0x0C, 0x70, true, true, "factory_trim"},
    };
    for (const Case& c : CASES)
    {
        const Defs::FieldInfo* f = defs.findField(c.set, c.field, c.shared, c.internal);
        if (!c.name)
            EXPECT_EQ(f, nullptr) << std::hex << int(c.set) << "/" << int(c.field);
        else
        {
            ASSERT_NE(f, nullptr) << std::hex << int(c.set) << "/" << int(c.field);
            EXPECT_EQ(f->name, c.name);
        }
    }
}

TEST(NorvDefinitionsType, ExtractBasicType)
{
    const uint8_t b[] = {0x80, 0x01, 0x02, 0x03, 0x3F, 0x80, 0x00, 0x00, 0xFF};
    // The value is the raw 64-bit result: signed kinds are sign-extended, a float keeps its bit
    // pattern, and a failed read must give 0 as well as false.
    struct Case { Kind kind; size_t offset; uint64_t value; bool ok; };
    // Multi-byte values are read high byte first and need no alignment. The U64 at 1 takes bytes 1
    // to 8 and so ends exactly with the nine-byte buffer, while the U16 at 8 would need a byte 9
    // and fails.
    const Case CASES[] = {
        {Kind::U8, 0, 0x80, true},
        {Kind::S8, 0, 0xFFFFFFFFFFFFFF80ull, true},
        {Kind::Bool, 8, 0xFF, true},
        {Kind::U16, 0, 0x8001, true},
        {Kind::S16, 0, 0xFFFFFFFFFFFF8001ull, true},
        {Kind::U32, 1, 0x0102033F, true},
        {Kind::Float, 4, 0x3F800000, true}, // 1.0f
        {Kind::U64, 1, 0x0102033F800000FFull, true},
        {Kind::U16, 8, 0, false},           // one byte short
        {Kind::U8, 9, 0, false},            // at the end
        {Kind::U8, 99, 0, false},           // past the end
        {Kind::Enum, 0, 0, false},          // not a basic type
        {Kind::Struct, 0, 0, false},
    };
    for (const Case& c : CASES)
    {
        const auto [value, ok] = Defs::Type::extractBasicType(c.kind, b, sizeof(b), c.offset);
        EXPECT_EQ(ok, c.ok) << Defs::Type::name(c.kind) << " at " << c.offset;
        EXPECT_EQ(value, c.value) << Defs::Type::name(c.kind) << " at " << c.offset;
    }
    // A null buffer fails even when the length passed with it claims that there are bytes to read.
    EXPECT_FALSE(Defs::Type::extractBasicType(Kind::U8, nullptr, 4, 0).second);
    float f;
    // The float's bits are in the low half of the 64-bit result. Narrowing to 32 bits before the
    // memcpy makes the copy independent of the host's byte order.
    const uint32_t bits = static_cast<uint32_t>(Defs::Type::extractBasicType(Kind::Float, b, sizeof(b), 4).first);
    std::memcpy(&f, &bits, 4);
    EXPECT_EQ(f, 1.0f);
}

TEST(NorvDefinitionsLoad, BadDocumentsAreRejectedWholeWithFileAndLine)
{
    // The smallest useful document: set 1 with field 1, which the checks look up afterwards to see
    // whether it survived.
    const std::string SET = "<descriptors><set id=\"1\" name=\"Base\"><field id=\"1\" name=\"ping\"/></set></descriptors>";
    struct Case { const char* xml; const char* message; };
    // Several cases sit at the limit of a byte: 256 is one more than a u8 enum can hold, and 40
    // doubles take 320 bytes, which puts the next parameter's offset beyond 255. Ids are compared
    // as numbers, so 3 and 0x03 are the same field.
    const Case CASES[] = {
        {"<descriptors><set id=\"2\"", "malformed XML"},
        {"<other/>", "root element"},
        {"<descriptors><set id=\"2\"><field id=\"3\"><param name=\"a\" type=\"Nope\"/></field></set></descriptors>", "unknown type \"Nope\""},
        {"<descriptors><set id=\"2\"><field id=\"3\"><param name=\"a\"/></field></set></descriptors>", "has no type"},
        {"<descriptors><enum name=\"E\" type=\"u8\"><entry value=\"256\" name=\"X\"/></enum></descriptors>", "does not fit"},
        {"<descriptors><enum name=\"E\" type=\"float\"/></descriptors>", "invalid underlying type"},
        {"<descriptors><bitfield name=\"B\" type=\"u8\"><entry mask=\"0\" name=\"X\"/></bitfield></descriptors>", "mask is zero"},
        {"<descriptors><struct name=\"S\"><param name=\"a\" type=\"S\"/></struct>"
         "<set id=\"2\"><field id=\"3\"><param name=\"s\" type=\"S\"/></field></set></descriptors>", "contains itself"},
        {"<descriptors><set id=\"2\"><field id=\"3\"><param name=\"a\" type=\"u8\" count=\"0\" counter=\"n\"/></field></set></descriptors>", "not an earlier parameter"},
        {"<descriptors><set id=\"2\"><field id=\"3\"><param name=\"a\" type=\"u8\" count=\"300\"/></field></set></descriptors>", "count above 255"},
        {"<descriptors><set id=\"2\"><field id=\"3\"><param name=\"a\" type=\"double\" count=\"40\"/><param name=\"b\" type=\"u8\"/></field></set></descriptors>", "beyond 255"},
        {"<descriptors><set id=\"2\"><field id=\"3\"/><field id=\"0x03\"/></set></descriptors>", "defined twice"},
        {"<descriptors><set id=\"0x100\"/></descriptors>", "descriptor set must be"},
        {"<descriptors><set id=\"2\"><field id=\"x3\"/></set></descriptors>", "not a number"},
        {"<descriptors><struct name=\"u8\"/></descriptors>", "is a basic type"},
    };
    for (const Case& c : CASES)
    {
        Defs defs;
        // This first load gives the object something to lose; the next call passes the same good
        // document again along with the bad one.
        ASSERT_TRUE(defs.loadDocuments({{"base.xml", SET}}));
        std::string error;
        EXPECT_FALSE(defs.loadDocuments({{"base.xml", SET}, {"bad.xml", c.xml}}, &error)) << c.xml;
        // base.xml loaded without error just before, so the message has to name the other
        // document.
        EXPECT_NE(error.find("bad.xml:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.xml << " -> " << error;
        // The earlier definitions are untouched.
        EXPECT_NE(defs.findField(0x01, 0x01), nullptr);
        // Many of the bad documents start to define set 2; nothing of it may remain after the
        // refusal.
        EXPECT_EQ(defs.findDescriptorSet(0x02), nullptr);
    }
    Defs defs;
    std::string error;
    EXPECT_FALSE(defs.loadFolder("/nonexistent-folder", &error));
    EXPECT_FALSE(error.empty());
}

// A folder's descriptor files pass the load check of code and are read only
// when regular and bounded: a FIFO does not hold the load, and each refusal
// names the file and the reason.
TEST(NorvDefinitionsLoad, FolderFilesOthersCouldChangeOrThatAreNoFilesAreRefused)
{
    const std::string SET = "<descriptors><set id=\"1\" name=\"Base\"><field id=\"1\" name=\"ping\"/></set></descriptors>";
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    struct Case
    {
        const char* what;
        // Gets the full path to create, inside a folder that already holds a good base.xml.
        std::function<void(const std::string&)> make; // makes x.xml
        const char* reason;
    };
    // chmod sets the exact mode after the file is written, since the mode at creation is cut down
    // by the umask. The first lambda holds SET by reference, which is fine as both live until the
    // test ends.
    const Case cases[] = {
        {"writable by others", [&](const std::string& p) { std::ofstream(p) << SET; ::chmod(p.c_str(), 0666); },
         "is writable by others"},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "folder"},
        {"larger than the bound", [](const std::string& p) {
             // resize_file needs an existing file, hence the empty write. It then extends the file
             // to 8388609 bytes, one more than 8 MiB, with no need to write that much content.
             std::ofstream(p) << "";
             std::filesystem::resize_file(p, (size_t(8) << 20) + 1);
         }, "is larger than 8 MiB"},
    };
    // Shared by both loops, so that every folder made under dir gets a number of its own: defs0 to
    // defs3, then above4 to above6.
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.file("defs" + std::to_string(n++));
        std::filesystem::create_directory(folder);
        std::ofstream(folder + "/base.xml") << SET;
        Defs good;
        // Proves that the folder is accepted with base.xml alone, so the refusal below can only
        // come from x.xml.
        ASSERT_TRUE(good.loadFolder(folder));
        c.make(folder + "/x.xml");
        Defs defs;
        std::string error;
        EXPECT_FALSE(defs.loadFolder(folder, &error));
        EXPECT_NE(error.find(folder + "/x.xml"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A folder others may write (not sticky) anywhere above the files lets
    // them swap the whole folder: its own, its parent's, one higher up.
    for (const char* open : {"a/b/defs", "a/b", "a"})
    {
        SCOPED_TRACE(open);
        const std::string top    = dir.file("above" + std::to_string(n++));
        const std::string folder = top + "/a/b/defs";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/base.xml") << SET;
        Defs good;
        // Loads while the modes are still tight; the chmod after it is then the only difference.
        ASSERT_TRUE(good.loadFolder(folder));
        ::chmod((top + "/" + open).c_str(), 0777);
        Defs        defs;
        std::string error;
        EXPECT_FALSE(defs.loadFolder(folder, &error));
        // The message has to name the folder that is open to others, not the one being loaded: for
        // "a" that is top/a, two levels above defs.
        EXPECT_NE(error.find(top + "/" + open + " is writable by others"), std::string::npos) << error;
    }
}

} // namespace

#include "app/metadata_lookup.h"
#include "app/state.h"
#include "support/temp_dir.h"

namespace {

// The compiled-in metadata is searched in every developer mode; set 0x00
// is in no list.
TEST(MetadataLookup, FindsPublicSetsInEveryMode)
{
    // Declared before state, so it is destroyed after it and the folder of settings.json exists
    // for as long as state does.
    tltest::TempDir    dir;
    Application::State state(dir.file("settings.json"));
    g_application_state = &state;
    for (auto mode : {Application::DevMode::Disabled, Application::DevMode::Internal})
    {
        // Works on a copy and hands the whole of it back, so the other preferences keep their
        // values.
        Application::Preferences p = state.preferences();
        p.devMode = mode;
        state.setPreferences(p);
        ASSERT_NE(Utility::findDescriptorSet(0x01), nullptr);
        EXPECT_EQ(Utility::findDescriptorSet(0x01)->descriptorSet, 0x01);
        EXPECT_NE(Utility::findField(0x01, 0x01), nullptr);
        EXPECT_EQ(Utility::findDescriptorSet(0x00), nullptr);
    }
    // state is a local of this test; the global must not point to it once the test has ended.
    g_application_state = nullptr;
}

} // namespace

#include "protocol/generated/descriptor_sets.h"

namespace {

// The XML files generated at build time name every set and field of the
// compiled metadata, with the same parameter count (the function selector
// included) and the same parameter names.
TEST(NorvDefinitionsGenerated, AgreeWithTheCompiledMetadata)
{
    Defs defs;
    std::string error;
    ASSERT_TRUE(defs.loadFolder(std::filesystem::path(TL_BINARY_DIR) / "bin/data/descriptors", &error)) << error;
    size_t fields = 0;
    for (const norv::metadata::DescriptorSetInfo* set : norv::metadata::FULL_DESCRIPTOR_SETS)
    {
        const Defs::DescriptorSetInfo* xmlSet = defs.findDescriptorSet(set->descriptorSet);
        ASSERT_NE(xmlSet, nullptr) << set->name;
        EXPECT_EQ(xmlSet->name, set->name);
        // Replies that share one field descriptor (with their own parameter
        // names) have one record in the XML: compare only unshared ones.
        std::map<uint8_t, int> uses;
        // Counts the uses of each descriptor in a pass of its own, because the first of several
        // sharing fields must be skipped too. With two replies on one descriptor the count is 2
        // and neither is compared.
        for (const norv::metadata::FieldInfo* field : set->fields)
            ++uses[field->descriptor.fieldDescriptor];
        for (const norv::metadata::FieldInfo* field : set->fields)
        {
            if (uses[field->descriptor.fieldDescriptor] > 1)
                continue;
            // The shared mapping is off so that a match has to come from this very set; internal
            // fields are asked for so that none is missed.
            const Defs::FieldInfo* xmlField = defs.findField(set->descriptorSet, field->descriptor.fieldDescriptor, false, true);
            ASSERT_NE(xmlField, nullptr) << set->name << " " << field->name;
            // Only the low five bits are compared; any higher ones in the compiled mask are left
            // out.
            EXPECT_EQ(xmlField->functions, field->functions & 0x1F) << field->name;
            size_t onWire = 0; // an open list's implied count is not on the wire
            for (const auto& p : field->parameters)
                onWire += (p.functions & norv::metadata::PARAMETER_IMPLIED) ? 0 : 1;
            // Has to stop the test on a mismatch, as the loop below indexes the XML list by j
            // without a check of its own.
            ASSERT_EQ(xmlField->parameters.size(), onWire) << field->name;
            // i walks the compiled list and j the XML list, which lacks the implied entries. If
            // entry 1 of three is implied, compiled 0 and 2 are compared with XML 0 and 1.
            for (size_t i = 0, j = 0; i < field->parameters.size(); ++i)
                if (!(field->parameters[i].functions & norv::metadata::PARAMETER_IMPLIED))
                {
                    EXPECT_EQ(xmlField->parameters[j++].name, field->parameters[i].name) << field->name;
                }
            ++fields;
        }
    }
    // Without this the test would also pass if the loops compared nothing, for instance with an
    // empty list of sets.
    EXPECT_GT(fields, 100u);
}

} // namespace
