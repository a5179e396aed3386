// What the windows about adventurers show alike: figures, levels, parameters and equipment. A slot is a
// CharacterData::EPID_, which is also the page of a list of equipment.
#pragma once

#include "game/form/sub/SubFormList.h"
#include "game/main/ResourceIds.h"

class EquipmentData;

// The digit sheet of the levels in a list.
constexpr int DIGITS_LEVEL = ResourceIds::RESCOM_SEB_NUMBER04;
constexpr int EQUIPMENT_SLOTS = 4;
// Of ICON_TENANTINFO.
constexpr int HOME_ICON_INDEX = 5;

Ref<CharacterData> AdventurerOf(int id);
// Everyone who visits the village, in table order.
WindowList KnownAdventurers();
bool HasHome(const CharacterData& adventurer);
// `chase` is a CHARAINFO_CHASE_.
bool OpenAdventurerInfo(SubForm& opener, const Ref<CharacterData>& adventurer, int chase);
// For the opener's adventurer.
bool OpenJobList(SubForm& opener);

// Figures

// A pose of the display adventurer.
struct Stance {
    int pose = 0;  // a SEB_H_
    int step = 0;
    int lift = 0;  // pixels above the ground
};

Stance WalkingStance(int frame);
// Rests, hops for joy, and starts again.
Stance HoppingStance(int frame);
// With the feet at (x, y).
void DrawFigure(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer, const Stance& stance, int facing,
                int frame);
void DrawArmedFigure(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer, const Stance& stance, int facing,
                     int frame);
// The heads of the adventurers value1_ and value2_, who look at each other across the footer of a list.
void DrawFooterFaces(const SubForm& form, Graphics& g, int leftX, int rightX);
// An announcement on the stage of the town hall.
void DrawCeremonyHall(Graphics& g, const String& title);
// The satisfaction and effort that the window's adventurer has gained. `timing` holds the frames at which the panel
// appears and at which it starts to count.
void DrawMentalGains(const SubForm& form, Graphics& g, ArrayView<int> timing);

// Levels and parameters

void DrawLevelIcon(Graphics& g, int x, int y);
// Ends at x. The last level shows as a mark.
void DrawLevel(Graphics& g, int x, int y, int level, int digits = DIGITS_LEVEL);
// A bar whose frame has its corner at (x, y), and whose filling is `width` long at the next level.
void DrawExpBar(Graphics& g, int x, int y, const CharacterData& adventurer, int width, int frameSourceX);
// The columns of a list page with the battle parameters and the medals.
void DrawBattleParamHeads(Graphics& g, int left);
void DrawBattleParamColumns(Graphics& g, const CharacterData& adventurer, int y);
void DrawCell(Graphics& g, int x, int y, int width = 93, int height = 20);
// The cell of a base parameter in the grid of six. Returns where its value ends.
Int2 DrawAbilityCell(Graphics& g, int param);
// The icon of a spell.
void DrawMagicIcon(Graphics& g, int x, int y, int spell);
// Three arrows from the state on the left to the one on the right, which light up in turn.
void DrawChangeArrows(Graphics& g, int y, int frame);

// Equipment

// Null for EQUIP_NONE.
Ref<EquipmentData> PieceOf(int slot, int id);
Ref<EquipmentData> WornPiece(const CharacterData& adventurer, int slot);
// Null gives the text for an empty slot.
String PieceName(const Ref<EquipmentData>& piece);
// The pieces that fit a slot, in table order.
WindowList AllPieces(int slot);
WindowList KnownPieces(int slot);
void SortAsCatalogue(WindowList& pieces);
// The two of eq_param_ that matter most in this slot.
Int2 MainParams(int slot);
// The symbol and name of what goes into a slot.
void DrawSlotHead(Graphics& g, int x, int y, int slot);
// Null draws an empty slot.
void DrawPieceIcon(Graphics& g, int x, int y, int slot, const Ref<EquipmentData>& piece);
// The four slots side by side.
void DrawWornIcons(Graphics& g, int x, int y, const CharacterData& adventurer);
