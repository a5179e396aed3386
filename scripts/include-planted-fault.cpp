// scripts/lint checks this file as though it stood in src/game/world/, and must refuse each of its includes: every one
// reaches a screen's header, or a macro that could hide one. Each line that holds a hash or a percent sign and a colon,
// outside a comment of its own, starts one of them: every form of include that the compiler takes.
#include <game/form/sub/SubForm.h>
#include "../form/GameForm.h"
  #  include "game/surface/GameView.h"
#include "game/world/../system/FriendData.h"
#include /* the view */ <game/surface/GamePad.h>
#include \
    "game/form/sub/SubForm.h"
#include SCREEN_HEADER
%:include "game/form/sub/SubFormTables.h"
%: include <game/form/sub/SubFormTables.h>
#include_next "game/form/GameForm.h"
#import "game/form/GameForm.h"
#include "game//form/GameForm.h"
#include <game//form/GameForm.h>
#/**/include "game/form/GameForm.h"
/* A comment that ends on the line of the directive leaves the directive at the start of its line.
 */ #include "game/form/GameForm.h"
#inc\
lude "game/form/GameForm.h"
#include"game/form/GameForm.h"
#include "game/form/GameForm.h" /* a comment
   that runs on */
#include \  
    "game/surface/GameView.h"
