#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/game/GameHarness.h"

class ItemData;
class MagicPotRecipe;

// A player that plays a new game on its own. It reads the village to decide, and acts only through the keys and taps
// that a person would use: it lays roads and builds the shops it can afford beside them, first the kinds it has yet to
// try and then those that earn most, keeping a few months of costs in hand, sends a party on each quest that the board
// offers, holds village events while the town points last, buys and builds the facility that the rank asks for and buys
// other plans with the town points to spare, from the late rank saving them up for the plans of four cells, one at a
// time, and at the last rank for those of any kind yet to stand rather than spending all on events, builds what it has
// bought, pulling down weak shops that stand twice where no lot is left, saves for the plans of four cells that it
// holds, paying for quests other than bosses only out of what lies beyond the savings, and makes room for them, in the
// town at its full size first on road that no shop or home needs, then pulling down decorations and shops of one cell
// and moving homes and other shops of one or two cells to lots elsewhere, lays house plots and moves the adventurers
// who wish for a home into them, keeping ground from the shops for the homes that the rank's terms ask for and pulling
// down a weak shop for one when none is left, stocks the shops with items that suit them and that they are not yet at
// their best in, gives the adventurers presents that they like and better weapons and armour, changes their jobs for
// better ones, gives the medals of the ceremony to those whom the fewest keep from a better job, feeds the magic pot
// each week and makes what it knows, and ranks the village up once the terms are met. What does not come to pass in
// time throws std::runtime_error.
class AutoPlayer {
public:
    // How often the acts that leave no count in the village have come to pass, since the game began.
    struct Acts {
        int presents = 0;    // items given
        int equipment = 0;   // weapons and armour bought as presents
        int stocked = 0;     // items given to shops
        int wasted = 0;      // of those, the items that changed nothing
        int jobs = 0;        // changes of job
        int medalShort = 0;  // turns in which someone could have taken up a job but for its medals
        int potDrops = 0;    // items fed to the magic pot
        int potMade = 0;     // what the pot has made by a recipe
        int pulledDown = 0;  // facilities pulled down to make room
        int moved = 0;       // facilities moved to make room
        int roadTaken = 0;   // cells of road taken up to make room
    };

    // What a year of play has come to.
    struct Year {
        int played = 0;  // from 1
        int64_t money = 0;
        int64_t lowestMoney = 0;  // in any frame of the game's weeks so far
        int popularity = 0;
        int rank = 0;
        int adventurers = 0;  // those who have come to the village
        int quests = 0;       // cleared
        int shops = 0;
        int roads = 0;   // cells
        int events = 0;  // village events held
        int homes = 0;
        int levels = 0;  // the levels of the shop kinds that stand, added up
        int bosses = 0;  // beaten
        int bossQuests = 0;
        int large = 0;        // facilities of four cells that stand
        int free = 0;         // cells of open ground inside the fence
        int boxes = 0;        // closed in this year: GameHarness::boxesClosed
        int medals = 0;       // ever won: those still to be given and those the adventurers hold
        int masteries = 0;    // windows of a job mastered, closed in this year
        int cards = 0;        // cards of what was handed over or unlocked, closed in this year
        int64_t income = 0;   // all the money that came in this year
        int64_t highest = 0;  // the most money in any frame of this year
        int64_t costs = 0;    // the salaries and upkeep of a month, as the year ends
        // The large or rare things on offer at once, the fewest and the most in any week of this year: plans of four
        // cells or of a great price, on sale or held, of kinds that have yet to stand.
        int fewestOffered = 0;
        int mostOffered = 0;
        Acts acts;
        // What the year brought that the village had not had before: adventurers, jobs, facilities or their plans,
        // bosses beaten, ranks, village events and recipes, each as its kind and name.
        std::vector<std::string> news{};
    };

    // The years from a new game to its ending, which comes with the month that the game started in.
    static constexpr int CAMPAIGN_YEARS = AppData::ENDING_YEAR - 1;
    // The months of salaries and upkeep that building keeps back.
    static constexpr int64_t MONTHS_KEPT = 2;

    // A straight road, its ends included.
    struct RoadPlan {
        Int2 start;
        Int2 end;
        int cells = 0;
    };

    // A move of a facility to a lot of its own, to make room.
    struct Move {
        Ref<Tenant> tenant;
        Int2 to;
        bool turned = false;  // mirrored from how it stands now
    };

    // An idle player only lets time pass and closes what opens: it builds, buys and sends out nothing.
    explicit AutoPlayer(GameHarness& play, bool idle = false) : play_(play), idle_(idle) {}
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;
    ~AutoPlayer() { play_.afterFrame = nullptr; }

    // From the title's menu into a new game in an empty slot.
    void Start(int slot = 0);
    // Plays whole years, one week at a time, and tells `onYear` of each.
    void PlayYears(int years, const std::function<void(const Year&)>& onYear);
    void PlayWeeks(int weeks);
    // Once the campaign's years are played: reads the final score through to its end and returns to the village.
    // Returns the score.
    int64_t SeeEnding();
    // Ends the game by the system menu.
    void LeaveGame();
    // What an ending hands on to the next new game: every facility kind's level and every job's state.
    static std::string CarryOver();
    // What the ending handed on, as it stood in the frame of the ending.
    std::string CarriedOver() const;
    static std::string DescribeCarryOver();

    static std::string Describe(const Year& year);
    static int Shops();
    static int RoadCells();
    static int Homes();

private:
    // The states of what a year can bring, to tell what is new.
    struct Seen {
        std::vector<int> adventurers{};
        std::vector<int> jobs{};
        std::vector<int> facilities{};  // the state of each kind's plans, and whether one has stood
        std::vector<bool> stood{};
        std::vector<int> events{};
        std::vector<int> recipes{};
        std::vector<bool> bosses{};
        int rank = 0;
    };

    void TakeTurn();
    void TakeActs();
    Year Tally(int played) const;
    static Seen Look(const Seen& before);
    static std::vector<std::string> News(const Seen& before, const Seen& now);

    bool Answer(SubForm& window);
    bool ReadScore(SubForm& window);
    bool GiveMedal(SubForm& list);  // at the medal ceremony

    // The player's acts. Each starts and ends on the village with no window open, and is false when it did nothing.
    bool RankUp();
    bool HoldEvent();
    bool TakeQuest();
    bool BuildShop();
    // Pulls down the weakest shops of kinds that stand twice, to make room for a kind that has yet to stand.
    bool ClearLot(const TenantData& kind);
    bool MoveFacilities(const std::vector<Move>& moves);
    bool BuySavedForPlans();  // the plans that town points are kept back for: first those of the rank's facility
    bool BuySparePlans();     // the cheapest plans on sale, with the town points that nothing else needs
    bool BuyPlans(const TenantData& kind);
    bool BuildRankFacility();
    bool BuildLargePlan();   // the plans of four cells held, making room for them
    bool HouseAdventurer();  // a plot for one who wishes for a home, or moves one into a plot
    bool LayPlot(int64_t reserve, bool makeRoom = false);  // making room among the shops for a home the terms ask for
    bool LevelUpShop();   // looks in on a shop that has had the customers for its next level
    bool StockShop();     // gives the shop that suits them best one of the items owned
    bool BuyItem();       // one that some shop takes well, with money to spare
    bool GivePresent();   // an item held to the least content of those who like it
    bool BuyEquipment();  // a weapon or armour of a higher rank for an adventurer, with money to spare
    bool ChangeJob();     // to an open job with better rates that the adventurer has yet to master
    bool UsePot();        // makes what a known recipe can pay for, or feeds the pot an item
    bool BuyPotFood();    // the cheapest item that brings the pot something, when the village holds none
    bool MakeInPot(const MagicPotRecipe& recipe);
    bool ReachPot();
    bool BuyFirst(const std::function<bool(const ItemData&)>& wanted);  // the first on the shop's list
    bool OpenPresentsFor(int adventurerId, int page);  // the present window of the adventurer, at that page
    bool OpenJobsFor(int adventurerId);                // the list of the jobs open to the adventurer
    Ref<ItemData> MaterialToDrop() const;
    static bool ShopsTakeWell(const ItemData& item);  // some kind of shop that stands
    static int64_t SpareMoney();                      // beyond several times what building keeps back
    static int64_t FreeMoney();                       // beyond the months of costs kept in hand
    static int SpareTownPoints();                     // beyond what the rank's facility and the village's growth need
    // On ground cleared for it too, though the kind stands already.
    bool Build(const TenantData& kind, int64_t reserve, bool onCleared = false);
    bool LayRoad(int reserve);  // out from the road, with money left for `reserve`
    bool LayRoad(const RoadPlan& plan);
    bool MendRoad();      // closes a gap in the road
    bool PlanLargeLot();  // for the facility of four cells that the rank asks for now or next
    bool OpenLargeLot(const TenantData& kind);

    std::optional<int> ChooseQuest(const SubForm& board);  // the row of the quest board to take, if any

    // The row of the list that holds the record with that id, or the list's size.
    template <class Record>
    static int RowOf(const WindowList& list, int id) {
        int row = 0;
        while (row < list.Size() && list[row].As<Record>()->id_ != id) ++row;
        return row;
    }

    bool OpenMenus(std::initializer_list<int> entries);
    // Reads through talks until the window is on top, or gives up after a while.
    bool Reach(int type, int maxFrames = 600);
    bool OpenCatalogueAt(int entry);
    void SteerTo(Int2 address);
    void LookAt(const Tenant& facility);
    void PickRow(const SubForm& list, int row);
    void BackToVillage();

    GameHarness& play_;
    const bool idle_;
    Acts acts_;
    std::optional<int> lastFed_;  // when the magic pot last got an item, in ticks since year 0
    int turnsWithoutTime_ = 0;
    std::optional<int64_t> endingScore_;
    std::optional<std::string> carriedAtEnding_;
    void NoteEnding();
    Seen seen_;
    std::optional<int64_t> lowestMoney_;
    // What the year has come to so far, frame by frame and week by week.
    void NoteFrame();
    void NoteOffers();
    int64_t income_ = 0;
    int64_t incomeRecorded_ = 0;  // the village's books as the last frame left them
    int64_t highest_ = 0;
    std::optional<int> fewestOffered_;
    int mostOffered_ = 0;
    // The quest last sent out, to see whether it was won.
    struct Attempt {
        int questDataId = 0;
        int clears = 0;
        int started = 0;  // ticks since year 0
    };
    std::optional<Attempt> lastQuest_;
    std::map<int, int> bossLost_;  // by quest record: when the attempt that lost began
    // The cells that shops were pulled down from to make room: lots, though roads run on two sides.
    std::set<std::pair<int, int>> cleared_;
    std::map<int, int> noRoomFor_;  // by facility record: when room for it was last looked for
    int mostShops_ = 0;             // that have stood at once
};
