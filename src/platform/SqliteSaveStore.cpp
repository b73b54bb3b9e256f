#include "platform/SqliteSaveStore.h"
