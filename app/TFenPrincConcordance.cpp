// The main window's concordance command, run by its controller, and the tabs of the corpus page.

#include "TFenPrinc.h"

#include "CommandesConcordance.h"
#include "TFormStatCorpus.h"

#include <QTabWidget>

// Finds a corpus page tab by its widget's object name, and hands the click, hover and drop of the
// concordance button to m_concordance.
int32_t TFenPrinc::IndexOngletCorpus(const QString& nom) const
{
    const TFormStatCorpus* corpus = m_fenetres.fenStatCorpus;
    if (!corpus || !corpus->PageControlStatCorpus)
        return 0;
    for (int i = 0; i < corpus->PageControlStatCorpus->count(); ++i)
        if (corpus->PageControlStatCorpus->widget(i)->objectName() == nom)
            return i;
    // 0 is also the index of the first tab, so a caller cannot tell a missing name from one found
    // there.
    return 0;
}

void TFenPrinc::BoutonConcorDropClick() { m_concordance->Clic(); }

void TFenPrinc::BoutonConcorDropDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    m_concordance->Survol(emetteur, source, accepte);
}

void TFenPrinc::BoutonConcorDropDragDrop(QObject* emetteur, TQuorixDragObject& source)
{
    m_concordance->Depot(emetteur, source);
}
