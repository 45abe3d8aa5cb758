#include "space/solids/cache.h"
