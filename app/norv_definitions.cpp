/*
 * Turns XML descriptor definitions into a table of sets, fields and parameters, and answers
 * look-ups in it. loadFolder reads the .xml files and hands their text to loadDocuments, which
 * drives a Builder in two passes: it first gathers the types and sets of all documents, then
 * resolves the types and builds the sets. A file may therefore use types defined in a later one.
 * An error in the definitions is thrown through the nested calls and caught in loadDocuments,
 * which leaves the previous table in place. The look-ups return pointers into that table.
 */
#include "app/norv_definitions.h"

#include "app/application_log.h"
#include "app/file_system.h"
#include "protocol/norv_user_file.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

namespace Utility {

using Defs = NorvDefinitions;
using Kind = NorvDefinitions::Type::Kind;

namespace {

// Ties a type name of the XML to its kind and its width in bytes. basicByName searches the rows by
// name and Type::basicSize by kind, so range checks and byte extraction take their widths from
// here too.
struct BasicTypeName
{
    const char* name;
    Kind        kind;
    size_t      size;
};
constexpr BasicTypeName BASIC_TYPES[] = {
    {"bool", Kind::Bool, 1}, {"u8", Kind::U8, 1},   {"s8", Kind::S8, 1},         {"u16", Kind::U16, 2},
    {"s16", Kind::S16, 2},   {"u32", Kind::U32, 4}, {"s32", Kind::S32, 4},       {"u64", Kind::U64, 8},
    {"s64", Kind::S64, 8},   {"float", Kind::Float, 4}, {"double", Kind::Double, 8},
};
static_assert(sizeof(BASIC_TYPES) / sizeof(BASIC_TYPES[0]) == 11, "one row per basic type");

// The name must not be null, as strcmp reads it; callers test for a missing attribute first. The
// match is case-sensitive, and null tells the caller that the name is not a basic type.
const BasicTypeName* basicByName(const char* name)
{
    for (const auto& b : BASIC_TYPES)
        if (std::strcmp(b.name, name) == 0)
            return &b;
    return nullptr;
}

bool isSigned(Kind k) { return k == Kind::S8 || k == Kind::S16 || k == Kind::S32 || k == Kind::S64; }

class LoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Puts the position first, as in "a.xml:12: unknown type". Because it never returns, helpers such
// as indexOf can end in a call to it without a return value.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what)
{
    throw LoadError(file + ":" + std::to_string(line) + ": " + what);
}

// Decimal, 0x-hexadecimal, or negative decimal (kept as two's complement).
bool parseNumber(const char* text, uint64_t& out)
{
    if (!text || !*text)
        return false;
    // strtoll and strtoull leave errno alone on success, so an old value would look like an
    // overflow here.
    errno = 0;
    char* end = nullptr;
    if (text[0] == '-')
    {
        // Base 10 stops at the x of "-0x10", and the check of *end then refuses it. "-1" becomes
        // 0xFFFFFFFFFFFFFFFF, which the unsigned limits of the callers reject as too large.
        const long long v = std::strtoll(text, &end, 10);
        if (errno || *end)
            return false;
        out = static_cast<uint64_t>(v);
        return true;
    }
    // strtoull itself would accept leading blanks and a plus sign; this test refuses them.
    if (!std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    const unsigned long long v = std::strtoull(text, &end, 0);
    if (errno || *end)
        return false;
    out = v;
    return true;
}

// The element belongs to its XMLDocument, which must outlive every use of this record. The file
// name is kept for error messages.
struct Source
{
    std::string                          file;
    const tinyxml2::XMLElement*          element;
};

// Serves one load: collect is called once for each document, then build once, after which the
// result is in sets. A throw leaves it half filled, so it is then discarded.
class Builder
{
public:
    std::map<uint8_t, Defs::DescriptorSetInfo> sets;

    void collect(const tinyxml2::XMLDocument& doc, const std::string& file)
    {
        const tinyxml2::XMLElement* root = doc.RootElement();
        if (!root || std::strcmp(root->Name(), "descriptors") != 0)
            fail(file, root ? root->GetLineNum() : 1, "the root element must be <descriptors>");
        for (const auto* el = root->FirstChildElement(); el; el = el->NextSiblingElement())
        {
            const std::string tag = el->Name();
            if (tag == "set")
            {
                m_setSources.push_back({file, el});
                continue;
            }
            if (tag != "enum" && tag != "bitfield" && tag != "struct" && tag != "union")
                fail(file, el->GetLineNum(), "unknown element <" + tag + ">");
            const char* name = el->Attribute("name");
            if (!name || !*name)
                fail(file, el->GetLineNum(), "<" + tag + "> without a name");
            // parseParams looks for basic names first, so a type defined as "u8" could never be
            // reached.
            if (basicByName(name))
                fail(file, el->GetLineNum(), std::string("type name \"") + name + "\" is a basic type");
            if (!m_types.emplace(name, Source{file, el}).second)
                fail(file, el->GetLineNum(), std::string("type \"") + name + "\" is defined twice");
        }
    }

    void build()
    {
        // Every type is checked, also those no field uses yet.
        for (const auto& [name, source] : m_types)
            resolve(name, source.file, source.element->GetLineNum());
        for (const Source& s : m_setSources)
            buildSet(s);
    }

private:
    // At most one of the four pointers is set, the one that matches kind. Parameters copy the
    // pointer, so all users of a type share one description.
    struct Resolved
    {
        Kind                                kind = Kind::None;
        std::shared_ptr<Defs::EnumInfo>     enumInfo;
        std::shared_ptr<Defs::BitfieldInfo> bitfieldInfo;
        std::shared_ptr<Defs::StructInfo>   structInfo;
        std::shared_ptr<Defs::UnionInfo>    unionInfo;
        size_t                              size = 0; // bytes of one value (0: variable)
    };

    // Enums and bit-fields need an integer type, and bit-fields an unsigned one. A missing
    // attribute and an unknown name fail in the same way.
    static Kind underlying(const Source& s, bool bitfield)
    {
        const char* t = s.element->Attribute("type");
        const BasicTypeName* b = t ? basicByName(t) : nullptr;
        if (!b || b->kind == Kind::Bool || b->kind == Kind::Float || b->kind == Kind::Double ||
            (bitfield && isSigned(b->kind)))
            fail(s.file, s.element->GetLineNum(), std::string("invalid underlying type \"") + (t ? t : "") + "\"");
        return b->kind;
    }

    static uint64_t number(const Source& s, const tinyxml2::XMLElement* el, const char* attr)
    {
        uint64_t v = 0;
        if (!parseNumber(el->Attribute(attr), v))
            fail(s.file, el->GetLineNum(), std::string("attribute \"") + attr + "\" is missing or not a number");
        return v;
    }

    // Checks a number from parseNumber against the width of an integer kind. For s8 the value is
    // read back as signed and must lie in -128 to 127; for u8 it must be below 256, so "-1" fails
    // there. The early return for 64 bits avoids a shift by the full width, which is undefined.
    static bool fits(uint64_t v, Kind k)
    {
        const size_t bits = Defs::Type::basicSize(k) * 8;
        if (bits >= 64)
            return true;
        if (isSigned(k))
        {
            const int64_t sv = static_cast<int64_t>(v);
            return sv >= -(int64_t(1) << (bits - 1)) && sv < (int64_t(1) << (bits - 1));
        }
        return v < (uint64_t(1) << bits);
    }

    // Describes a named type once and caches it, resolving the types it contains by recursion
    // through parseParams or the union branch. The file and line are those of the place that uses
    // the name, for the error when it is unknown. The returned reference stays valid while more
    // types are added, since std::map does not move its elements.
    const Resolved& resolve(const std::string& name, const std::string& file, int line)
    {
        if (auto it = m_resolved.find(name); it != m_resolved.end())
            return it->second;
        auto src = m_types.find(name);
        if (src == m_types.end())
            fail(file, line, "unknown type \"" + name + "\"");
        // Holds the names whose resolution has begun but not ended. If A has a parameter of type B
        // and B one of type A, the second visit to A finds it here and fails instead of recursing
        // without end.
        if (!m_resolving.insert(name).second)
            fail(file, line, "type \"" + name + "\" contains itself");

        const Source& s = src->second;
        const std::string tag = s.element->Name();
        Resolved r;
        if (tag == "enum")
        {
            r.kind = Kind::Enum;
            r.enumInfo = std::make_shared<Defs::EnumInfo>();
            r.enumInfo->name = name;
            r.enumInfo->type = underlying(s, false);
            for (const auto* e = s.element->FirstChildElement("entry"); e; e = e->NextSiblingElement("entry"))
            {
                uint64_t v = number(s, e, "value");
                if (!fits(v, r.enumInfo->type))
                    fail(s.file, e->GetLineNum(), "enum value does not fit the underlying type");
                const char* n = e->Attribute("name");
                r.enumInfo->entries.emplace_back(v, n ? n : "");
            }
            r.size = Defs::Type::basicSize(r.enumInfo->type);
        }
        else if (tag == "bitfield")
        {
            r.kind = Kind::Bitfield;
            r.bitfieldInfo = std::make_shared<Defs::BitfieldInfo>();
            r.bitfieldInfo->name = name;
            r.bitfieldInfo->type = underlying(s, true);
            for (const auto* e = s.element->FirstChildElement("entry"); e; e = e->NextSiblingElement("entry"))
            {
                const uint64_t mask = number(s, e, "mask");
                if (mask == 0 || !fits(mask, r.bitfieldInfo->type))
                    fail(s.file, e->GetLineNum(), "bit-field mask is zero or wider than the underlying type");
                const char* n = e->Attribute("name");
                r.bitfieldInfo->entries.push_back({mask, n ? n : ""});
            }
            r.size = Defs::Type::basicSize(r.bitfieldInfo->type);
        }
        else if (tag == "struct")
        {
            r.kind = Kind::Struct;
            r.structInfo = std::make_shared<Defs::StructInfo>();
            r.structInfo->name = name;
            r.size = parseParams(s, s.element, r.structInfo->parameters, 0, 0);
        }
        else // union
        {
            r.kind = Kind::Union;
            r.unionInfo = std::make_shared<Defs::UnionInfo>();
            r.unionInfo->name = name;
            for (const auto* v = s.element->FirstChildElement(); v; v = v->NextSiblingElement())
            {
                if (std::strcmp(v->Name(), "variant") != 0)
                    fail(s.file, v->GetLineNum(), "a union holds only <variant> elements");
                const char* t = v->Attribute("type");
                // A missing type attribute becomes the empty name, which collect never registers,
                // so it ends as an unknown type.
                const Resolved& vr = resolve(t ? t : "", s.file, v->GetLineNum());
                if (vr.kind != Kind::Struct)
                    fail(s.file, v->GetLineNum(), "a union variant must be a struct");
                Defs::ParameterInfo p;
                if (const char* n = v->Attribute("name"))
                    p.name = n;
                p.type = Kind::Struct;
                p.structInfo = vr.structInfo;
                r.unionInfo->variants.push_back(p);
                // SIZE_MAX marks a union with a variable variant and sticks once set; a plain
                // maximum would forget it. Sizes 4 and 6 give 6, while 4, 0 and 6 give SIZE_MAX,
                // turned into 0 below.
                r.size = (vr.size == 0 || r.size == SIZE_MAX) ? SIZE_MAX : std::max(r.size, vr.size);
            }
            if (r.size == SIZE_MAX)
                r.size = 0;
        }
        // Only names still in progress may stay in the set: a second use of a finished type is no
        // cycle.
        m_resolving.erase(name);
        return m_resolved.emplace(name, r).first->second;
    }

    // Parses the <param> children into `out`, starting at `offset`; returns
    // the fixed byte size of the struct (0 when it has a variable part).
    size_t parseParams(const Source& s, const tinyxml2::XMLElement* parent, std::vector<Defs::ParameterInfo>& out,
                       Defs::FuncBits defaultFunctions, size_t offset)
    {
        // A field's function selector may already be in the list. References by name search from
        // here on and so cannot hit it, yet the index they yield counts it: the first parameter
        // after a selector has index 1.
        const size_t first = out.size();
        size_t end = offset;
        bool variable = false;
        for (const auto* el = parent->FirstChildElement(); el; el = el->NextSiblingElement())
        {
            const int line = el->GetLineNum();
            if (std::strcmp(el->Name(), "param") != 0)
                fail(s.file, line, std::string("unexpected <") + el->Name() + "> among parameters");
            Defs::ParameterInfo p;
            if (const char* n = el->Attribute("name"))
                p.name = n;
            if (const char* u = el->Attribute("units"))
                p.units = u;
            const char* t = el->Attribute("type");
            if (!t || !*t)
                fail(s.file, line, "parameter \"" + p.name + "\" has no type");
            size_t elementBytes = 0;
            if (const BasicTypeName* b = basicByName(t))
            {
                p.type = b->kind;
                elementBytes = b->size;
            }
            else
            {
                const Resolved& r = resolve(t, s.file, line);
                p.type = r.kind;
                p.enumInfo = r.enumInfo;
                p.bitfieldInfo = r.bitfieldInfo;
                p.structInfo = r.structInfo;
                p.unionInfo = r.unionInfo;
                elementBytes = r.size;
                if (r.size == 0)
                    variable = true;
            }

            uint64_t v = 0;
            if (el->Attribute("count"))
            {
                // A count of 0 stands for a variable number of elements; the limit is what the
                // uint8_t holds.
                v = number(s, el, "count");
                if (v > 255)
                    fail(s.file, line, "count above 255");
                p.count = static_cast<uint8_t>(v);
            }
            auto indexOf = [&](const char* attr) -> uint8_t {
                const char* ref = el->Attribute(attr);
                // Searches backwards, so with repeated names the nearest earlier parameter wins.
                // The parameter being parsed is not in the list yet and cannot refer to itself.
                for (size_t i = out.size(); i-- > first;)
                    if (out[i].name == ref)
                        return static_cast<uint8_t>(i); // in the struct, function selector included
                fail(s.file, line, std::string(attr) + " \"" + ref + "\" is not an earlier parameter of the struct");
            };
            if (el->Attribute("counter"))
            {
                if (p.count != 0)
                    fail(s.file, line, "a counter needs count=\"0\"");
                p.counterIndex = indexOf("counter");
            }
            if (el->Attribute("condition"))
            {
                p.conditionKeyIndex = indexOf("condition");
                v = number(s, el, "value");
                if (v > 0xFFFF)
                    fail(s.file, line, "condition value above 65535");
                p.conditionValue = static_cast<uint16_t>(v);
            }
            // A parameter inherits the selectors of its field unless it names its own. Within a
            // struct type the inherited value is 0.
            p.functions = defaultFunctions;
            if (el->Attribute("functions"))
            {
                v = number(s, el, "functions");
                if (v > 0x1F)
                    fail(s.file, line, "functions beyond the five selectors");
                p.functions = static_cast<Defs::FuncBits>(v);
            }
            // Without an offset attribute a parameter follows the furthest byte used so far: a u8
            // and then a float lie at 0 and 1, and the next one at 5. Parts of variable length add
            // nothing, so offsets after them count the fixed bytes only.
            size_t at = end;
            if (el->Attribute("offset"))
                at = number(s, el, "offset");
            if (at > 255)
                fail(s.file, line, "offset of \"" + p.name + "\" beyond 255 bytes");
            p.offset = static_cast<uint8_t>(at);
            if (p.count == 0)
                variable = true;
            // The maximum keeps the end from moving back when an explicit offset places a
            // parameter over or before earlier ones.
            end = std::max(end, at + elementBytes * p.count);
            out.push_back(std::move(p));
        }
        return variable ? 0 : end - offset;
    }

    void buildSet(const Source& s)
    {
        const tinyxml2::XMLElement* el = s.element;
        const uint64_t id = number(s, el, "id");
        if (id == 0 || id > 0xFF)
            fail(s.file, el->GetLineNum(), "descriptor set must be 1 to 255");
        // Creates the entry on first use. Since id 0 is refused above, a descriptorSet other than
        // 0 means that the set was already defined, in this document or another.
        Defs::DescriptorSetInfo& set = sets[static_cast<uint8_t>(id)];
        if (set.descriptorSet != 0)
            fail(s.file, el->GetLineNum(), "descriptor set defined twice");
        set.descriptorSet = static_cast<uint8_t>(id);
        if (const char* n = el->Attribute("name"))
            set.name = n;
        for (const auto* f = el->FirstChildElement(); f; f = f->NextSiblingElement())
        {
            if (std::strcmp(f->Name(), "field") != 0)
                fail(s.file, f->GetLineNum(), "a set holds only <field> elements");
            const uint64_t fd = number(s, f, "id");
            if (fd == 0 || fd > 0xFF)
                fail(s.file, f->GetLineNum(), "field descriptor must be 1 to 255");
            Defs::FieldInfo info;
            info.descriptor = static_cast<uint8_t>(fd);
            if (const char* n = f->Attribute("name"))
                info.name = n;
            if (f->Attribute("functions"))
            {
                const uint64_t fn = number(s, f, "functions");
                if (fn > 0x1F)
                    fail(s.file, f->GetLineNum(), "functions beyond the five selectors");
                info.functions = static_cast<Defs::FuncBits>(fn);
            }
            info.internal = f->BoolAttribute("internal", false);
            size_t start = 0;
            // The selector takes the first byte of the field, so the declared parameters start at
            // offset 1. It has to be added before parseParams runs, because counter and condition
            // indices are positions in this same list.
            if (info.functions)
            {
                Defs::ParameterInfo selector;
                selector.name = "function";
                selector.type = Kind::U8;
                selector.functions = info.functions;
                info.parameters.push_back(selector);
                start = 1;
            }
            parseParams(s, f, info.parameters, info.functions, start);
            if (!set.fields.emplace(info.descriptor, std::move(info)).second)
                fail(s.file, f->GetLineNum(), "field defined twice in its set");
        }
    }

    std::map<std::string, Source>   m_types;
    std::vector<Source>             m_setSources;
    std::map<std::string, Resolved> m_resolved;
    std::set<std::string>           m_resolving;
};

} // namespace

// Gives 0 for kinds without a row, such as enums and structs; extractBasicType relies on that to
// refuse them.
size_t Defs::Type::basicSize(Kind kind)
{
    for (const auto& b : BASIC_TYPES)
        if (b.kind == kind)
            return b.size;
    return 0;
}

const char* Defs::Type::name(Kind kind)
{
    // Indexed by the kind's value, so the order must follow the Kind enumeration, with Union last.
    static const char* const NAMES[] = {"none", "bool", "u8",  "s8",   "u16",      "s16",    "u32",  "s32",
                                        "u64",  "s64",  "float", "double", "enum", "bitfield", "struct", "union"};
    return kind <= Union ? NAMES[kind] : "invalid";
}

// Reads one big-endian value and returns its bits with whether the read succeeded. For s16 the
// bytes FF FE give 0xFFFE, sign-extended to 0xFFFFFFFFFFFFFFFE, which is -2. Floating-point kinds
// come back as their raw bit pattern.
std::pair<uint64_t, bool> Defs::Type::extractBasicType(Kind kind, const uint8_t* bytes, size_t count, size_t offset)
{
    const size_t n = basicSize(kind);
    // The offset is compared before the subtraction, which would otherwise wrap round for an
    // offset past the end.
    if (n == 0 || !bytes || offset > count || count - offset < n)
        return {0, false};
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v = v << 8 | bytes[offset + i];
    // The test n < 8 must come first: a 64-bit value needs no extension, and shifting by 64 is
    // undefined.
    if (isSigned(kind) && n < 8 && (v >> (n * 8 - 1)) & 1)
        v |= ~uint64_t(0) << (n * 8);
    return {v, true};
}

// The bytes of one element, whatever the count. Enums and bit-fields take the width of their
// underlying type; structs and unions give 0.
size_t Defs::ParameterInfo::size() const
{
    if (Type::isBasic(type))
        return Type::basicSize(type);
    if (type == Type::Enum && enumInfo)
        return Type::basicSize(enumInfo->type);
    if (type == Type::Bitfield && bitfieldInfo)
        return Type::basicSize(bitfieldInfo->type);
    return 0;
}

const char* Defs::EnumInfo::nameForValue(uint64_t value) const
{
    // Compare within the underlying width so that a sign-extended and a
    // plain reading of the same byte agree.
    const size_t bits = Type::basicSize(type) * 8;
    // For an s8 enum the entry -1 is stored as 0xFFFFFFFFFFFFFFFF; masked with 0xFF it equals a
    // plain reading of 0xFF. If two entries share a value, the first one names it.
    const uint64_t mask = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
    for (const auto& [v, n] : entries)
        if ((v & mask) == (value & mask))
            return n.c_str();
    return nullptr;
}

const Defs::FieldInfo* Defs::DescriptorSetInfo::findField(uint8_t fieldDescriptor) const
{
    auto it = fields.find(fieldDescriptor);
    return it == fields.end() ? nullptr : &it->second;
}

bool Defs::loadDocuments(const std::vector<std::pair<std::string, std::string>>& documents, std::string* error)
{
    try
    {
        Builder builder;
        // Keeps the parsed documents alive until build has run, because the builder holds pointers
        // to their elements.
        std::vector<std::unique_ptr<tinyxml2::XMLDocument>> docs;
        for (const auto& [name, text] : documents)
        {
            auto doc = std::make_unique<tinyxml2::XMLDocument>();
            if (doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
                fail(name, doc->ErrorLineNum(), std::string("malformed XML: ") + doc->ErrorName());
            builder.collect(*doc, name);
            docs.push_back(std::move(doc));
        }
        builder.build();
        // Reached only when everything was built, so a failed load changes nothing. A successful
        // one replaces the table, and pointers from earlier look-ups must no longer be used.
        m_sets = std::move(builder.sets);
        return true;
    }
    catch (const std::exception& e)
    {
        Application::logError("Descriptor definitions not loaded: %s", e.what());
        if (error)
            *error = e.what();
        return false;
    }
}

// One unusable file fails the whole load rather than leaving a table with gaps. A readable folder
// without .xml files loads as an empty table and counts as success.
bool Defs::loadFolder(const std::filesystem::path& folder, std::string* error)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    if (ec)
    {
        const std::string what = "cannot read " + folder.string() + ": " + ec.message();
        Application::logError("Descriptor definitions not loaded: %s", what.c_str());
        if (error)
            *error = what;
        return false;
    }
    // A fixed order makes the outcome repeatable: with a type defined in two files, the error
    // points at the later one by name.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> documents;
    for (const auto& f : files)
    {
        // The definitions steer what is sent to a device: a file others could
        // change is not read, nor one that is no regular file or too large.
        constexpr size_t MAX_FILE_BYTES = size_t(8) << 20;
        std::string      untrusted;
        int              code = 0;
        FILE*            fp   = nullptr;
        std::string      what;
        if (!Utility::FileSystem::mayLoadCode(f, &untrusted))
            what = "cannot use " + f.string() + ": " + untrusted;
        else if (!(fp = norv::C::norv_user_file_fopen(f.c_str(), &code)))
            what = "cannot open " + f.string() + ": " + norv::C::norv_user_file_error_text(code);
        // Covers both refusals above: when mayLoadCode says no, the file is not opened and fp is
        // still null.
        if (!fp)
        {
            Application::logError("Descriptor definitions not loaded: %s", what.c_str());
            if (error)
                *error = what;
            return false;
        }
        std::string text;
        char buf[65536];
        size_t n;
        // Stops soon after the limit is passed, so a file of any length costs at most 8 MiB and
        // one buffer of memory. Exactly 8 MiB is still accepted.
        while (text.size() <= MAX_FILE_BYTES && (n = std::fread(buf, 1, sizeof(buf), fp)) > 0)
            text.append(buf, n);
        const bool bad = std::ferror(fp);
        std::fclose(fp);
        if (bad || text.size() > MAX_FILE_BYTES)
        {
            what = bad ? "cannot read " + f.string() : f.string() + " is larger than 8 MiB";
            if (error)
                *error = what;
            return false;
        }
        documents.emplace_back(f.string(), std::move(text));
    }
    return loadDocuments(documents, error);
}

const Defs::DescriptorSetInfo* Defs::findDescriptorSet(uint8_t descriptorSet) const
{
    auto it = m_sets.find(descriptorSet);
    return it == m_sets.end() ? nullptr : &it->second;
}

// Finds a field, or null when the set or the field is unknown. An internal field also gives null
// unless includeInternal is set, so a caller cannot tell the two cases apart.
const Defs::FieldInfo* Defs::findField(uint8_t descriptorSet, uint8_t fieldDescriptor, bool sharedMapping,
                                       bool includeInternal) const
{
    // With sharedMapping, descriptors from 0xD0 up in sets 0x80 to 0xEF are looked up in the
    // shared set alone: set 0x80 with field 0xD3 goes there, with field 0x04 it stays in 0x80.
    if (sharedMapping && descriptorSet >= 0x80 && descriptorSet <= 0xEF && fieldDescriptor >= 0xD0)
        descriptorSet = SHARED_DATA_SET;
    const DescriptorSetInfo* set = findDescriptorSet(descriptorSet);
    const FieldInfo* field = set ? set->findField(fieldDescriptor) : nullptr;
    if (field && field->internal && !includeInternal)
        return nullptr;
    return field;
}

} // namespace Utility
