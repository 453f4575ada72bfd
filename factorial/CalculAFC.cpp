/*
 * Runs one correspondence analysis through an external program, exchanging text files with it in
 * one folder. Prepare must succeed before Execute, because it writes the input and clears the old
 * outputs. Execute stops at the first stage that fails, be it launch, exit status, eigenvalue file
 * or reading, and leaves genre at Aucun only when all have passed.
 */
#include "CalculAFC.h"

#include "OutilsExternes.h"
#include "Partition.h"
#include "TexteUtf8.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

ErreurLecture ResultatsAFC::Lit(const QString& repUtils, const Partition& partition)
{
    points = TListePoints(repUtils + QStringLiteral("coor_co.txt"));
    if (points.Erreur().echec())
        return points.Erreur();
    valeurs = ValeursPropresAFC(repUtils + QStringLiteral("vp15.txt"));
    if (valeurs.Erreur().echec())
        return valeurs.Erreur();

    ErreurLecture incomplet{ErreurLecture::Incomplet, QStringLiteral("coor_co.txt"), 0};
    // Compared first, because the loop below indexes PartiesActives with the row numbers of the
    // points.
    if (points.n != partition.NbParties || points.p < 2)
        return incomplet;
    for (int32_t i = 0; i < points.n; ++i)
        if ((points.type[size_t(i)] == '1') != (partition.PartiesActives[size_t(i)] != 0))
            return incomplet;
    if (valeurs.Nombre() < points.p) {
        incomplet.fichier = QStringLiteral("vp15.txt");
        return incomplet;
    }
    return {};
}

RefusCadon CalculAFC::Prepare(const TableCadon& table, int32_t nf, int32_t nj, quorix::EchecFichier* echec) const
{
    if (const RefusCadon r = table.Verifie(nf, nj); r != RefusCadon::Aucun)
        return r;
    if (const RefusCadon r = table.Ecrit(Fichier("cadon.txt"), echec); r != RefusCadon::Aucun)
        return r;
    // Whatever this run leaves is its own: nothing of an earlier one can pass for it.
    for (const char* nom : {"coor_co.txt", "vp15.txt", "coor_li.txt", "corsor.txt"})
        QFile::remove(Fichier(nom));
    return RefusCadon::Aucun;
}

EchecAFC CalculAFC::Execute(const Partition& partition, ResultatsAFC& resultats,
                            const std::function<void()>& attente) const
{
    EchecAFC e;
    int32_t statut = 0;
    if (!quorix::LanceOutil(Fichier("facalc"), m_repUtils, &statut, attente)) {
        e.genre = EchecAFC::NonLance;
        return e;
    }
    // The status is tested before the files, since an engine that failed may still have written
    // some of them.
    if (statut != 0) {
        e.genre = EchecAFC::Statut;
        e.statut = statut;
        e.raison = raisonMoteur();
        return e;
    }
    if (!QFileInfo::exists(Fichier("vp15.txt"))) {
        e.genre = EchecAFC::SansValeurs;
        return e;
    }
    e.lecture = resultats.Lit(m_repUtils, partition);
    if (e.lecture.echec())
        e.genre = EchecAFC::Resultats;
    return e;
}

QString CalculAFC::raisonMoteur() const
{
    QStringList lignes;
    if (!quorix::LitLignes(Fichier("corsor.txt"), lignes))
        return {};
    const QString marque = QStringLiteral("*** facalc stopped:");
    // Searched from the end, so the last reason wins when the marker occurs more than once. An
    // unreadable listing or one without the marker gives an empty reason.
    for (auto l = lignes.crbegin(); l != lignes.crend(); ++l) {
        const QString t = l->trimmed();
        if (t.startsWith(marque))
            return t.mid(marque.size()).trimmed();
    }
    return {};
}
