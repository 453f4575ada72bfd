/*
 * Writes the corpus, sections of the map or the parts of the current partition to a text file
 * picked in a dialog. Exporte gathers what the dialog needs, copies its answers out, then sends
 * the choice to the matching writer. The two writers here run under a wait cursor, report a failed
 * write with message 580 and return whether the file was written.
 */
#include "CommandesExport.h"

#include "CurseurSablier.h"
#include "ExportTexte.h"
#include "HoteCommandes.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "SessionCorpus.h"
#include "TFenCarteParag.h"
#include "TFenParamExport.h"
#include "baseQuorix14.h"

CommandesExport::CommandesExport(HoteCommandes& hote, SessionCorpus& session, QPointer<QWidget>& carte)
    : m_hote(hote),
      m_session(session),
      m_dossierBase(session.dossierBase),
      m_partitionPremierOnglet(session.partitionPremierOnglet),
      m_carte(carte)
{
}

void CommandesExport::Exporte()
{
    if (!m_hote.ExigeBase())
        return;
    HoteExport hote(m_hote.Utilisateur());
    hote.base = m_session.Base();
    hote.partitionPremierOnglet = m_partitionPremierOnglet;
    hote.dossierBase = m_dossierBase;
    hote.messages = m_hote.Messages();
    // The callback captures this object, not the local host, which is moved into the dialog a few
    // lines below.
    hote.signale = [this](const QString& texte, bool erreur) { m_hote.Signale(texte, erreur); };
    int32_t choix = -1;
    bool selectionnees = false, coloriees = false, vierges = false;
    QString chemin;
    {
        TFenParamExport dialogue(m_hote.Proprietaire(), std::move(hote));
        FenParamExport = &dialogue;
        const int resultat = m_hote.ExecuteDialogueModal(dialogue);
        if (resultat == QDialog::Accepted) {
            // The answers are copied because the dialog is destroyed at the end of this block,
            // before the export starts.
            choix = dialogue.choix;
            selectionnees = dialogue.selectionnees;
            coloriees = dialogue.coloriees;
            vierges = dialogue.vierges;
            chemin = dialogue.cheminSortie;
        }
    }
    // The path stays empty after a refused dialog, so this one test covers both cancelling and an
    // accepted dialog that gave no path.
    if (chemin.isEmpty())
        return;
    switch (choix) {
    case 0:
        ExporteCorpusTexte(chemin);
        break;
    case 1:
        // With no section map in the slot, this choice ends without writing anything.
        if (auto* carte = qobject_cast<TFenCarteParag*>(m_carte.data()))
            carte->ExporteSectionsTexte(chemin, selectionnees, coloriees, vierges);
        break;
    case 3:
        ExportePartiesSelectionnees(chemin);
        break;
    default:  // the permutation: the dialog wrote it
        break;
    }
}

bool CommandesExport::ExporteCorpusTexte(const QString& chemin)
{
    const baseQuorix14* base = m_session.Base();
    if (!base)
        return false;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        // The namespace is required: unqualified, the name would find this member function and not
        // the free one that writes the file.
        ecrit = quorix::ExporteCorpusTexte(*base, chemin);
    }
    // Reported outside the block above, once the wait cursor has ended; the path replaces the
    // place marker in message 580.
    if (!ecrit)
        m_hote.Signale(m_hote.Message(580).arg(chemin), true);
    return ecrit;
}

bool CommandesExport::ExportePartiesSelectionnees(const QString& chemin)
{
    const baseQuorix14* base = m_session.Base();
    const Partition* partition = m_session.PartitionCourante();
    // A missing base or partition returns false without a message, unlike a failed write, which is
    // signalled below.
    if (!base || !partition)
        return false;
    bool ecrit = false;
    {
        CurseurSablier sablier;
        ecrit = quorix::ExporteSections(*base, partition->Cle, quorix::ContenusPartiesActives(*partition), chemin);
    }
    if (!ecrit)
        m_hote.Signale(m_hote.Message(580).arg(chemin), true);
    return ecrit;
}
