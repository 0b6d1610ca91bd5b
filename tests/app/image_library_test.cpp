/*
 * Fills a temporary folder with usable and unusable picture names, indexes it, and checks which
 * model numbers resolve to which file, then that indexing a missing folder leaves nothing of the
 * old index.
 */
#include "app/image_library.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(ImageLibrary, IndexesPicturesByModelNumber)
{
    std::string tmpl = (fs::temp_directory_path() / "tl-app-images-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    for (const char* name : {"6284.png", "6284-side.png", "5310-front.JPG", "default.png", "notes.txt", "0.png",
                             "abc.png", "1234567890123.png", "7001.jpeg"})
        std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "9999.png"); // a folder is not a picture

    Utility::ImageLibrary library;
    // Models are counted, not files: 6284 has two pictures but counts once, beside 5310 and 7001.
    EXPECT_EQ(library.indexFolder(dir), 3u);
    ASSERT_NE(library.findImage(6284), nullptr);
    EXPECT_EQ(library.findImage(6284)->filename(), "6284-side.png"); // "-" sorts before "."
    EXPECT_EQ(library.findImage(5310)->filename(), "5310-front.JPG");
    EXPECT_EQ(library.findImage(7001)->filename(), "7001.jpeg");
    EXPECT_EQ(library.findImage(9999), nullptr);
    // A model without a picture gets default.png.
    EXPECT_EQ(library.imagePath(1).filename(), "default.png");

    EXPECT_EQ(library.indexFolder(dir / "missing"), 0u);
    EXPECT_EQ(library.findImage(6284), nullptr);
    EXPECT_EQ(library.imagePath(6284), fs::path());
    fs::remove_all(dir);
}
