#pragma once

#include "balance/BalanceDatabase.h"
#include "engine/Singleton.h"

namespace qv {

// The holder of the balance records: loaded from the shipped content when the loading scene is built,
// overwritten in place by the remote balance, and kept alive into the game scene.
class FirebaseParser : public Singleton<FirebaseParser>, public BalanceDatabase {};

}  // namespace qv
