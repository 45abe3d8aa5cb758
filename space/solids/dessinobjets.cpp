#include "space/solids/dessinobjets.h"
