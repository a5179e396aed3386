/*
 * Reads the columns that armour and accessories share, in file order, and prices a present at
 * twice `price_`.
 */
#include "game/data/WornData.h"

#include "game/data/RecordLine.h"

void WornData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    type_ = line.NextInt();
    icon_ = line.NextInt();
    rankQuest_ = line.NextInt();
    LoadSharedColumns(line);
}

int WornData::GetPresentPrice() const {
    return haveNum_ > 0 ? -1 : price_ * 2;
}
