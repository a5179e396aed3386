// The summary of the village, and its income and expenses.
#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/data/RankUpTerm.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Tenant.h"

namespace {

// PAGE_COUNT limits the paging, but the title in Draw_infoIncome has its "/2" written out, so a
// new page needs a change there too.
enum { PAGE_MONTH, PAGE_YEAR, PAGE_COUNT };

// In the order of INFOTOWN_STR_FRONT.
FixedArray<int, 5> TownCounters(const AppData& apdat, const UserData& village) {
    // Counts shops and item collecting places; tenants of other types are left out.
    const int facilities = CountOf(village.tenantList_, [](const Tenant& tenant) {
        const int type = tenant.GetTenantData()->type_;
        return type == TenantData::TYPE_TENANT || type == TenantData::TYPE_ITEMCOLLECT;
    });
    // DrawCounter finds the label by position, so a value moved here would appear under another
    // name.
    return {KnownAdventurers().Size(), CountOf(apdat.characterData_, HasHome), facilities, village.questNum_,
            village.asEventNum_};
}

void DrawCounter(Graphics& g, int row, int value) {
    // The English names are all short words, written alike.
    constexpr int ENGLISH_SIZE = 10;
    const int y = 95 + 20 * row;
    {
        const EnglishFontSize size(g, ENGLISH_SIZE);
        DrawBlueLabel(g, SubForm::INFOTOWN_STR_FRONT[row], 27, y + ByLanguage(0, 1));
    }
    // Only the first counter in Japanese is written as text with its unit behind it. The others,
    // and all of them in other languages, are bare digits.
    if (row == 0 && MyFormBase::Jp()) {
        DrawLabel(g, Concat(value, MyFormBase::LT(SubForm::INFOTOWN_STR_BACK[row])), 109, y, Graphics::ANCHOR_RIGHT);
    } else {
        panel::DrawNumber(g, 109, y + 1, value, panel::DIGITS_GAIN);
    }
}

void DrawDiscoveries(Graphics& g, int slot) {
    const int y = 94 + 20 * slot;
    const int count = KnownPieces(slot).Size();
    DrawSlotHead(g, ByLanguage(122, 121), y - 3, slot);
    // Set after the slot head is drawn, so that only the count is affected.
    const EnglishFontSize size(g, 11);
    if (MyFormBase::Jp()) DrawLabel(g, MyFormBase::LT(u"<0>種", count), 211, y - 1, Graphics::ANCHOR_RIGHT);
    else DrawLabel(g, MyFormBase::LT(u"<0>", count), 213, y, Graphics::ANCHOR_RIGHT);
}

// `column` is RECORD_INCOME or RECORD_EXPENSE.
int Booked(const SubForm& form, int recordId, int column) {
    const auto& months = form.udat_->records_;
    // Records are indexed by month, then by kind of record, then by column. The month page reads
    // just the current month of the save.
    if (form.page_ == PAGE_MONTH) return months[form.apdat_->save_->ints[AppData::SAVEI_MONTH]][recordId][column];
    int sum = 0;
    // The year is the sum over every month held: 100 in one month and 250 in another, with nothing
    // else, give 350.
    for (const auto& month : months) sum += month[recordId][column];
    return sum;
}

void DrawAmount(Graphics& g, int x, int y, int amount, int color) {
    g.SetColor(color);
    g.DrawString(MyFormBase::YEN(u"Ｇ", amount), x, y, Graphics::ANCHOR_RIGHT);
}

void DrawIncomeHeads(Graphics& g, int page) {
    DrawLabel(g, page == PAGE_MONTH ? u"月間" : u"年間", ByLanguage(28, 26), 65);
    // Placed after the first label so that only the two column heads shrink in English.
    const EnglishFontSize size(g, 10);
    g.SetColor(SubForm::SC_WINDOW_GRAY);
    g.DrawString(u"収入", ByLanguage(121, 108), 65);
    g.DrawString(u"支出", ByLanguage(194, 178), 65);
}

// Returns the row's balance.
int DrawRecordRow(const SubForm& form, Graphics& g, int recordId) {
    // Rows are 18 apart and the line above the total is at y 180, so five records fit, the fifth
    // at 162. A sixth would be drawn on that line.
    const int y = 90 + 18 * recordId;
    const int income = Booked(form, recordId, UserData::RECORD_INCOME);
    const int expense = Booked(form, recordId, UserData::RECORD_EXPENSE);
    DrawLabel(g, UserData::RECORD_NAME[recordId], 22, y);
    // The last row has no line under it, since Draw_infoIncome draws the one that sets off the
    // total.
    if (recordId + 1 < UserData::RECORD_ID_END) {
        g.SetColor(199, 223, 148);
        g.DrawLine(22, y + 14, 220, y + 14);
    }
    DrawAmount(g, 143, y, income, SubForm::SC_WINDOW_BLUE);
    DrawAmount(g, 216, y, expense, SubForm::SC_WINDOW_RED);
    // An income of 500 and an expense of 700 return -200, which the caller adds to the total.
    return income - expense;
}

}  // namespace

bool SubForm::Update_infoTown() {
    // The list of shops opens on top of this window, matching the message at the bottom of
    // Draw_infoTown.
    if (IsDecidePushed()) return Push(New<SubForm>(TYPE_INFO_TENANT));
    return IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_infoTown(Graphics& g) {
    DrawListWindow(g, u"街情報");
    DrawColumnHead(g, apdat_->save_->strs[AppData::SAVES_NAME], 30);
    apdat_->Draw_star(g, 207, 69, udat_->nowRank_, RankUpTerm::RANK_MAX);
    const auto counters = TownCounters(*apdat_, *udat_);
    // The loop follows the number of counters, so INFOTOWN_STR_FRONT must have a name for each of
    // them.
    for (int row = 0; row < counters.Length(); ++row) DrawCounter(g, row, counters[row]);
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) DrawDiscoveries(g, slot);
    Draw_btmMsg(g, u"施設の収支一覧", 197);
}

bool SubForm::Update_infoIncome() {
    StepByLeftRight(page_, PAGE_COUNT);
    return IsDecidePushed() || IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_infoIncome(Graphics& g) {
    apdat_->DrawWindow(g, DEF_WSIZE_W6, DEF_WSIZE_H6, 0, LT(u"収支情報 <0>/2", page_ + 1));
    apdat_->DrawBox(g, 12, 69, 227, 190);
    Draw_titleBarArrow(g, DEF_WSIZE_W6, DEF_WSIZE_H6);
    DrawIncomeHeads(g, page_);

    int profit = 0;
    // The total is built from the balances of the rows just drawn, so it always belongs to the
    // same page as they do.
    for (int recordId = 0; recordId < UserData::RECORD_ID_END; ++recordId) profit += DrawRecordRow(*this, g, recordId);
    g.SetColor(146, 184, 247);
    g.DrawLine(22, 180, 220, 180);
    DrawLabel(g, u"利益", 22, 184);
    // A loss is red and a balance of exactly zero is blue. The amount keeps its sign here, unlike
    // in the list of shops, where only the digits' colour tells.
    DrawAmount(g, 216, 184, profit, profit < 0 ? SC_WINDOW_RED : SC_WINDOW_BLUE);
    DrawFooterNote(g, page_ == PAGE_MONTH ? u"月間の収支情報です" : u"年間の収支情報です", 202);
}
