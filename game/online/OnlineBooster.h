#pragma once
// A networked booster marker: no behaviour and no state. The match never places boosters (the
// spawner's booster routine is not started).
#include "engine/net/session/NetworkBehaviour.h"

class OnlineBooster : public engine::NetworkBehaviour {};
