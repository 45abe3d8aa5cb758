#include "space/solids/peinture.h"
