// Lays out the work folders and the default files of the installed workspace, with the code
// start-up runs, so that the build's tree is the one the program expects.

#include "EspaceTravail.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: prepareespace PROGRAM_FOLDER\n");
        return 2;
    }
    EspaceTravail espace(QString::fromLocal8Bit(argv[1]), QString());
    espace.CreeDossiers();
    if (!espace.EcritFichiersDefaut()) {
        std::fprintf(stderr, "prepareespace: cannot write the default files of %s\n",
                     qPrintable(espace.repProfond));
        return 1;
    }
    return 0;
}
