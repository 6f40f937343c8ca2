#include "platform/StackGuard.h"
