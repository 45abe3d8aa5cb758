#include "space/text/noms.h"
