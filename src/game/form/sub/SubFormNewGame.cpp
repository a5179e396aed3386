// The window in which the player names the village and its first adventurer, and starts the game.
#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/cfg/Config.h"
#include "framework/text/Language.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/TitleForm.h"
#include "game/form/sub/SubFormList.h"
#include "game/panel/MainPanel.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"

namespace {

// Edits the names and gender in place and starts the game from them. The village name lives in the
// title form's newGameName_ and the adventurer in characterData_[0]; drawing reads both back each
// frame, so a changed value shows by itself. Update_newGame moves the cursor over the rows and
// acts on select, while typed names arrive later through callbacks. The rows before ROW_START
// index FIELDS, so this enum and that table must keep the same order. StartGame may first ask
// about an automatic save, then creates the game and changes to its form.
enum { ROW_VILLAGE, ROW_ADVENTURER, ROW_GENDER, ROW_START, ROW_COUNT };

// In half-width characters.
constexpr int VILLAGE_NAME_LENGTH = TitleForm::VILLAGE_NAME_LENGTH;
// Twelve half-width characters are the six full-width ones promised by the prompt in
// AskAdventurerName; change both together.
constexpr int ADVENTURER_NAME_LENGTH = 12;

constexpr int FIELD_CENTER = 163;

// A row with an entry field. y is the top of its text, and the highlight, hand and touch area are
// offset from it.
struct Field {
    const char16_t* label;
    int y;
    int width;

    // The village field, 94 wide, starts at 163 - 47 = 116.
    constexpr int Left() const { return FIELD_CENTER - width / 2; }
};

constexpr FixedArray FIELDS = {Field{u"街の名前", 135, 94}, Field{u"冒険者の名前", 157, 82}, Field{u"性別", 178, 82}};

// The soft keys show nothing for as long as it lives.
class BlankSoftKeys {
public:
    explicit BlankSoftKeys(SubForm& form) : form_(form) { form.SetSoftLabel(u"", u""); }
    // A copy would set the labels back at its own end, while the first guard still wants them
    // blank.
    BlankSoftKeys(const BlankSoftKeys&) = delete;
    BlankSoftKeys& operator=(const BlankSoftKeys&) = delete;
    // Sets a fixed pair, nothing and back, instead of what stood there before, so the guard suits
    // only windows that use this pair.
    ~BlankSoftKeys() {
        form_.SetSoftLabel(AppData::softLabels_[AppData::SOFT_NONE], AppData::softLabels_[AppData::SOFT_MODORU]);
    }

private:
    SubForm& form_;
};

// The answer comes in a later frame.
void AskName(SubForm& form, const String& label, const String& current, int maxLength,
             MainPanel::OnFinishMethod onFinish) {
    // The labels are blanked before UpdateSoftLabel, so that call already works with the empty
    // ones. They come back when this function ends, which does not wait for the answer.
    const BlankSoftKeys blank(form);
    form.canvas_->UpdateSoftLabel();
    New<MainPanel>(label, current, maxLength)->Show(*form.canvas_, std::move(onFinish));
    form.formMan_->DrawAllForms();
}

void AskVillageName(SubForm& form) {
    // The callback captures its own Ref, because it runs after this function and its locals are
    // gone.
    const Ref<TitleForm> title = form.apdat_->frmTitle_;
    AskName(form, u"街の名前(全角７文字)", title->newGameName_, VILLAGE_NAME_LENGTH,
            [title](const std::optional<String>& name) {
                // No value leaves the old name in place.
                if (name) title->newGameName_ = *name;
            });
}

void AskAdventurerName(SubForm& form, const Ref<CharacterData>& adventurer) {
    AskName(form, u"冒険者の名前(全角６文字)", adventurer->GetName(), ADVENTURER_NAME_LENGTH,
            [window = RefOf(form), adventurer](const std::optional<String>& name) {
                // Without an answer changeName stays as it is too, so an unnamed adventurer goes
                // on following the gender.
                if (!name) return;
                adventurer->SetName(*name);
                // From here on ChooseGender leaves the name alone, even if the player confirmed
                // the suggested one.
                window->changeName = true;
            });
}

// Until the player has given a name, it follows the gender.
void ChooseGender(SubForm& form, CharacterData& adventurer) {
    // StepByLeftRight changes gender_ in place, so the old value is needed to tell whether
    // anything happened.
    const int before = adventurer.gender_;
    form.StepByLeftRight(adventurer.gender_, CharacterData::GENDER_STR.Length());
    if (adventurer.gender_ != before && !form.changeName) {
        adventurer.SetName(CharacterData::INIT_NAME[adventurer.gender_]);
    }
}

constexpr int ANSWER_KEEP = 1;  // the button marked first: an answer without thought loses nothing

// The new game's first automatic save takes the place of the slot's, which is another game's. A player who came
// through the save-slot menu has been told so there, and is not asked twice.
bool MayReplaceAutomaticSave(const AppData& apdat, int slot) {
    const Property& system = *apdat.sysSave_;
    // A date of -1 marks a slot without an automatic save. Dates and names are stored one after
    // another, so the slot is added to the index of the first.
    if (system.ints[AppData::SYSSAVEI_AUTO1_DATE + slot] == -1 || apdat.frmTitle_->newGameAgreed_) return true;
    Dialog dialog(Dialog::TYPE_YES_NO, u"はじめから");
    // The tab separates the values for <0> and <1>. Slots count from 0 but are shown from 1, so
    // slot 0 reads as 1.
    dialog.SetText(
        Language::LT(u"スロット<0>には「<1>」の自動セーブがあります。\n"
                     u"新しいゲームの最初の自動セーブがそれに置き換わります。\nはじめますか？",
                     Concat(slot + 1, u'\t', system.strs[AppData::SYSSAVES_AUTO1_NAME + slot])));
    dialog.SetPreselected(ANSWER_KEEP);
    // Any result other than the yes button keeps the old save.
    return dialog.Show() == Dialog::BUTTON_YES;
}

void StartGame(SubForm& form) {
    AppData& apdat = *form.apdat_;
    // A refusal just returns, and the window stays open with all that was entered.
    if (!MayReplaceAutomaticSave(apdat, apdat.frmTitle_->selectSave_)) return;
    try {
        // The form changes only after NewGame has succeeded. If it throws, the next line is
        // skipped and the player is still at this window.
        apdat.NewGame(apdat.frmTitle_->selectSave_, apdat.frmTitle_->newGameName_);
        form.formMan_->ChangeCurrentForm(apdat.frmGame_);
    } catch (const std::exception& e) {
        Swallow(e);
        // Drops whatever NewGame had put here before it threw, so that no half-made game stays
        // current.
        apdat.save_ = nullptr;
        if (Config::PRINT) Log::Info(e);
        form.Push(SubForm::MakeDialog(u"ゲーム開始に失敗しました"));
    }
}

void DrawLabels(Graphics& g, int gender) {
    {
        // The inner block ends the small font before the gender is drawn.
        const EnglishFontSize size(g, 9);
        for (const Field& field : FIELDS) DrawBlueLabel(g, field.label, 27, field.y + (SubForm::En() ? 1 : 0));
    }
    g.SetColor(gender == JobData::GENDER_MAN ? SubForm::SC_WINDOW_BLACK : SubForm::SC_WINDOW_RED);
    g.DrawString(CharacterData::GENDER_STR[gender], ByLanguage(62, 65), FIELDS[ROW_GENDER].y);
}

void DrawCursor(Graphics& g, int row) {
    // The start row has no entry in FIELDS, so indexing with it would run past the table.
    // Draw_btmMsg_touch gets its selected state instead.
    if (row == ROW_START) return;
    const Field& field = FIELDS[row];
    // Gender is switched with left and right, not typed, so it gets no highlight, and its hand
    // stands 14 inside the field instead of 4 outside.
    if (row != ROW_GENDER) {
        g.SetColor(SubForm::SC_WINDOW_SELECT);
        g.FillRect(field.Left(), field.y - 2, field.width, 16);
    }
    SubForm::Draw_handCursor(g, field.Left() + (row == ROW_GENDER ? 14 : -4), field.y + 8);
}

// A long name takes a smaller letter, so that it stays in its field and clear of the hand beside it.
void DrawName(Graphics& g, const String& name, const Field& field) {
    constexpr int NAME_SIZE = 11;
    constexpr int SMALLEST_SIZE = 7;
    int size = NAME_SIZE;
    // Tries 11, 10, 9 and 8, and stops at the first size that leaves 4 of the width free. If even
    // 8 is too wide, the loop ends at 7, which is used without a test.
    for (; size > SMALLEST_SIZE; --size) {
        const EnglishFontSize trial(g, size);
        if (g.StringWidth(name) <= field.width - 4) break;
    }
    const EnglishFontSize chosen(g, size);
    // Smaller letters move down by half of what they lost, to stay in the middle of the line: size
    // 7 moves by (11 - 7) / 2 = 2.
    DrawLabel(g, name, FIELD_CENTER, field.y + (NAME_SIZE - size) / 2, Graphics::ANCHOR_CENTER);
}

void DrawNames(Graphics& g, const String& village, const String& adventurer) {
    DrawName(g, village, FIELDS[ROW_VILLAGE]);
    DrawName(g, adventurer, FIELDS[ROW_ADVENTURER]);
}

void AddFieldTouches(Graphics& g) {
    for (int row = 0; row < FIELDS.Length(); ++row) {
        const Field& field = FIELDS[row];
        // The area is larger than the field, for a finger: for the village it reaches from x 106
        // to 220 and from y 128 to 154. The value carries the row.
        GameView::AddTouch(g, GameView::ID_SLIST, field.Left() - 10, field.y - 7, field.width + 20, 26,
                           GameView::VALUE_SELECT | row);
    }
    const Ref<Seb>& arrows = CommonSheet(AppData::RESCOM_SEB_ARROW02);
    // The arrows report the ids of the left and right keys, the pair that changes the gender.
    GameView::AddTouch(g, GameView::ID_ARROW, 118, 185, arrows, 3, GameView::KEYID_LEFT,
                       TouchOption::Create()->Margin(30, 5, 20, 4));
    GameView::AddTouch(g, GameView::ID_ARROW, 210, 185, arrows, 0, GameView::KEYID_RIGHT,
                       TouchOption::Create()->Margin(5, 20, 20, 4));
}

}  // namespace

bool SubForm::Update_newGame() {
    // These keys do nothing here: the update runs again without their press.
    for (const int key : {Canvas::KEY_1, Canvas::KEY_3, Canvas::KEY_7, Canvas::KEY_9}) {
        if (canvas_->CheckKeyPulse(key)) return false;
    }
    // Adding ROW_COUNT - 1 instead of subtracting 1 avoids a negative remainder: from row 0, (0 +
    // 4 - 1) % 4 = 3, the last row.
    if (canvas_->CheckKeyPulse(Canvas::KEY_UP)) select_ = (select_ + ROW_COUNT - 1) % ROW_COUNT;
    if (canvas_->CheckKeyPulse(Canvas::KEY_DOWN)) select_ = (select_ + 1) % ROW_COUNT;

    const Ref<CharacterData> adventurer = apdat_->characterData_[0];
    // Runs whichever row is marked, so left and right change the gender from anywhere in the
    // window.
    ChooseGender(*this, *adventurer);

    // Select has no effect on the gender row. The return below also keeps back from being handled
    // in the same update, when StartGame may already have changed the form.
    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (select_ == ROW_VILLAGE) AskVillageName(*this);
        if (select_ == ROW_ADVENTURER) AskAdventurerName(*this, adventurer);
        if (select_ == ROW_START) StartGame(*this);
        return true;
    }
    if (!IsBackPushed()) return true;
    // Marks leaving by back, and has to be set before the window is popped.
    result_ = -1;
    return Pop();
}

void SubForm::Draw_newGame(Graphics& g) {
    apdat_->DrawWindow(g, DEF_WSIZE_W7, DEF_WSIZE_H7, 0, u"はじめから");
    apdat_->DrawBox(g, 17, 48, 219, 193);
    // The figure's image comes from this job record. Until it exists, the window stays empty and
    // registers no touch areas.
    if (!JobData::adventureJobData) return;

    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_BACK_GLAD), 30, 65, 0, 9, 180, 63);
    g.SetColor(52, 133, 255);
    g.DrawRect(30, 65, 179, 62);

    const Ref<CharacterData> adventurer = apdat_->characterData_[0];
    DrawLabels(g, adventurer->gender_);
    // Comes before the names, because the highlight fills the field and would cover them.
    DrawCursor(g, select_);
    DrawNames(g, apdat_->frmTitle_->newGameName_, adventurer->GetName());

    const int step = panel::WalkStep(frame_);
    // DrawDispPlayer is not told whom to draw; it depends on the data set here just before.
    UserData::SetDispPlayerData(AgentPoses::SEB_H_WALK, JobData::adventureJobData->GetImgId(adventurer), step,
                                panel::FACE_LEFT, frame_);
    UserData::DrawDispPlayer(g, FIELD_CENTER, 195, 0, step);

    Draw_btmMsg_touch(g, u"ゲームを開始する", 120, 206, select_ == ROW_START, select_ == ROW_START, ROW_START);
    AddFieldTouches(g);
}
