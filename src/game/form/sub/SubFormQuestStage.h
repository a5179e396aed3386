// What the windows of a quest's departure, victory and continuation show alike.
#pragma once

#include "game/form/sub/SubFormAdventurers.h"

// The party in a row across the stage, moved `shift` pixels to the left.
void DrawPartyLineUp(Graphics& g, const Stance& stance, int frame, int shift = 0);
// Raises the arms three times, and walks on the spot before, between and after.
Stance CheeringStance(int frame, int walkFrame);
// A remark beside the secretary's face, centred.
void DrawSecretaryComment(Graphics& g, const String& comment, int y);
// Two buttons side by side, of which select_ marks one.
void DrawQuestChoice(const SubForm& form, Graphics& g, const String& left, const String& right, int y, int touchY);
