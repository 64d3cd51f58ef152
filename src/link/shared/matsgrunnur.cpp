/*
 * Forwards to the shared database selection with number 0, passing checked unchanged.
 */
#include "matsgrunnur.h"

#include "databaseowner.h"

void SkiptaIMatsgrunn(bool checked)
{
    korvall::selectDatabase(0, checked);
}
