// facalc: correspondence analysis of cadon.txt, in the current folder.
#include "moteur.h"

int main()
{
    return facalc::lanceFacalc(".");
}
