// What the texts of one frame cost before any of them is drawn.
#include <benchmark/benchmark.h>

#include "framework/text/Font.h"
#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"

namespace {

// DoNotOptimize makes each result count as used, here and in the label benchmark; otherwise the
// compiler could drop a call whose value nobody reads.
void TranslateAKey(benchmark::State& state) {
    const String key = u"データを選択してください";
    for (auto _ : state) benchmark::DoNotOptimize(Language::TranslateText(key));
}
BENCHMARK(TranslateAKey);

void MeasureALabel(benchmark::State& state) {
    const Font font;
    const String label = u"Bronze Sword +2";
    for (auto _ : state) benchmark::DoNotOptimize(font.StringWidthF(label));
}
BENCHMARK(MeasureALabel);

void LayOutATalkPage(benchmark::State& state) {
    // The layout is built and sized once, before the loop, so the time covers only SetText,
    // repeated with the same page on the same object.
    TextLayout layout(true, true);
    layout.SetSize(172, 60);
    const String page =
        u"Adventurers come to the village when it has <co=3366ff>something to offer</co>. Build an inn first!";
    for (auto _ : state) layout.SetText(page);
}
BENCHMARK(LayOutATalkPage);

}  // namespace
