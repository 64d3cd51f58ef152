// The desktop opener the query tests intercept needs its meta-object built here.
#include "test_queryfixture.h"
