#include "funktionen.h"
