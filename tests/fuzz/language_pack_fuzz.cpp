// Any bytes as a downloaded language pack, taken in as the game takes one in from its language window: with the
// game's packaged data, its templates and formats, and the pack's texts put in place of the English in a text table.
#include <cstdint>

#include "GameRecords.h"
#include "framework/compat/Swallow.h"
#include "framework/compat/Types.h"
#include "framework/text/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BootedGame();
    const Bytes pack = Bytes::CopyOf(std::basic_string_view<uint8_t>(data, size));
    if (Language::SetLanguagePack(String(u"http://example.test/pack.csv"), pack, false)) {
        Language::ConvertLanguagePack(u"text.txt", Bytes::CopyOf(std::string("宿屋\tInn\n")));
    }
    TakeSwallowedErrors();
    return 0;
}
