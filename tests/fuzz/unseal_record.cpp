// Writes the plain content of a kept record, for the corpus of a fuzz target: the record store keeps a checksum of 8
// bytes before the content, and scrambles both with the build's key.
// usage: unseal_record RECORD OUTPUT
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/util/Encrypter.h"
#include "game/main/SaveKey.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
    constexpr int CHECKSUM_SIZE = 8;
    if (argc != 3) {
        std::fprintf(stderr, "usage: unseal_record RECORD OUTPUT\n");
        return EXIT_FAILURE;
    }
    const Bytes key(SAVE_KEY.Length() * 4);  // each integer with its low byte first, as the game expands it
    for (int i = 0; i < key.Length(); ++i) key[i] = static_cast<uint8_t>(SAVE_KEY[i / 4] >> (i % 4 * 8));
    const std::vector<uint8_t> sealed = platform::files::Read(argv[1]).value();
    if (sealed.size() < CHECKSUM_SIZE) return EXIT_FAILURE;
    const Bytes content = Bytes::CopyOf(std::basic_string_view<uint8_t>(sealed.data(), sealed.size()));
    Encrypter::Decode(content, key);
    platform::files::Write(argv[2], std::vector<uint8_t>(content.begin() + CHECKSUM_SIZE, content.end()));
    return EXIT_SUCCESS;
}
