#pragma once
// The toxic boss, one file per behaviour: its face, what its attacks share, and the volley, the fan,
// the summon, the fall, the hop and the pounce.
#include "game/enemies/toxic_attack.h"
#include "game/enemies/toxic_face.h"
#include "game/enemies/toxic_fall.h"
#include "game/enemies/toxic_fan.h"
#include "game/enemies/toxic_jump.h"
#include "game/enemies/toxic_pounce.h"
#include "game/enemies/toxic_summon.h"
#include "game/enemies/toxic_volley.h"
