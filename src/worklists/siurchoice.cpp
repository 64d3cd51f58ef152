#include "siurchoice.h"

SiurChoice *SiurChoice::instance()
{
    // Never destroyed: a dialog may say its choice until the program ends.
    static SiurChoice *choice = new SiurChoice;
    return choice;
}
