// Mutated message files: the start-up check refuses the file with a reason, or the table it
// passes is whole: every language loads the count that line 2 announces, and the debugging
// texts number the messages. Usage: fuzz_catalogue SEED COUNT (on the file the build made).
#include "Mutations.h"

#include "KVXE2userlang.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    std::mt19937 g;
    long nombre = 0;
    if (!essai::arguments(argc, argv, "fuzz_catalogue", g, nombre))
        return 2;
    QFile source(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx"));
    if (!source.open(QIODevice::ReadOnly)) {
        std::printf("no message file: build the bebal target first\n");
        return 1;
    }
    const QByteArray modele = source.readAll();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("bebal.xtx"));
    // Cases found before, run first: a header, a message line and a last line longer than the
    // reader's chunks.
    const QByteArray longue(3 << 19, 'm');
    const qsizetype troisieme = modele.indexOf('\n', modele.indexOf('\n') + 1) + 1;
    const QList<QByteArray> graines = {longue + modele, QByteArray(modele).insert(troisieme, longue),
                                       modele + longue};
    long refuses = 0;
    nombre += graines.size();
    for (long i = 0; i < nombre; ++i) {
        const QByteArray octets = i < graines.size() ? graines[i]
            : essai::mute(modele, g, {"\t", "\r\n", "\n", " ", "x", "\xC3", "\xEF\xBB\xBF", "[1/0]"});
        if (!essai::ecritEssai(chemin, octets))
            return 1;
        KVXE2userlang table(chemin);
        table.ChargeListeLangues();
        QString raison;
        const bool intact = table.VerifieFichier(&raison);
        const auto faute = [&](const char* quoi) { return essai::faute("fuzz_catalogue", i, octets, quoi); };
        if (!intact) {
            if (raison.isEmpty())
                return faute("refused without a reason");
            // The table itself still loads whatever it finds, without failing.
            if (!table.Langues().isEmpty())
                table.ChoisitLangue(table.Langues().last());
            ++refuses;
            continue;
        }
        // Line 2 as the file has it: its count, before a blank or anything else.
        const QList<QByteArray> lignes = octets.split('\n');
        const int annonce = lignes.size() > 1 ? lignes[1].trimmed().split(' ').first().toInt() : -1;
        const qsizetype db = table.Langues().lastIndexOf(QStringLiteral("DB"));
        for (const QString& code : table.Langues()) {
            if (table.ChoisitLangue(code) < 0)
                return faute("a listed language does not load");
            if (table.NombreMessages() != annonce)
                return faute("a whole table of the wrong size");
        }
        if (db >= 0) {
            table.ChoisitLangue(QStringLiteral("DB"));
            for (int32_t n = 1; n <= table.NombreMessages(); ++n)
                if (table.RetourneMessage(n, 0) != QStringLiteral("[%1/0]").arg(n)
                    || table.RetourneMessage(n, 1) != QStringLiteral("[%1/1]").arg(n))
                    return faute("a message out of its place");
        }
    }
    std::printf("%ld mutations: %ld refused, %ld whole\n", nombre, refuses, nombre - refuses);
    return 0;
}
