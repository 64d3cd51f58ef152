#include "browserstandin.h"
