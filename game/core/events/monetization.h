#pragma once
// Records of ads, offers and popups.
// Published by: nobody yet; a record this subsystem publishes is declared here.
// Its components listen to no bus record: the ads, offers and popups are called through
// their managers.
#include "game/core/ReactiveGameEvent.h"
