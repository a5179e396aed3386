// scripts/lint checks this file as though it stood in src/game/world/, and must refuse each of its includes: every one
// reaches a screen's header, or a macro that could hide one.
#include <game/form/sub/SubForm.h>
#include "../form/GameForm.h"
  #  include "game/surface/GameView.h"
#include "game/world/../system/FriendData.h"
#include /* the view */ <game/surface/GamePad.h>
#include \
    "game/form/sub/SubForm.h"
#include SCREEN_HEADER
