#include "space/text/textesformules.h"
