#pragma once
// The joystick of the HUD templates: a stick that stays where the layout puts it. It behaves as
// Joystick does in every respect.
#include "game/input/Joystick.h"

class FixedJoystick : public Joystick {};
