// What the list windows do alike: the frame, the rows with their bar, hand and touch area, the marks and the scroll
// bar. The default positions are those of the usual list of five rows.
#pragma once

#include <utility>

#include "game/form/sub/SubForm.h"

// Building a list

// The records of `table` that pass, in their order. The test takes the record itself.
template <class Records, class Test>
WindowList ListOf(const Records& table, Test test) {
    WindowList list;
    for (const auto& record : table) {
        if (test(*record)) list.AddElement(record);
    }
    return list;
}

template <class Records>
WindowList ListOf(const Records& table) {
    return ListOf(table, [](const auto&) { return true; });
}

// Sorts records of class T by rising key. It is not stable, and the order that it gives to equal keys is the order
// that the player knows: a standard sort would change it.
template <class T, class Key>
void ExchangeSort(WindowList& list, Key key) {
    for (int i = 0; i < list.Size() - 1; ++i) {
        for (int j = list.Size() - 1; j > i; --j) {
            if (key(*list[j].As<T>()) < key(*list[i].As<T>())) std::swap(list[i], list[j]);
        }
    }
}

// The items of which the village has at least one, in table order.
WindowList HeldItems();

// One random draw for each entry.
void Shuffle(WindowList& list);

// Up and down move the cursor in a ring, and the view follows. Nothing moves in an empty list.
void MoveListCursor(SubForm& form, const WindowList& list, int rows = SubForm::LIST_ROWS);
// Left and right lead through the lists of arys. True when the page has turned, which puts the cursor at the top.
bool TurnListPage(SubForm& form);

// Frame and texts

// A position for the Japanese layout, or the one for every other language.
inline int ByLanguage(int japanese, int other) {
    return MyFormBase::Jp() ? japanese : other;
}

// The window of 220 x 168 with its inner box; the paged one has arrows in its title bar.
void DrawListWindow(Graphics& g, const String& title);
void DrawPagedListWindow(SubForm& form, Graphics& g, const String& title);
// In the windows' ordinary and blue colours, which they leave set.
void DrawLabel(Graphics& g, const String& text, int x, int y, int anchor = Graphics::ANCHOR_DEFAULT);
void DrawBlueLabel(Graphics& g, const String& text, int x, int y, int anchor = Graphics::ANCHOR_DEFAULT);
// A label in the middle of the window.
void DrawCenteredLabel(Graphics& g, const String& text, int y);
// The line under the box that only informs.
void DrawFooterNote(Graphics& g, const String& text, int y = 197);
// One of the buttons that select_ chooses between, centred on x.
void DrawButton(const SubForm& form, Graphics& g, const String& text, int x, int y, int index);
// A centred line that says by how much something has risen.
void DrawRise(Graphics& g, int amount, int y);
// A label in the line above the box.
void DrawColumnHead(Graphics& g, const String& text, int x, int anchor = Graphics::ANCHOR_DEFAULT);

// Rows

struct ListLayout {
    int top = 95;
    int pitch = 19;
    int rows = SubForm::LIST_ROWS;
};

struct ListRow {
    WindowItem item;
    int index = 0;  // in the list
    int y = 0;
    bool selected = false;
};

// The rows that show from the window's scrollValue_ on.
Vector<ListRow> VisibleRows(const SubForm& form, const WindowList& list, const ListLayout& layout = {});

// These two draw only on the selected row. `dy` counts from the row's y.
void DrawRowBar(Graphics& g, const ListRow& row, int height = 16);
void DrawRowHand(Graphics& g, const ListRow& row, int x = 21, int dy = 10);

// A tap chooses the row at once.
void AddRowTouch(Graphics& g, const ListRow& row, int x = 3, int dy = 0, int width = 231, int height = 16);
// A first tap marks the row, and a second chooses it.
void AddMarkedRowTouch(Graphics& g, const ListRow& row, int x = 23, int dy = 0, int width = 191, int height = 16);

void DrawScrollBar(const SubForm& form, Graphics& g, const WindowList& list, int height = 111,
                   int rows = SubForm::LIST_ROWS);
// The up and down arrows around the box while udArrowCnt runs, and after that the places that bring them back.
void AddScrollHints(const SubForm& form, Graphics& g);

// What stands in a row

void DrawNewMark(Graphics& g, int x, int y);  // not looked at yet
void DrawGetMark(Graphics& g, int x, int y);  // equipment that has just come in
void DrawMaxMark(Graphics& g, int x, int y);
void DrawUnknownName(Graphics& g, int x, int y);
void DrawTownPointIcon(Graphics& g, int x, int y);
// These end at x, and are red when the village cannot pay.
void DrawPrice(Graphics& g, int x, int y, int money);
void DrawTownPointPrice(Graphics& g, int x, int y, int points);
// An adventurer's face in its box. The low one shows more hair and less chin, for rows that are 18 high.
void DrawPortrait(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer);
void DrawLowPortrait(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer);
