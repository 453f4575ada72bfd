// The main window's interface languages: the language menu, and the captions of the main window
// and of the corpus set-up page in the language chosen.

#include "TFenPrinc.h"

#include "Collateur.h"
#include "CommandesPreparation.h"
#include "Configuration.h"
#include "IconesFenPrinc.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "LanguesInterface.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenNavig.h"
#include "TFenParametrageCorpus.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "TableCommandes.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <tuple>
#include <utility>
#include <vector>

// Changes the interface language of the running window. ChoisitLangueMenu checks the code against
// kLangues, switches the message table and the collator, then has TraduitFenPrinc rewrite the
// captions from numbered messages. That method also passes the change on to the shortcuts, the
// windows that exist, the status, the set-up dialogue and the preparation, so the table must be
// switched before it runs. Languages go by two-character codes, which ActionLangue compares with
// the start of each menu action's object name, giving null when none fits.
QAction* TFenPrinc::ActionLangue(const QString& code) const
{
    for (QAction* a : PopupMenuLangues->actions())
        if (a->objectName().left(2) == code)
            return a;
    return nullptr;
}

void TFenPrinc::BtnChangerLangueClick()
{
    const QWidget* image = Image("ImageLangueUtilisateur");
    PopupMenuLangues->popup(mapToGlobal(image->mapTo(this, QPoint(30, 30))));
}

bool TFenPrinc::ChoisitLangueMenu(const QString& code, bool demarrage)
{
    // The loop runs to the end, so if two entries shared a code the last would count.
    const Langue* langue = nullptr;
    for (const Langue& l : kLangues)
        if (QString::fromLatin1(l.nom).left(2) == code)
            langue = &l;
    // Refused before anything is changed: the caller gets false and the earlier language stays
    // whole.
    if (!langue || !m_reglages.tableMessages)
        return false;
    m_reglages.tableMessages->ChoisitLangue(code);
    quorix::Collateur::instance().FixeLangueInterface(code);
    Image("ImageLangueUtilisateur")->setPixmap(Drapeau(langue->drapeau, code));
    if (langue->polices) {
        // Not undone by a later language.
        std::vector<QWidget*> controles{FenMerePageFond};
        // RU at start-up changes the font of the pages alone; RU chosen later changes the left
        // lists too.
        if (!(demarrage && code == QLatin1String("RU")))
            controles.push_back(ListesGauche);
        for (QWidget* w : controles) {
            // Working on a copy of the control's font keeps its size and weight; only the family
            // is replaced.
            QFont f = w->font();
            f.setFamily(m_reglages.config->policeInterface);
            w->setFont(f);
        }
    }
    TraduitFenPrinc();
    // Set after the translation, so code run by TraduitFenPrinc that read langueCourante would
    // still find the earlier language.
    m_reglages.langueCourante = code;
    m_reglages.config->langueInterface = code;
    return true;
}

void TFenPrinc::TraduitFenPrinc()
{
    for (const Commande& c : TableCommandes())
        for (const ImageTuile& i : c.images) {
            // A command with no hint number has no message to show, so its images are left as they
            // are.
            if (!c.bulle)
                continue;
            // An image without the hint is named by it for a screen reader.
            if (i.bulle)
                Image(i.nom)->FixeBulle(m_reglages.Message(c.bulle, 1));
            else
                Image(i.nom)->FixeNom(m_reglages.Message(c.bulle, 1));
        }
    // The exchange images have no hint: named for a screen reader as the commands they run.
    Image(QStringLiteral("ImageVaVient0"))->FixeNom(m_reglages.Message(25, 1));
    Image(QStringLiteral("ImageVaVient1"))->FixeNom(m_reglages.Message(28, 1));
    TraduitRaccourcis();

    ListesGauche->setTabText(0, m_reglages.Message(4));
    ListesGauche->setTabText(1, m_reglages.Message(5));
    if (panneauRapport) {
        panneauRapport->BtnSauvRapport->setText(m_reglages.Message(6));
        panneauRapport->BtnEliminerElementRapport->setText(m_reglages.Message(68));
    }
    if (ListesGauche->count() >= 3) {
        ListesGauche->setTabText(2, m_reglages.Message(8));
        if (auto* dictionnaire = qobject_cast<TFenDicNum*>(m_fenetres.fenDicNum.data())) {
            dictionnaire->Traduit(m_reglages.Message(15), m_reglages.Message(16), m_reglages.Message(18));
            if (BaseOuverte())
                dictionnaire->AfficheStatut();
        }
    }
    // These tabs are known by object name, not by position. The loop starts at 0, so a tab with
    // either name gets its caption wherever it stands, replacing one set by index above.
    if (ListesGauche->count() > 3) {
        for (int i = 0; i < ListesGauche->count(); ++i) {
            const QString nom = ListesGauche->widget(i)->objectName();
            if (nom == QLatin1String("OngletSpecs"))
                ListesGauche->setTabText(i, m_reglages.Message(235));
            else if (nom == QLatin1String("OngletSR"))
                ListesGauche->setTabText(i, m_reglages.Message(24, 1));
        }
    }
    if (FenMerePageFond->count() > 0)
        FenMerePageFond->setTabText(0, m_reglages.Message(20));
    if (FenMerePageFond->count() > 1)
        FenMerePageFond->setTabText(1, m_reglages.Message(150));
    if (m_fenetres.fenStatCorpus) {
        // Messages in tab order: 193 for tab 0, 22 for tab 1, 133 for tab 2 and 132 for tab 3.
        // With only two tabs, the loop stops after 22.
        const int numeros[] = {193, 22, 133, 132};
        for (int i = 0; i < 4 && i < m_fenetres.fenStatCorpus->PageControlStatCorpus->count(); ++i)
            m_fenetres.fenStatCorpus->PageControlStatCorpus->setTabText(i, m_reglages.Message(numeros[i]));
    }
    // Made once and kept, the concordance would otherwise keep the language it was made in.
    if (auto* concor = qobject_cast<TFenConcor*>(m_fenetres.fenConcor.data()))
        concor->Traduit();
    // The same message as the first tab of the left lists and as CreeFenNavig, so the three stay
    // in step.
    if (FenNavig)
        FenNavig->FixeTitre(m_reglages.Message(4));
    m_statut->Traduit();
    TraduitFenParametrage();
    m_preparation->Traduit();
}

void TFenPrinc::TraduitFenParametrage()
{
    QWidget* dialogue = FenParametrageCorpus.data();
    if (!dialogue)
        return;
    dialogue->setWindowTitle(m_reglages.Message(172));
    // Object name, fixed prefix, message number. LabelTitreSelectEncodage thus shows "2 -"
    // directly followed by message 288; any space between them has to come from the message.
    static const std::tuple<const char*, const char*, int> textes[] = {
        {"LabelNomFichierTexte", "", 190}, {"LabelRepertoireCorpus", "", 266},
        {"LabelPrevisualisationTexte", "", 287}, {"LabelDelimiteursCorpus", "", 41},
        {"LabelDelimiteursSectionCorpus", "", 165}, {"CheckBoxRCCorpus", "", 168},
        {"LabelPoliceAffichage", "", 26}, {"LabelEncodage", "", 158},
        {"LabelTitreSelectFichier", "1 -", 189}, {"LabelTitreSelectEncodage", "2 -", 288},
        {"LabelTitreParamSegmentation", "3 -", 289}, {"LabelRCCorpus", "", 168}};
    for (const auto& [nom, prefixe, numero] : textes) {
        const QString texte = QString::fromLatin1(prefixe) + m_reglages.Message(numero);
        // Looked up as a plain widget because the names cover both labels and a check box. A name
        // not found gives null, both casts then fail, and the entry is skipped.
        QWidget* controle = dialogue->findChild<QWidget*>(QString::fromLatin1(nom));
        if (auto* etiquette = qobject_cast<QLabel*>(controle))
            etiquette->setText(texte);
        else if (auto* bouton = qobject_cast<QAbstractButton*>(controle))
            bouton->setText(texte);
    }
}

void TFenPrinc::FixeTitreEtVersion(const QString& version)
{
    setWindowTitle(QStringLiteral("Quorix") + version);
    LabelLangVersion->setText(QStringLiteral("v") + version);
    // No separator is added, so repConfig has to end with its own.
    m_reglages.cheminMessages = m_reglages.repConfig + QStringLiteral("bebal.xtx");
}
