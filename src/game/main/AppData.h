#pragma once

#include <vector>

#include "framework/compat/Types.h"
#include "game/data/BaseData.h"
#include "game/main/EventIds.h"
#include "game/main/GameConstants.h"
#include "game/main/PopupMessage.h"
#include "game/main/ResourceIds.h"
#include "game/main/SaveSlots.h"
#include "game/main/WorldEffect.h"
#include "game/world/WorldList.h"

class AccessoryData;
class ArmourData;
class AsEventData;
class BootForm;
class Camera;
class Canvas;
class Character2;
class CharacterData;
class DelayEvent;
class EventData;
class FormBase;
class GameForm;
class Graphics;
class Image;
class ItemData;
class ItemObj;
class JobData;
class MAA;
class MagicPotRecipe;
class Map;
class Mapchip;
class MapchipData;
class MissibleObj;
class MonsterData;
class PopularBonus;
class Property;
class Quest;
class QuestData;
class RankUpTerm;
class RecordStore;
class ResourceManager;
class Seb;
class SubForm;
class Tenant;
class TenantData;
class TitleForm;
class WeaponData;

// The state that the whole game shares: screens, resource packs, saves, data tables and the lists of the world. Its
// operations lie in one source file for each topic, its constants in the base classes.
class AppData : public GameConstants, public SaveSlots, public ResourceIds, public EventIds, public WorldEffectTables {
public:
    // The values for the "<0>", "<1>", … of a text, joined by tabs.
    using TextArgs = std::optional<String>;
    // Search nodes by [y][x], each with the NODE_ columns.
    using NodeMap = Array<Array<Array<int>>>;

    static constexpr int DAY_SECOND1 = 80;
    static constexpr int FRAME_TIME1 = 43200 / (DAY_SECOND1 * 20);  // game seconds in a frame

    static constexpr const char16_t* NEWS_ANNOUNCEMENT = u"村の冒険だより<br>が発行されました";

    // The z-sort storage of a view 240 wide that shows the world to 240 below the top of the screen. A larger view
    // has more records, more records to a depth, and deeper depths (FitZSortObjects).
    static constexpr int GAME_OBJECT_POOL_SIZE = 768;
    static constexpr int ZSORT_BUCKET_NUM = 720;
    static constexpr int ZSORT_VIEW_SIDE = 240;

    static constexpr Table<int, 4, 2> DIRECT1{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The width of each battle parameter's icon.
    static constexpr FixedArray<int, 4> ICON_EP_LEN{17, 25, 24, 25};

    static constexpr FixedArray<int, 4> BGM{0, 1, 2, 3};
    static constexpr FixedArray<int, 22> SE{4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                            15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    static constexpr FixedArray<int, 2> SHOP_SE{RESSOUND_SND_SE_KIRAN2, RESSOUND_SND_SE_KIRAN1};
    static const Array<Array<String>> SOUND_FILENAME;  // [0] the music, [1] the first effects
    static const Array<String> softLabels_;            // by SOFT_ number

    static const Array<Array<String>> RSFILENAMESS;  // the names of the records, by record store
    // The downloadable packs, and how many resource records stay after so many of them.
    static const Array<String> strDatFileName_;
    static constexpr FixedArray<int, 8> dateFileHead_{0, 1, 2, 3, 4, 5, 6, 8};

    // What a fresh system save and a fresh game save are copied from.
    static const Array<Ref<Property>> defSysSaveP_;
    static const Array<int> defSysSaveI_;
    static const Array<int64_t> defSysSaveL_;
    static const Array<String> defSysSaveS_;
    static const Array<Bytes> defSysSaveB_;
    static const Array<Ref<Property>> defSaveP_;
    static const Array<int> defSaveI_;
    static const Array<int64_t> defSaveL_;
    static const Array<String> defSaveS_;
    static const Array<Bytes> defSaveB_;

    // Init composes the first three from the configuration; the others stay empty.
    static inline String CGI_COMMON_QUERY;
    static inline FixedArray<String, 4> CGI;
    static inline String URL;
    static inline String HOST;
    static inline String URL_CGI;
    static inline String URL_DAT;
    static inline String SITE_URL;
    static inline String VERSIONUP_URL;

    static inline AppData* instance_ = nullptr;
    static inline Canvas* canvas_ = nullptr;
    static inline UserData* udat_ = nullptr;
    static inline int currentSaveSlot_ = 0;  // 0 or 1
    static inline Array<String> talks_;

    // The first call runs Init; calls from inside Init get the object as far as it has come.
    static AppData& GetInstance();
    // Touches nothing outside the object.
    AppData();
    ~AppData();
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;
    void Init();

    // Sound, soft keys and the screen stack

    void PlayBgm(int bgm);
    void PlayBgmMain();
    void PlaySe(int se);
    // Silences the music while it plays.
    void PlayJingle(int jingle);
    int GetMainBGM() const { return 0; }
    // Whether the soft key that shows this label, or else `key`, was just pressed. Consumes the press.
    bool IsPushSoftLabel(int softlabel, int key = 0);
    // Whether the soft key that shows this label is held.
    bool IsPushStateSoftLabel(int softlabel);
    bool IsTopForm(const Ref<FormBase>& form);
    bool RemoveAllMenuForms();
    // Directly above the screen that is being updated: of several windows, the first pushed shows first.
    bool Push(const Ref<FormBase>& form);
    bool ShowNews(int id, const TextArgs& arg);
    static void Gc();
    static void Print(const String& str);

    // Games and saves

    void NewGame(int slot, const String& name);
    void SaveGame(bool automatic = false);
    // Keeps a failed save in the error text of the system save, and returns what to tell the player: `message` with
    // saveLine_ for its placeholder, the slot that keeps its last save, and why, in the game's words.
    String NoteSaveFailure(const String& message, const std::exception& e);
    // A record that fails to load is kept aside, and saveNotices_ tells the player; the map is left as a fresh start
    // leaves it.
    void LoadGame(int slot, bool automatic = false);
    // The bytes that a save would now write in that section.
    Bytes SaveSection(int section);
    // Notes in the system save what the title screen shows of a saved game.
    void UpdateSummary(const Property& save, int slot, bool automatic);
    void InitSystemSaveData();
    // False when the store is empty. A system save that cannot be used is kept aside under another name, and one that
    // is missing or kept aside is made again from the saved games that can be read; those that cannot are kept aside
    // too, so that no new game writes over them. saveNotices_ then tells the player.
    bool LoadSystem();
    // A game record carries its event counters as a nested record; the system save has none.
    static bool IsGameRecord(const Bytes& payload);
    // Throws FormatException when a payload cannot be used as that record of the system store; an empty one can.
    static void CheckRecordKind(int record, const Bytes& payload);
    // Never throws. When the disk refuses the write, the stored record stays as it was and the game goes on.
    void SaveSystem();
    // Hands the online service its blocks of the system save, and takes them. When one does not read, the record is
    // kept aside as a damaged one is, saveNotices_ says so, that block begins anew and false is returned, for the
    // record to be written again; a record without them leaves the service's data as it is.
    bool LoadServiceBlocks(const RecordStore& store);
    Bytes ServiceBlocks() const;
    void RebuildSystemSave(const RecordStore& store);
    // Gives a slot that the system save calls empty the summary of a record that is there nonetheless.
    void RestoreUnwrittenSummaries(const RecordStore& store);
    void RebuildSummary(const RecordStore& store, int slot, bool automatic);
    bool FollowRecord(const RecordStore& store, int slot, bool automatic);
    // Gives a slot the summary of its record; false when the record is empty. Throws what keeps it from being used.
    bool ReadSummary(const RecordStore& store, int slot, bool automatic);
    void KeepUnusableSystemSave(const RecordStore& store, const std::exception& e);
    // A damaged record that the disk would not let be kept aside stays where it is, held: returns the name it was kept
    // under, or an empty one when it is held.
    String SetAsideOrHold(const RecordStore& store, int record);
    // Keeps a held or unread record aside before anything is written in its place; throws while that fails, so that
    // nothing is.
    void KeepHeldRecordAside(int record);
    void KeepUnloadableGame(int slot, bool automatic, const std::exception& e);

    int64_t GetHighScore() const;
    void SetHighScore(int64_t score);
    int64_t GetNetHighScore() const;
    void SetNetHighScore(int64_t score);
    int64_t GetMoneyHighScore() const;
    void SetMoneyHighScore(int64_t score);
    int64_t GettMoneyNetHighScore() const;
    void SettMoneyNetHighScore(int64_t score);

    // Counted blocks. `size` is the length of the result; -1 takes the stored count.
    static Bytes BooleanToByteArray(ArrayView<bool> bools);
    static Array<bool> SbyteArrayToBoolean(const Bytes& src, int size = -1);
    static Bytes IntToByteArray(ArrayView<int> ints);
    static Array<int> SbyteArrayToInt(const Bytes& src, int size = -1);
    static void SerializeScripts(OutputStream& os, const Vector<Array<int>>& scripts);
    static Vector<Array<int>> DeserializeScripts(InputStream& stream);

    // Events and scripts. A run returns the window of its last line, if that opened one; it is already pushed.

    // Without `args` the texts get the village's name. `argi` holds the integers that script lines can refer to.
    Ref<SubForm> ExecEvent(int id, const TextArgs& args = std::nullopt, const Array<int>& argi = nullptr);
    bool CheckAlreadyEvent(int id) const;
    bool CheckTermScript(const EventScript& terms) const;
    bool CheckTermScript(const Array<int>& term) const;
    // From `line` on. The speaker is a SubForm::TALK_TYPE_ and a record's index, -1 for none.
    Ref<SubForm> ExecuteScript(const EventScript& script, bool popup, const TextArgs& args, const Array<int>& argi,
                               int line, int talkCharaType = 0, int talkCharaIndex = -1);
    // The single line `scr`.
    Ref<SubForm> ExecuteScript(const Array<int>& scr, bool popup, const TextArgs& args, const Array<int>& argi,
                               const EventScript& script = nullptr);
    // The number under which a waiting script is saved, -1 when it has none; and back, null for no script.
    int GetDelayId(const EventScript& script) const;
    EventScript GetDelayScript(int delayId) const;
    // False for a number in the range of a table that has no such row.
    bool IsDelayIdOfTables(int delayId) const;
    void UpdatePassiveScript() {}

    // Pop-up messages. `id` picks the text from UserData::PUP_STR.

    void AddPopupMessage(int id, const TextArgs& args = std::nullopt);
    void AddPopupMessage(int id, const TextArgs& args, int wait);
    // A finished text. Here `wait` is the counter's first value, so a delay is negative.
    void AddPopupMessage(int id, const String& msg, int wait, int time);
    void AddPopuupMessageLvUp(int id, const TextArgs& args, ArrayView<Int2> param, int charaDataId);
    void AddPopuupMessageBossExist(int id, const TextArgs& args, ArrayView<int> param);
    void AddPopuupMessageGetTPoint(int id, const TextArgs& args, ArrayView<int> param);
    void AddPopupScriptBuffer(const Array<int>& script, int popId, const std::optional<String>& popMsg);
    bool ChExistPopup(int id) const;
    int GetExistPopupNum(int id) const;
    Ref<PopupMessage> GetPopupMessage(int key) const;
    void RemovePopupMessages(int id);
    void ClearPopupMessages();
    void UpdatePopupMessage();
    void DrawPopupMessage(Graphics& g, int bottom);
    // `standing`: the line is alone at the foot of the view, and shows the secretary whole.
    void Draw_helpMessage(Graphics& g, const String& text, int y, bool standing = false);
    void Draw_helpMessage2(Graphics& g, const String& text, int y, ArrayView<Int2> param, int charaDataId);
    void Draw_helpMessage_bossExist(Graphics& g, const String& text, int y, ArrayView<int> param);
    void Draw_helpMessage_townPoint(Graphics& g, const String& text, int y, ArrayView<int> param);
    void Sb_clear() { sb_ = {}; }

    // Money and the calendar. Months count from 0; a time of day is in seconds from midnight.

    // Both book the amount under a UserData::RECORD_ID_ and return the new money, which may be negative.
    int64_t AddMoney(int add, int recordId);
    int64_t SubMoney(int sub, int recordId);
    bool ChPayMoney(int cost) const;
    static int GetSeason(int month);
    int GetSeason() const;
    static int DateToTime(int year, int month, int day, int time);
    static int DateToDays(int year, int month, int week);
    static int FrameToMilliSecond(int frame);
    static int GetTime(int week, int time);
    static bool CheckTimeZone(int time, int start, int end);
    static bool CheckNightTime(int time);
    static bool CheckSleepingTime(int time);

    // Arithmetic, geometry and placement

    // The lower bound wins when the two cross.
    static constexpr int Clamp(int val, int min, int max) { return ClampMin(ClampMax(val, max), min); }
    static constexpr int64_t Clamp(int64_t val, int64_t min, int64_t max) { return ClampMin(ClampMax(val, max), min); }
    static constexpr float Clamp(float val, float min, float max) {
        const float capped = val > max ? max : val;
        return capped < min ? min : capped;
    }
    static constexpr int ClampMin(int val, int min) { return val < min ? min : val; }
    static constexpr int64_t ClampMin(int64_t val, int64_t min) { return val < min ? min : val; }
    static constexpr int ClampMax(int val, int max) { return val > max ? max : val; }
    static constexpr int64_t ClampMax(int64_t val, int64_t max) { return val > max ? max : val; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static void Sort(const Array<int>& list);        // ascending
    static void BubbleSort(const Array<int>& list);  // descending
    static int SearchInteger(const Array<int>& array, int key);
    static int GetStockTotal(const Array<int>& stock);
    static int GetAllStock(int /*itemId*/) { return 0; }
    static Array<int> IntegerVectorToIntAry(const Vector<int>& ary);
    static Array<int> GetIntArray(const String& src);
    static Array<Array<int>> GetInt2Array(const String& src);
    // By `dir` quarter turns.
    static Int2 RotatePoint(int x, int y, int dir);
    static int GetIsometricX(int xi, int yi);
    static int GetIsometricY(int xi, int yi);
    static bool CheckPointInPolygon(int x, int y, ArrayView<Int2> aPoint);
    // `priority` if it is a neighbour, else the cheapest one; null when none has a cost.
    static Array<int> GetNearNeighborNode(const NodeMap& nodeMap, int x, int y, const Array<int>& priority = nullptr);
    static Array<Array<int>> GetNeighborNodeList(const NodeMap& nodeMap, int x, int y);
    static bool ChTenantHitTenant(const Ref<Tenant>& t1, const Ref<Tenant>& t2);
    // Removes every facility that has lost a cell of its footprint.
    void ChTenantMapchip();

    // Depth-sorted drawing: clear, insert, then draw. Depths run from -120 to 599 in a view as high as a phone's, and
    // as much further as a higher view reaches; what does not fit is dropped.

    // Also makes room for the world's view as it is now (ViewArea), so that it is drawn whole at any size.
    void ClearZSortObjects();
    void FitZSortObjects(int viewWidth, int viewBottom);
    void InsertGameObject(int type, int id, int depth, int img, int seb, int frame, int x, int y, bool dark = false,
                          int layer = -1);
    // Without an image. Only the type of `dark` tells a call of this form from one of the other.
    void InsertGameObject(int type, int id, int depth, int seb, int frame, int x, int y, bool dark = false);
    void DrawZSortObjects(Graphics& g, bool offscreen = false, int typeBits = GOBJTYPEBITS_ALL);

    // World effects. (sx, sy) is on the map's screen, before the camera; `wait` is in ticks.

    void AddEffectDamage(int sx, int sy, int value, int state, int wait = 0);
    void AddEffectDamage2(int sx, int sy, int value, int state, int wait = 0);
    void AddEffectMoneyUp(int sx, int sy, int value, int wait);
    void AddEffectMoneyMonsterUp(int sx, int sy, int value, int wait);
    void AddEffectCoin(int sx, int sy, int wait);
    void AddEffectMagicStart(int sx, int sy);
    void AddEffectExplosion(int sx, int sy);
    void AddEffectRecover1(int sx, int sy);
    void AddEffectRecover2(int sx, int sy);
    void AddEffectSatSmoke(int sx, int sy);
    void AddEffectCharge(int sx, int sy);
    void AddEffectFire(int sx, int sy);
    void AddEffectIce(int sx, int sy);
    void AddEffectLighting(int sx, int sy);
    void AddEffectSatSmoke(int effId, int wait, int sx, int sy);
    void AddEffectSatSmokeDestruct(int wait, int sx, int sy);
    void AddEffectDropItem(int wait, int sx, int sy);
    void AddEffectTenantOpen(int wait, int sx, int sy);
    void AddEffectMagic(int efMagicIndex, int wait, int sx, int sy);
    // In view coordinates. State 0 is a gain, 1 a loss.
    void AddEffectTownPP(int sx, int sy, int value, int state, int wait);
    void UpdateEffect();
    void DrawEffect(Graphics& g);
    void RemoveeEffect();
    // A number whose digits drop in from the left as `cnt` grows.
    void DrawNumImage_damage(Graphics& g, int seb, int64_t value, int x, int y, int padding, int cnt, int anchor);

    // Requests to the game's service. They block, and throw when they fail. An absent value drops its key.

    static String MakeQuery(const String& query, const std::optional<String>& param);
    static String CgiGetScoreURL(const std::optional<String>& m);
    static Bytes CgiGetScore(const std::optional<String>& m);
    static String CgiRegistScoreURL(const std::optional<String>& m, const std::optional<String>& s,
                                    const std::optional<String>& r);
    static Bytes CgiRegistScore(const std::optional<String>& m, const std::optional<String>& s,
                                const std::optional<String>& r);
    static String CgiRankingURL(const std::optional<String>& m, const std::optional<String>& r,
                                const std::optional<String>& p);
    static Bytes CgiRanking(const std::optional<String>& m, const std::optional<String>& r,
                            const std::optional<String>& p);
    static String GetCgiUrl(int cgiId);
    static Array<Bytes> PhpDlFile(const std::optional<String>& dir, const String& file);
    static String GetHttpErrorText();
    void ResourceReDownload();
    // Puts each record into the slot of its id. The only kind of list is DATA_EVENT.
    static Array<Ref<EventData>> AdjustDataList(const Array<Ref<EventData>>& list, int id);

    // The support upload, which runs its own loop until it is complete or abandoned

    // Type 0 sends the current slot, 1 the system save with the first slot, 2 the scratch pads.
    void SendSaveData(const String& text, int type = 0);
    void SendSaveData(const String& text, bool scratchpad);
    void Draw();
    static void Post(const String& url, const String& file, const String& index, const String& date, const Bytes& data);

    // Sprite frames, drawn part by part without the sheet's flips and blends

    // With `img` in place of the sheet's own image.
    static void DrawSeb(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Ref<Image>& img, int frame);
    // The top-left thousandths of each part. Returns the rightmost x reached.
    static int DrawSeb(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Array<Ref<Image>>& imgs, int frame,
                       int w1000, int h1000, int maxWidth = -1, int maxHeight = -1);
    // From `ucnt` cells further right, or `vcnt` cells further down, in the image.
    static void DrawSeb(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Array<Ref<Image>>& imgs, int frame,
                        int ucnt);
    static void DrawSebV(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Array<Ref<Image>>& imgs, int frame,
                         int vcnt);
    // Mirrors the layout about x, but not the images.
    static void DrawSebReverse(Graphics& g, int x, int y, const Ref<Seb>& sheet, int frame,
                               const Array<Ref<Image>>& imgs);
    // -1 keeps the part's own size.
    static void DrawSebScale(Graphics& g, int x, int y, const Ref<Seb>& sheet, int frame, int width, int height);
    // {x, y, width, height} around the whole animation.
    static FixedArray<int, 4> GetBRectSeb(const Ref<Seb>& sheet, int x, int y, int frame);
    // A point on an edge is outside, but rectangles that touch do collide.
    static bool ColRect(int x, int y, int left, int top, int right, int bottom);
    static bool ColRect(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2);
    static bool ColRect(float left1, float top1, float right1, float bottom1, float left2, float top2, float right2,
                        float bottom2);

    // Numbers. `seb` is a digit sheet of resCom_; anchor 1 is left, 2 centre and 4 right.

    // A character of `header` or `footer` picks the frame that lies as far from 0 as it does from '0'.
    void DrawNumImage(Graphics& g, int seb, const String& header, int64_t value, const String& footer, int x, int y,
                      int padding = 0, int anchor = 1);
    void DrawNumImage(Graphics& g, int seb, int64_t value, int x, int y, int padding = 0, int anchor = 1);
    void DrawNumImageComma(Graphics& g, int seb, int64_t in_value, int x, int y, int padding, int comma_padding,
                           int anchor);
    static String CommaSeparate(int64_t value);
    // The number of decimal digits.
    static int GetFig(int64_t value);
    // A number with its unit or sign, ending at dx.
    void Draw_money(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_parsent(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_count(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_count2(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_count3(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_count4(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_plusValue(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_minusValue(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_multiValue(Graphics& g, int dx, int dy, int64_t value, int seb);
    void Draw_div(Graphics& g, int dx, int dy, int64_t value1, int64_t value2, int seb);
    // `num` plus signs that end, or begin, at dx.
    void Draw_plus(Graphics& g, int dx, int dy, int num, int seb);
    void Draw_plus_left(Graphics& g, int dx, int dy, int num, int seb);
    // Medals: right-aligned, left-aligned, and always as a count.
    void Draw_medal(Graphics& g, int dx, int dy, int num);
    void Draw_medal2(Graphics& g, int dx, int dy, int num);
    void Draw_medal3(Graphics& g, int dx, int dy, int num, bool isEnuough);
    void Draw_star(Graphics& g, int dx, int dy, int starNum, int starMax);

    // Windows, boxes, meters and scroll bars. They leave the last colour that they used.

    // Centred, and moved down by GTop. T_S is the title.
    void DrawWindow(Graphics& g, int GWidth, int GHeight, int GTop, const std::optional<String>& T_S, int off_y = 0);
    // Only the background.
    void DrawWindow2(Graphics& g, int GWidth, int GHeight, int GTop);
    // Untitled, with its top-left corner at (dx, dy).
    void DrawWindow3(Graphics& g, int dx, int dy, int GWidth, int GHeight);
    // Boxes are drawn half the top bar lower than their coordinates say. Mode 1 has white corners.
    void DrawBox(Graphics& g, int BoxX1, int BoxY1, int BoxX2, int BoxY2, int mode = 0);
    void DrawBox_whiteConner(Graphics& g, int BoxX1, int BoxY1, int BoxX2, int BoxY2);
    static void DrawBox2(Graphics& g, int BoxX1, int BoxY1, int BoxX2, int BoxY2);
    static void DrawArcRect(Graphics& g, int x, int y, int w, int h, int r);
    static void FillArcRect(Graphics& g, int x, int y, int w, int h, int r);
    // The first colour fills, the second outlines.
    static void DrawFillArcRect(Graphics& g, int x, int y, int w, int h, int r, int r0, int g0, int b0, int r1, int g1,
                                int b1);
    // Red, green and blue of the frame, the face, the light edge and the dark edge.
    static void Draw3DBox(Graphics& g, int offset_x, int offset_y, int width, int height,
                          const Table<int, 4, 3>& colors);
    // Only the ring around a sprite frame or a piece of an image.
    void DrawOutline(Graphics& g, int x, int y, const Ref<Seb>& seb, const Array<Ref<Image>>& images, int frame,
                     int lineWidth, int color);
    static void DrawOutline(Graphics& g, int x, int y, const Ref<Image>& img, int u, int v, int w, int h, int lineWidth,
                            int color);
    static void DrawMeter(Graphics& g, int x, int y, int value, int max, int scaleNum, bool reverse, int anchor,
                          int height = 12);
    // `largeChange` is the size of a page.
    static void DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange);
    static void DrawHorizontallScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange);
    // These register a bar that the game view draws and the player can drag.
    static void DrawVerticalScroll2(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange);
    static void DrawVerticalScroll2_page(Graphics& g, int x, int y, int w, int h, int value, int maximum,
                                         int largeChange);
    // A text, highlighted when active. The first form returns its touch rectangle; the second has a highlight of
    // width w. Only the place of the bool tells them apart.
    static FixedArray<int, 4> DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active,
                                          int margin, int cursor, const Ref<FormBase>& form, int frame);
    static void DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, int cursor,
                            const Ref<FormBase>& form, int frame);
    // {start, end} of cell `index` when the span is cut into `max` equal cells.
    static Int2 GetEvenlyDivisionArea(int left, int right, int padding, int index, int max);
    // A speech balloon centred on dx.
    void Draw_fukidashi(Graphics& g, const String& str, int dx, int dy);
    static void DrawIcon(Graphics& /*g*/, int /*x*/, int /*y*/, int /*icon*/) {}

    // Screens

    Ref<BootForm> frmBoot_;
    Ref<TitleForm> frmTitle_;
    Ref<GameForm> frmGame_;

    // Resource packs

    Ref<ResourceManager> resCom_;
    Ref<ResourceManager> resCom2_;
    Ref<ResourceManager> resHuman_;
    Ref<ResourceManager> resMonster_;
    Ref<ResourceManager> resWeapon_;
    Ref<ResourceManager> resEffect_;
    Ref<ResourceManager> resEvent_;
    Ref<ResourceManager> resMapChip_;
    Ref<ResourceManager> resAmazonBnr_;
    Ref<ResourceManager> resSound_;

    // Saves

    Ref<Property> sysSave_;
    // What the title screen has to tell of the saves: a text, and the pieces for its placeholders as they are shown,
    // kept apart so that a path is named whole whatever it holds.
    struct SaveNotice {
        String text;
        Vector<String> pieces;
    };
    Vector<SaveNotice> saveNotices_;
    int heldRecords_ = 0;    // a bit for each damaged record of the system store that is still in its place
    int unreadRecords_ = 0;  // a bit for each record that the disk or its rights kept from being read at the start
    String holdReason_;      // why the last record to be held could not be kept aside
    // A packaged file that could not be read, so that a failed game blames it and not the save; empty when none.
    String damagedData_;
    Ref<Property> save_;  // null until a game is started or loaded
    int saveLine_ = 0;    // how far the last save got
    // The saves that failed since the start, and what the player was told of the last one.
    int saveFailures_ = 0;
    String lastSaveFailure_;

    // Texts

    Array<int> newsTypes_;
    Array<String> newsTitles_;
    Array<String> newsTexts_;
    Array<String> manualTexts_;
    Array<String> eventMsgs_;

    // Data tables, indexed by record id

    Array<Ref<MapchipData>> mapchipData_;
    Array<Ref<TenantData>> tenantData_;
    Array<Ref<JobData>> jobData_;
    Array<Ref<WeaponData>> weaponData_;
    Array<Ref<CharacterData>> characterData_;
    Array<Ref<MonsterData>> monsterData_;
    Array<Ref<AsEventData>> asEventData_;
    Array<Ref<ItemData>> itemData_;
    Array<Ref<ArmourData>> armourData_;
    Array<Ref<AccessoryData>> accessoryData_;
    Array<Ref<RankUpTerm>> rankUpTerm_;
    Array<Ref<PopularBonus>> popularBonus_;
    Array<Ref<QuestData>> questData_;
    Array<Ref<MagicPotRecipe>> magicPotRecipe_;

    // Events

    Array<Ref<EventData>> eventData_ = Array<Ref<EventData>>(0);  // null where an id is unused
    Array<int> eventNum_;                                         // how often each has run
    Vector<Ref<DelayEvent>> delayEvents_;

    // The world

    Camera* camera = nullptr;
    Ref<Map> map_;
    Array<Array<Ref<Mapchip>>> mapchip_;  // by [y][x]
    WorldList<Character2> humans_;
    WorldList<Character2> monsters_;
    WorldList<MAA> monsterAppearAreas_;
    Vector<Ref<MissibleObj>> missibleObjs_;
    Vector<Ref<ItemObj>> itemObjs_;
    Vector<Ref<Quest>> quests_;

    // What is on display

    Vector<Ref<PopupMessage>> popupMessages_;  // oldest first
    Vector<PopupScript> popupScriptBuffer_;
    FixedArray<int, 2> drawPopupMessage_heights;
    Vector<WorldEffect> effect_;
    Vector<MagicEffectRequest> effectMagicAddList_;

    // The storage only grows, so that a frame allocates nothing once the view has had its size.
    int gameObjectPoolIndex_ = 0;  // the next free record
    std::vector<FixedArray<int, GOBJP_END>> gameObjectPool_ =
        std::vector<FixedArray<int, GOBJP_END>>(GAME_OBJECT_POOL_SIZE);
    int zsortObjectStart_ = 0;  // the first and last bucket in use
    int zsortObjectLast_ = 0;
    int zsortParallel_ = MAX_Z_PARALLEL;  // the records that one depth holds
    std::vector<int> zsortObjectCount_ = std::vector<int>(ZSORT_BUCKET_NUM);
    // Indexes into the pool, zsortParallel_ to a bucket.
    std::vector<std::vector<int>> zsortObjects_ =
        std::vector<std::vector<int>>(ZSORT_BUCKET_NUM, std::vector<int>(MAX_Z_PARALLEL));

    // The values that the top bar last drew; -1 has one drawn again.
    int offSeason_ = 0;
    int offYear_ = 0;
    int offMonth_ = 0;
    int offWeek_ = 0;
    int offHour_ = 0;
    int offSec_ = 0;
    int offWeatherAlpha_ = 0;
    int64_t offMoney_ = 0;

    String platform_;     // the device model
    int shopSeIndex = 0;  // into SHOP_SE
    int sendState_ = SENDSTATE_WAIT;
    String sb_;  // for assembling a text

private:
    // The game plays no sound on such a model.
    bool IsSilentDevice() const { return platform_.StartsWith(u"ap"); }

    // Work images of DrawOutline, kept between calls.
    Ref<Image> imgOutline1_;
    Ref<Graphics> graOutline1_;
    Ref<Image> imgOutline2_;
    Ref<Graphics> graOutline2_;
};
