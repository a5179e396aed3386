#pragma once

#include "framework/compat/Types.h"
#include "game/form/MyFormBase.h"

class ResourceManager;

// The title screen: the intro, the menu, and the save slots from which a game begins or goes on. There is one,
// AppData::frmTitle_.
class TitleForm : public MyFormBase {
public:
    static constexpr int STATE_MENU = 0;
    static constexpr int STATE_SAVESLOT = 1;
    static constexpr int MENU_START = 0;
    static constexpr int MENU_RANKING = 1;

    // The two kinds of record in a slot.
    static constexpr int SAVETYPE_SUSPEND = 0;  // written each week
    static constexpr int SAVETYPE_SAVE = 1;     // written by the player
    // The longest name of a village, in half-width characters, typed or offered.
    static constexpr int VILLAGE_NAME_LENGTH = 14;

    // The images of the title pack.
    static constexpr int RESTITLE_IMG_TITLE00 = 0;
    static constexpr int RESTITLE_IMG_WINDOW = 1;
    static constexpr int RESTITLE_IMG_LOGO = 2;
    static constexpr int RESTITLE_IMG_CURSOR = 3;
    static constexpr int RESTITLE_IMG_GRASS = 4;
    static constexpr int RESTITLE_IMG_TAVROAD = 5;
    static constexpr int RESTITLE_IMG_UPPER = 6;

    // The walking figures: how many, the columns of ta_data, where they walk, and whose looks they take.
    static constexpr int HOBJ_MAX = 20;
    static constexpr int HOBJP_EXIST = 0;
    static constexpr int HOBJP_PDATAID = 1;
    static constexpr int HOBJP_PX = 2;
    static constexpr int HOBJP_PY = 3;
    static constexpr int HOBJP_DIRECT = 4;  // 1 walks right, 0 left
    static constexpr int HOBJP_FRAME = 5;
    static constexpr int HOBJP_END = 6;
    static constexpr int TITLE_INIT_PY_MIN = 210;
    static constexpr int TITLE_INIT_PY_MAX = 217;
    static constexpr int TITLE_MOVE_V = 1;
    static constexpr FixedArray<int, 11> TITLE_GUEST = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    // The frames at which the logo appears, the logo has arrived, and the intro is over.
    static constexpr FixedArray<int, 3> title_anime = {10, 75, 100};
    // The icons of save data and of suspend data: x and y offset, then the source rectangle.
    static constexpr Table<int, 2, 6> IMG_SL = {{0, 0, 6, 3, 16, 16}, {-4, -2, 2, 23, 25, 20}};
    // The left and right soft key of each state, as indexes of AppData::softLabels_.
    static const Table<int, 2, 2> softLabels_;

    // Where the house banner leads: the store or, in the AMAZON edition, a page of the portal that the settings name.
    static const String tavroAdUrl_jp;
    static const String tavroAdUrl_en;
    static const String tavroAdAmazonUrl_jp;
    static const String tavroAdAmazonUrl_en;

    TitleForm();

    String ToString() const override;
    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    void SetTouchValue(int type, int value) override;
    bool Finish() override;
    bool OnTouchEvent(TouchEvent& e) override;

    void ChangeState(int state);
    void Init_newGameParam();  // the default names of the village and of its first adventurer
    // Agreed: the player has already been told in the save-slot menu that the slot's saves will be written over.
    void NewGame(bool agreed = false);
    void ContinueGame();
    void ShowSaveNotices();
    // What the slot window says over the slots: what a press of select on the marked row does.
    String SlotWindowHeading() const;
    String SlotWindowFoot() const;  // and at its foot, in other words

    void _draw(Graphics& g);
    void SmartBeginPaint(Graphics& g);
    void Draw_titleAnime(Graphics& g);
    void Update_titleAnime();
    void SetAppearCnt();
    void ResetHobjExist(int index);

    void LoadTvaroAdClickNum();
    void UpdateTavroAdClickNum();

    Ref<ResourceManager> resTitle_;
    int state_ = STATE_MENU;
    int selMenu_ = MENU_START;
    int selectSave_ = 0;          // the slot, 0 or 1
    int selectSaveType_ = 0;      // a SAVETYPE_
    String newGameName_;          // the new-game window edits it
    bool newGameAgreed_ = false;  // the new game may take the place of the slot's saves without asking again
    int titleFrame_ = 0;          // frames since Init; does not wrap
    int frame_ = 0;
    int POUND_PRESS_CNT = 0;  // updates for which "#" has been held
    bool STAR = false;        // the support functions are armed
    int tavroAdClickNum_ = 0;

    Table<int, HOBJ_MAX, HOBJP_END> ta_data;
    FixedArray<Int2, HOBJ_MAX> zsort_mhobj;  // a row of ta_data and its y, the farthest first
    int APPEAR_TIME = 0;                     // updates between two figures
    int apeear_cnt = 0;

private:
    // The logo starts this far above the bottom of the view, and slides down from there.
    static constexpr int LOGO_START = 432;
    static constexpr int LOGO_SLIDE = 181;

    // What the system save says of a record in the selected slot.
    struct SlotSummary {
        bool IsEmpty() const { return date == -1; }

        int date = -1;  // year * 10000 + month * 100 + week, each from 0
        String name;
        String money;
    };
    SlotSummary GetSummary(int saveType) const;

    void ApplyVolumes();
    // Returns the updates for which "#" was held, if it has just been released.
    int CountPoundKey();
    // These two give Update's result when it is to end there.
    // `pressed`: the select key of the intro's last update, which the menu takes.
    std::optional<bool> UpdateMenu(int poundReleasedAfter, bool pressed);
    std::optional<bool> UpdateSaveSlot();
    void TakeSlotMenuResult();
    void DeleteSelectedRecord();
    bool RestartFromBoot();

    // For support and for developers.
    void SendSaveToSupport();
    bool OfferReDownload();
    bool ResetDownloadedData();
    void DownloadSave();

    void DrawLogo(Graphics& g, int viewHeight);
    void DrawSubtitle(Graphics& g, int y);
    void DrawMenu(Graphics& g, int viewHeight);
    void DrawSlotWindow(Graphics& g, int top);
    void DrawSlotRow(Graphics& g, int saveType, int y);
    void DrawEmptySlotRow(Graphics& g, int saveType, int y);
    void DrawHouseBanner(Graphics& g, int viewHeight);
    void OnTapHouseBanner();
};
