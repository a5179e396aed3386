"""What the game's code expects of the events that it starts."""
import re

from packer.sources import ContentError, Place

from . import text
from .script import NEVER, TALK, TERMS
from .story import check_speakers


def series(name, count):
    return [name, *(f"{name}+{offset}" for offset in range(1, count))]


# The code puts an adventurer or a monster on the window that these end with, when they open one.
END_IN_TALK = """
    MEDAL_GET1 MEDAL_GET2 QUEST_JOIN_ADD CHARA_COME QUESTDISCOVER_DUNGEON QUESTDISCOVER_MONSTER QUESTDISCOVER_BOSS
    DESTRUCT_MYHOME1 BOSS_2LAPS BOSS_LAPS_LAST MANYMONSTER_ADD_RETURN DUNGEON_ONLY_TRESURE1 DUNGEON_ONLY_TRESURE2
    DUNGEON_ONLY_MONSTER1 DUNGEON_ONLY_MONSTER2""".split()

# Started while a window opens or closes, when several windows would come up in reverse order: one at most.
ONE_WINDOW = """
    ED_HIGHSCORE_1 ED_HIGHSCORE_2 ED_2 SHOP_NONE ITEM_NONE RESIDENT_NONE TENANT_NONE DUNGEON_NUM0 RANKUP_MAX ASEVENT_NUM0
    QUEST_JOIN_NOT FIRST_PRESENT FIRST_PRESENTSELECT FIRST_ASEVENT FIRST_MPOT FIRST_CHARAINFO""".split()

# Started at every present and change of job, just before their own windows.
NO_WINDOW = ["TOWNPULAR_STOCK"]

# The game leaves these jobs to the event.
DUTIES = {
    "MEDAL_CENEMONY": ["medal_ceremony"],
    "TOWNPULAR_STOCK": ["release_popularity"],
    "MYHOME_TAX2": ["collect_tax"],
    "TP_LOCKOFF": ["unfreeze_gauge"],
    "ADD_SHOP": ["open_shop"],
    "BOSS_DIE_AWARD": ["award_boss_money", "award_boss_points"],
}

# These carry the view away to show the player something, which Lina should announce first.
CAMERA_MOVES = ["show_first_adventurer", "follow_first_adventurer", "show_first_monster", "show_first_dungeon", "show_village"]

# A tip that recommends one of these words should not come once the player has found it: the code runs the event of
# the word the first time that the player opens it.
FOUND_BY = {"picnic": "FIRST_ASEVENT", "present": "FIRST_PRESENT"}

# These are given a <1> as well as a <0>.
TWO_ARGUMENTS = ["ED_HIGHSCORE_1", "LET_BUILDTENANT", "NEWS_FIRST_MYHOME", *series("RANKUP_AFTER_ACHIEVE_AWARD1", 4)]

STARTED = [
    *END_IN_TALK, *ONE_WINDOW, *DUTIES, *TWO_ARGUMENTS,
    *series("RANKUP1", 5), *series("RANKUP_EXPLAIN", 7), *series("BOSS_APPEAR_MCOMMENT", 6), *series("BOSS_DIE1", 6),
    *"""
    TEST_EVENTMSG1 TEST_EVENTMSG2 TEST_NEWS ED_1 DUNGEON_GATHEREND DUNGEON_FIRST_GATHEREND NONE_MONEY NONE_TOWNPOINT
    SHOP_NONE_SELL MPOT_MATERIALOVER COMMON_JOB MEDAL_START MEDAL_NONE MEDAL_EXIST MEDAL_SHORT RANKUP_ACHIEVE
    RANKUP_ACHIEVE_ONESELF RANKUP_YET RANKUP_YET_REST1 RANKUP_NEXT RANKUP_AFTER_ACHIEVE_AWARD_LAST RANKUP_AFTER_ACHIEVE_LAST
    ASEVENT_SEASONEND FIRST_QUEST_DUNGEON FIRST_QUEST_MONSTER FIRST_ASEVENT_DISCOVER QUEST_SELECTING QUEST_CONTINUE
    TENANT_ASE_SCHOOL TENANT_ASE_MAGIC TENANT_ASE_MUSEUM TENANT_ASE_CIRCUS QUEST_QUIT FIRST_TENANT_RESIDENT FIRST_RESIDENT
    TENANTRESIDENT_NONE FIRST_TENANT_WEAPON FIRST_TENANT_ARMOUR FIRST_TENANT_ACCESSORY FIRST_TENANT_INN TOWONPOPULAR
    FIRST_CHARA FIRST_BATTLE FIRST_BATTLE_END FIRST_DUNGEON_END FIRST_SHOP ASEVENT_EXMPOT1 ASEVENT_EXMPOT2 MPOT_INTRODUCE
    FIRST_MPOT_AFTERITEM MPOT_PREGETRECIPE MPOT_CREATE FIRST_LVUP FIRST_WEAPON FIRST_JOBCHANGE FIRST_NEWJOB FIRST_BUILDWINDOW
    FIRST_NOTGOTHROUGH FIRST_AURA FIRST_BUILD_RESIDENT FIRST_BUILD_MYHOME FIRST_LVMAX_JOBCHANGE SHOP_OPEN1 SHOP_OPEN2
    MYHOME_TAX1 TOWNPOPULAR100 QUEST_FINISH2 FIRST_DOWN5OVER DESTRUCT_MYHOME2 CHARA_NOT_INTOWN BOSS_APPEAR ITEM_EXPLAIN
    MONEY_MINUS QUEST_QUIT_MSG MONEY_MINUS_ITEM20 NEWS_FIRST_DUNGEON NEWS_ALL_MYHOME NEWS_FIRST_MONSTER NEWS_RANKUP1
    NEWS_RANKUP3 NEWS_RANKUP5 NEWS_BUILD_SORD NEWS_BUILD_MAGIC NEWS_BUILD_SWEET NEWS_BUILD_CASINO NEWS_BUILD_MUSEUM NEWS_GSORD
    NEWS_DIE_DOSUKOI NEWS_FIRST_MAGIC NEWS_FIRST_MPOT NEWS_POPULAR1000 NEWS_POPULAR3000 NEWS_POPULAR5000 NEWS_POPULAR10000
    NEWS_POPULAR20000""".split(),
]


def named(story, names):
    """The events that the code starts by these names."""
    place = Place(story.folder, 1)
    for name in names:
        event = story.events.get(story.known_id(name, place))
        if not event:
            raise ContentError(place, f"the game starts [event {name}], but no file here has it")
        yield event


def require(event, condition, reason):
    if not condition:
        raise ContentError(event.place, f"{event.name} {reason}")


def count_windows(event):
    return sum(count_windows(step.target) if step.name == "start" else step.command.windows for step in event.steps)


def check_no_loop(event, within=()):
    require(event, event not in within, "starts itself")
    for step in event.steps:
        if step.name == "start":
            check_no_loop(step.target, (*within, event))


def check(game):
    story = game.story
    for event in named(story, STARTED):
        require(event, event.terms == NEVER, 'is started by the game, so it must have no "when"')
    given_speaker = list(named(story, END_IN_TALK))
    given_two = list(named(story, TWO_ARGUMENTS))
    for event in story.events.values():
        check_no_loop(event)
        steps = event.steps
        if event in given_speaker and steps:
            require(event, steps and steps[-1].name == TALK and steps[-1].speaker == "speaker", 'must end in a talk by "speaker"')
            require(event, all(step.name != "delay" for step in steps), "must not wait before its talk")
            steps = steps[:-1]
        check_speakers(steps, spoken=False)
        check_placeholders(event.steps, 2 if event in given_two else 1)
        check_camera_moves(event)
        if event.terms != NEVER:
            check_tip(story, event)
    for row, steps in story.row_steps.items():
        check_placeholders(steps, 1 if row.table.noun == "reward" else 0)
    for event in named(story, ONE_WINDOW):
        require(event, count_windows(event) <= 1, "must open one window at most")
    for event in named(story, NO_WINDOW):
        require(event, count_windows(event) == 0, "must open no window")
    for event, commands in zip(named(story, DUTIES), DUTIES.values()):
        for command in commands:
            require(event, any(step.name == command for step in event.steps), f"must hold the command {command}")


def check_camera_moves(event):
    for number, step in enumerate(event.steps):
        if step.name in CAMERA_MOVES and not any(earlier.name == TALK for earlier in event.steps[:number]):
            raise ContentError(step.place, f"{step.name} moves the view without a word: say first what is to be seen")


def check_tip(story, event):
    words = " ".join(step.words for step in event.steps).lower()
    for word, name in FOUND_BY.items():
        found = story.find_event(name, event.place)
        if re.search(rf"\b{word}s?\b", words) and f"1,{TERMS['after']},{found.id}" not in event.terms.split("&"):
            raise ContentError(event.place, f'{event.name} recommends a {word}, so it needs "not after {name}"')


def check_placeholders(steps, given):
    for step in steps:
        for number in text.PLACEHOLDER.findall(step.words):
            if int(number) >= given:
                raise ContentError(step.place, f"the game has nothing to put in place of <{number}> here")
