/*
 * Prepares the counter's work files: FixeFichiers copies the source to the working copy and sets
 * the paths that LanceInventaire then relies on.
 */
#include "preparationcorpus14.h"

#include "OutilsExternes.h"
#include "PreparationTexte.h"

#include <QFile>
#include <QFileInfo>

// The reset drops the delimiters too, so FixeDelimiteurs has to come after this call. The paths
// are set once the copy has succeeded.
bool preparationcorpus14::FixeFichiers(const QString& source, const QString& repBin, quorix::EchecCopie* echec)
{
    *this = preparationcorpus14{};
    if (source.isEmpty())
        return true;
    if (!quorix::CopieFichier(source, CopieTravail(repBin), echec))
        return false;
    m_source = source;
    m_repBin = repBin;
    m_repUtils = repBin + QStringLiteral("utils/");
    m_in = CopieTravail(repBin);
    return true;
}

void preparationcorpus14::FixeDelimiteurs(const QString& formes, const QString& sections)
{
    m_delimFormes = formes;
    m_delimSections = sections;
}

bool preparationcorpus14::LanceInventaire() const
{
    if (m_in.isEmpty())
        return false;
    const QString resultat = getFichierInventaire();
    const QString entree = m_repUtils + kEntreeCompteur;
    QFile::remove(resultat);
    // The tool's own outcome is not looked at: the presence of the inventory file decides.
    if (quorix::CopieFichier(m_in, entree))
        quorix::LanceOutil(m_repUtils + kCompteur, m_repUtils);
    QFile::remove(entree);
    return QFileInfo::exists(resultat);
}
