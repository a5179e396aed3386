// The windows that event scripts open: a message with cheering or drooping figures, the newspaper, and a pause.
#include <algorithm>

#include "framework/compat/JInteger.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Property.h"
#include "framework/util/StringUtil.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"

namespace {

// How far the figures are below their place, by every second frame.
constexpr FixedArray EVENT_HAPPY_ANIME_OY = {13, 11, 10, 9, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0,
                                             0,  0,  1,  1, 2, 3, 3, 2, 2, 1, 1, 0, 0};
// The 25 entries last 50 frames, two for each; after that DrawThreeFigures holds the final 3, so
// the drooping figures come to rest a little below their place.
constexpr FixedArray EVENT_SAD_ANIME_OY = {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 6, 5, 4, 3, 2, 1, 1, 1, 2, 3};

constexpr int NEWS_LINES = 6;
constexpr int NEWS_LINE_SPACE = 6;

int NewsLinesPerPage() {
    // Thai pages hold seven lines, others six. MakeNews counts pages with this figure and
    // Draw_news scrolls by it, so both must keep asking here or lines would be skipped or shown
    // twice.
    return Language::GetLanguageCode() == u"th" ? NEWS_LINES + 1 : NEWS_LINES;
}

// The three sheets and the three images must be numbered consecutively in the event pack, since
// only the first of each is passed.
void DrawThreeFigures(Graphics& g, int firstSheet, int firstImage, int y, ArrayView<int> offsets, int frame) {
    const ResourceManager& pack = *AppData::GetInstance().resEvent_;
    // Past the end of the table the last entry stays in force. With the 25 sad offsets, frame 7
    // reads entry 3, and frame 60 would read entry 30 but is held at 24.
    const int offset = offsets[std::min(frame / 2, offsets.Length() - 1)];
    for (int i = 0; i < 3; ++i) {
        AppData::DrawSeb(g, 65 + 55 * i, y + offset, pack.seb[firstSheet + i], pack.img[firstImage + i], 0);
    }
}

void DrawReaction(Graphics& g, int mood, int frame) {
    // Limits drawing to y 67 to 145, the strip of the scene, so that figures pushed down by their
    // offsets are cut off at its lower edge and don't run into the message box.
    const ClipScope clip(g, 0, 67, 240, 79);
    if (mood == SubForm::EVENT_UNHAPPY) {
        DrawThreeFigures(g, AppData::RESEVENT_SEB_CHARASAD00, AppData::RESEVENT_IMG_CHARASAD00, 145, EVENT_SAD_ANIME_OY,
                         frame);
    } else if (mood == SubForm::EVENT_HAPPY) {
        DrawThreeFigures(g, AppData::RESEVENT_SEB_CHARAGLAD00, AppData::RESEVENT_IMG_CHARAGLAD00, 148,
                         EVENT_HAPPY_ANIME_OY, frame);
        // The two firework pictures lie one above the other, 24 pixels high, and change every ten
        // frames. Frame 35 gives 35 % 20 = 15, 15 / 10 = 1, so the picture starting at 24.
        g.DrawImage(AppData::GetInstance().resEvent_->img[AppData::RESEVENT_IMG_FIREWORK], 30, 67, 0,
                    frame % 20 / 10 * 24, 180, 24);
    }
}

void DrawEventMessage(Graphics& g, const String& message, int uncovered) {
    // The message is laid out in full each time and only the top `uncovered` pixels show, so lines
    // don't shift while the text is being revealed.
    const ClipScope clip(g, 0, 159, 240, uncovered);
    const bool japanese = MyFormBase::Jp();
    // Japanese text starts at the top of its area, while other languages are also centred
    // vertically in a slightly lower one.
    TextLayout::Draw(g, message, 28, 159, 182, japanese ? 49 : 46, SubForm::SC_WINDOW_BLACK, 6,
                     Graphics::ANCHOR_CENTER | (japanese ? 0 : Graphics::ANCHOR_MIDDLE));
}

}  // namespace

Ref<SubForm> SubForm::MakeEvent(const String& var_event, const std::optional<String>& arg) {
    // Tabs separate the entries, and `arg` is filled in before the split, so a tab inside `arg`
    // would start a new entry.
    const Array<String> entries = StringUtil::Split(arg ? StringUtil::Replace(var_event, *arg) : var_event, u"\t");
    const Ref<SubForm> form = New<SubForm>(TYPE_EVENT);
    form->eventIds_ = Array<int>(entries.Length());
    form->eventTexts_ = Array<String>(entries.Length());
    for (int i = 0; i < entries.Length(); ++i) {
        // Only the first "&" separates: the village's name may hold another.
        const int separator = entries[i].IndexOf(u'&');
        // The part before the separator must be a plain number. "5&A & B" gives the id 5 and the
        // text "A & B". Both arrays share one index, which is page_ when the window is updated and
        // drawn.
        form->eventIds_[i] = JInteger::ParseInt(entries[i].Substring(0, separator));
        form->eventTexts_[i] = entries[i].Substring(separator + 1);
    }
    return form;
}

bool SubForm::Update_event() {
    const int mood = eventIds_[page_];
    // Testing for a single frame keeps the jingle from starting again on each update while the
    // window is open.
    if (frame_ == 1 && mood == EVENT_UNHAPPY) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_KANASHIMI);
    if (frame_ == 1 && mood == EVENT_HAPPY) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI);
    if (IsDecidedAfterReveal()) formMan_->Pop();
    return true;
}

void SubForm::Draw_event(Graphics& g) {
    const int mood = eventIds_[page_];
    apdat_->DrawWindow(g, 222, 170, 0, u"イベント");
    apdat_->DrawBox(g, 15, 139, 224, 202);
    // Any mood other than EVENT_HAPPY gets the sad background, though DrawReaction adds figures
    // only for the two named moods.
    const int scene = mood == EVENT_HAPPY ? AppData::RESEVENT_IMG_BACK_GLAD : AppData::RESEVENT_IMG_BACK_SAD;
    g.DrawImage(apdat_->resEvent_->img[scene], 30, 67);
    DrawEventMessage(g, eventTexts_[page_], RevealHeight());
    if (frame_ >= REVEAL_END) Draw_waitMark(g, 213, 204);
    DrawReaction(g, mood, frame_);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

Ref<SubForm> SubForm::MakeNews(int id, const std::optional<String>& arg) {
    const AppData& apdat = AppData::GetInstance();
    const Ref<SubForm> form = New<SubForm>(TYPE_NEWS);
    form->name_ = apdat.newsTitles_[id];
    // Without an `arg`, the text is filled in with the village's name from the save.
    form->text_ = StringUtil::Replace(apdat.newsTexts_[id], arg ? *arg : apdat.save_->strs[AppData::SAVES_NAME]);
    form->textLay_ = New<TextLayout>(false, true);

    TextLayout& layout = *form->textLay_;
    layout.SetSize(159, 106);
    layout.SetColor(SC_STORY_TEXT);
    layout.SetLineSpace(NEWS_LINE_SPACE);
    layout.SetText(form->text_);
    // The layout must have its size, line space and text before this, because the height read
    // below depends on all of them.
    layout.Flush();

    // There is one gap fewer than there are lines, so a gap is added before dividing. With a line
    // step of 18, eight lines are 138 high, and (138 + 6) / 18 = 8.
    const int lines = Div(layout.GetHeight() + NEWS_LINE_SPACE, layout.GetLineStep());
    // Rounds up so that a part-filled last page counts: at six lines a page, 12 lines give 2 pages
    // and 13 give 3.
    form->pagesNum_ = (lines + NewsLinesPerPage() - 1) / NewsLinesPerPage();
    return form;
}

bool SubForm::Update_news() {
    // Here frame_ only drives the swing of the page arrows, so it may wrap at 20.
    frame_ = (frame_ + 1) % 20;
    StepByLeftRight(page_, pagesNum_);
    if (IsDecidePushed()) {
        // Deciding reads on and closes the window after the last page: of three pages, page_ 2
        // becomes 3 and the form is popped. Back closes it from any page.
        if (++page_ >= pagesNum_) formMan_->Pop();
    } else if (IsBackPushed()) {
        formMan_->Pop();
    }
    return true;
}

void SubForm::Draw_news(Graphics& g) {
    apdat_->DrawWindow(g, 194, 186, 0, Concat(LT(u"村の冒険だより"), u' ', page_ + 1, u'/', pagesNum_));
    DrawCommonImage(g, 29, 62, AppData::RESCOM2_IMG_WND_NEWSLOGO);  // despite its name, in the first common pack
    g.SetColor(SC_WINDOW_BLUE);
    SetFontSize(g, 11);
    g.DrawString(name_, 120, 69, Graphics::ANCHOR_CENTER);
    ResetFontSize(g);

    // Runs 0, 1, 2, 3, five frames each, moving the left arrow from 44 to 41 and the right one
    // from 193 to 196.
    const int outward = frame_ % 20 / 5;
    if (pagesNum_ >= 2) Draw_pageArrows(g, 44 - outward, 193 + outward, 46);
    apdat_->DrawBox(g, 31, 82, 210, 209);
    // The whole text is one layout, scrolled by full pages: with six lines a page and a step of
    // 18, page_ 1 starts 108 pixels down.
    textLay_->Draw(g, 41, 106, page_ * NewsLinesPerPage() * textLay_->GetLineStep());
    AddTouchAnywhere();
}

Ref<SubForm> SubForm::MakeWait(int wait) {
    const Ref<SubForm> form = New<SubForm>(TYPE_WAIT);
    form->wait_ = wait;
    return form;
}

bool SubForm::Update_wait() {
    if (--value1_ < 1) formMan_->Pop();
    return true;
}
