/*
 * Takes a text from its path to a segmented base and keeps the outcome for the windows that ask
 * later. FixeChemin records the chosen file; Segmente clears the last outcome, sets up a new
 * pivotext15d, runs it and copies its results into the members. The segmenter stays alive after
 * the run because TexteEchecSegmentation questions it first, then the last recorded replacement
 * failure. Both a choice and a successful segmentation raise choix, so a holder of an older copy
 * can tell that it is out of date.
 */
#include "TexteCourant.h"

#include "ClesSansValeur.h"
#include "InterfaceMessages.h"
#include "RemplacementBase.h"
#include "pivotext15d.h"

#include <QFileInfo>

// Constructor and destructor are defined here because the header only declares pivotext15d, and
// unique_ptr needs the complete type to delete it.
TexteCourant::TexteCourant() = default;
TexteCourant::~TexteCourant() = default;

void TexteCourant::FixeChemin(const QString& chemin)
{
    cheminTexte = chemin;
    const QFileInfo info(chemin);
    repTexte = info.absolutePath();
    // A file at the root already has "/" as its folder, which must not become "//".
    if (!repTexte.endsWith(u'/'))
        repTexte += u'/';
    repPreparation = repTexte;
    nomTexte = info.fileName();
    ++choix;
}

QString TexteCourant::NomCourt(const QString& chemin)
{
    // Only the last extension goes: "corpus.v2.txt" gives "corpus.v2".
    return QFileInfo(chemin).completeBaseName();
}

QString TexteCourant::TexteEchecSegmentation(const InterfaceMessages& messages) const
{
    if (segmenteur && segmenteur->TexteSansMot()) {
        // Keys without their "=" may have taken every word.
        const QString cles = quorix::ResumeClesSansValeur(segmenteur->CheminTexte(), &messages);
        return messages.RetourneMessage(662).arg(cheminTexte.isEmpty() ? segmenteur->NomBase() : cheminTexte)
               + (cles.isEmpty() ? QString() : u'\n' + cles);
    }
    if (segmenteur && segmenteur->Echec().echec())
        return messages.RetourneMessage(656) + u'\n' + segmenteur->Echec().Texte(&messages);
    // What kept the base from being replaced, when something did; else the text or the base
    // itself failed.
    switch (quorix::DernierEchecRemplacement()) {
    // No replacement failure was recorded, so control leaves the switch for the general message
    // 371.
    case quorix::EtatBase::Entiere: break;
    case quorix::EtatBase::Occupee: return messages.RetourneMessage(601);
    case quorix::EtatBase::SansVerrou:
        if (quorix::DetailDernierEchec().isEmpty())
            return messages.RetourneMessage(602);
        return messages.RetourneMessage(612).arg(quorix::DetailDernierEchec()) + u'\n' + quorix::DossierDernierEchec();
    case quorix::EtatBase::DossierIllisible:
        return messages.RetourneMessage(603) + u'\n' + quorix::DossierDernierEchec();
    case quorix::EtatBase::Inacheve: return messages.RetourneMessage(604);
    case quorix::EtatBase::Etranger: return messages.RetourneMessage(606) + u'\n' + quorix::DossierDernierEchec();
    case quorix::EtatBase::SansDeplacement:
        return messages.RetourneMessage(607).arg(quorix::DetailDernierEchec()) + u'\n' + quorix::DossierDernierEchec();
    case quorix::EtatBase::BaseAutreUtilisateur:
        return messages.RetourneMessage(609).arg(quorix::DetailDernierEchec()) + u'\n' + quorix::DossierDernierEchec();
    case quorix::EtatBase::Depossedee: return messages.RetourneMessage(613);
    case quorix::EtatBase::AutreUtilisateur:
        return messages.RetourneMessage(610).arg(quorix::DetailDernierEchec()) + u'\n' + quorix::DossierDernierEchec();
    }
    return messages.RetourneMessage(371);
}

QString TexteCourant::FormateDuree(int64_t secondes)
{
    const auto deux = [](int64_t n) { return QString::number(n).rightJustified(2, u'0'); };
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05"; 360000 give
    // "100:00:00", since the padding sets a least width and cuts nothing.
    const QString texte = deux(secondes / 3600) + u':' + deux(secondes % 3600 / 60) + u':' + deux(secondes % 60);
    return texte == QLatin1String("00:00:00") ? QStringLiteral("00:00:01") : texte;
}

bool TexteCourant::Segmente(const QString& chemin, const ParametresSegmentation& p,
                            const InterfaceMessages* messages, const std::function<void(int32_t)>& jauge,
                            const std::function<void(const QString&)>& statut,
                            const std::function<void(const QString&)>& avertir)
{
    if (chemin.isEmpty() || chemin == QLatin1String("0"))
        return false;
    repBaseSegmentee.clear();
    avertissementTexte.clear();
    nomCourtBase = NomCourt(chemin);
    if (statut && messages)
        statut(messages->RetourneMessage(173));
    if (QFileInfo::exists(p.repUtils + QStringLiteral("pivotext01"))) {
        if (avertir)
            avertir(QStringLiteral("Pivotext externe !!!"));
        return false;
    }
    // Each run gets a new segmenter, so no reason for failure is left over from the run before.
    segmenteur = std::make_unique<pivotext15d>();
    segmenteur->AvanceJauge = jauge;
    segmenteur->TexteStatut = statut;
    segmenteur->FixeMessages(messages);
    // Nothing to count or look for in it: no base to open, and the old one stays.
    segmenteur->RefuseSansMot = true;
    segmenteur->PrepareSegmentation(chemin, p.repBases, p.separateurs, p.delimsFixes, p.delimsFormes,
                                    p.delimsSections, false);
    // Must come before the run: TexteEchecSegmentation would otherwise report a replacement
    // failure left by an earlier operation.
    quorix::OublieDernierEchec();
    repBaseSegmentee = segmenteur->Segmente();
    // An empty folder is the sign of failure. The duration members then keep the values of the
    // last success and choix does not move.
    if (repBaseSegmentee.isEmpty()) {
        if (avertir && messages)
            avertir(TexteEchecSegmentation(*messages));
        return false;
    }
    // The segmenter names the base folder; the .par file is found under that name.
    nomCourtBase = segmenteur->NomBase();
    dureeSegmentation = segmenteur->TempsSegmentation();
    dureeTexte = FormateDuree(dureeSegmentation);
    // Said before anyone opens the base: its forms hold what the reader had to replace.
    avertissementTexte = segmenteur->AvertissementTexte();
    // This is a warning on a successful run: the base exists and the call still returns true.
    if (avertir && !avertissementTexte.isEmpty())
        avertir(avertissementTexte);
    ++choix;
    return true;
}
