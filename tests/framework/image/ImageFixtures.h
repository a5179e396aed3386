// Small picture, animation and table files for the tests of this folder.
#pragma once

#include <string>
#include <vector>

#include "framework/image/ResourceManager.h"
#include "support/Archives.h"
#include "support/Drawing.h"

// Writes the low 16 bits of each value, high byte first: 300 becomes 01 2C and -1 becomes FF FF.
// Higher bits are dropped without notice.
inline std::string BigEndian(std::initializer_list<int> shorts) {
    std::string bytes;
    for (const int value : shorts) bytes += {static_cast<char>(value >> 8), static_cast<char>(value)};
    return bytes;
}

inline std::string PngFile(int width, int height, const std::function<uint32_t(int x, int y)>& argbAt) {
    const std::vector<uint8_t> png = MakeImage(width, height, argbAt)->GetImage()->EncodePng();
    return {png.begin(), png.end()};
}

inline std::string PngFile(int width, int height, uint32_t argb = 0xFFFF0000) {
    return PngFile(width, height, [argb](int, int) { return argb; });
}

// One key of a layer, by default a single pixel of image 0. A negative tex selects a shape or
// another special kind in place of an image. The tests fill keys by position as well as by name,
// so the order of the fields matters.
struct Key {
    int frame = 0;
    int tex = 0;
    int x = 0;
    int y = 0;
    int u = 0;
    int v = 0;
    int w = 1;
    int h = 1;
    int mirror = 0;
    int blend = 0;
    uint32_t color = 0xFFFFFFFF;
};

// An animation file of version 1.
inline std::string SebFile(int frames, const std::vector<std::vector<Key>>& layers) {
    std::string file = "\xFF" + BigEndian({static_cast<int>(layers.size()), frames});
    for (const std::vector<Key>& layer : layers) {
        file += BigEndian({static_cast<int>(layer.size())});
        for (const Key& key : layer) {
            file += BigEndian({key.frame, key.tex, key.x, key.y}) + static_cast<char>(key.blend);
            // An image carries a colour only when it blends; the shapes from -2 to -6 carry one
            // regardless, and other negative numbers have none. A plain image key thus takes 8 + 1
            // + 4 + 4 + 1 = 18 bytes, a blended one 22.
            if (key.tex >= 0 ? key.blend != 0 : key.tex <= -2 && key.tex >= -6) {
                // The colour goes out as two shorts: 0x80112233 becomes 0x8011 and 0x2233.
                file += BigEndian({static_cast<int>(key.color >> 16), static_cast<int>(key.color)});
            }
            if (key.tex >= 0 || key.tex == Seb::TEXID_HIDELINE) file += BigEndian({key.u, key.v});
            file += BigEndian({key.w, key.h});
            if (key.tex >= 0) file += static_cast<char>(key.mirror);
        }
    }
    return file;
}

inline Ref<Seb> MakeSeb(int frames, const std::vector<std::vector<Key>>& layers) {
    return New<Seb>(Bytes::CopyOf(SebFile(frames, layers)));
}

// Each call starts with a new manager, so nothing is carried over from an earlier load. Exceptions
// from Load pass through to the test.
inline Ref<ResourceManager> LoadArchive(const ArchiveEntries& entries) {
    const auto manager = New<ResourceManager>();
    manager->Load(Bytes::CopyOf(PackArchive(entries)));
    return manager;
}
