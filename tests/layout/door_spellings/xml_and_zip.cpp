// tinyxml2's and zlib's loaders that open paths themselves.
#include <tinyxml2.h>
#include <zlib.h>
#include <minizip/unzip.h>

bool doorXmlAndZip(const char* p)
{
    tinyxml2::XMLDocument doc;
    const bool loaded = doc.LoadFile(p) == tinyxml2::XML_SUCCESS && doc.SaveFile(p) == tinyxml2::XML_SUCCESS;
    gzFile gz = gzopen(p, "rb");
    unzFile zip = unzOpen64(p);
    return loaded && gz && zip;
}
