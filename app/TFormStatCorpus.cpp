/*
 * Builds a coloured page of four tabs and turns the user's choice of a tab into calls on the host.
 * The constructor creates the tabs empty and connects their selection signal to the change
 * handler, which asks the host for the tab's command and then for its sheet. The position of a tab
 * is also its sheet number on page 1, so the two must stay in step. The host, messages and base
 * are kept as plain pointers, each tested for null before use.
 */
#include "TFormStatCorpus.h"

#include "KVXE2userlang.h"
#include "TOngletsCouleur.h"
#include "baseQuorix14.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFormStatCorpus::TFormStatCorpus(QWidget* owner, HotePageCorpus* hote, const QString& couleur,
                                 const KVXE2userlang* messages, const baseQuorix14* base)
    : QWidget(owner), m_hote(hote), m_messages(messages), m_base(base)
{
    setObjectName(QStringLiteral("FormStatCorpus"));
    setWindowTitle(QStringLiteral("Corpus"));
    bool ok = false;
    const uint valeur = couleur.toUInt(&ok);
    // Text that is not a plain decimal number leaves the default colour of the header in place.
    if (ok)
        m_couleur = valeur;
    // A child widget does not paint its own background by default; without this the palette colour
    // would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(RougeDe(m_couleur), VertDe(m_couleur), BleuDe(m_couleur)));
    setPalette(p);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    auto* pages = new TPagesCouleur(this, QSize(220, 30), QPoint(20, 5), [this](int) { return m_couleur; });
    PageControlStatCorpus = pages;
    PageControlStatCorpus->setObjectName(QStringLiteral("PageControlStatCorpus"));
    const struct {
        QWidget** onglet;
        const char* nom;
        const char* titre;
    } onglets[] = {
        {&TabCarteSections, "TabCarteSections", "Carte des Sections"},
        {&TabConcordances, "TabConcordances", "Concordances"},
        {&TabAccVoc, "TabAccVoc", "Accroissement du vocabulaire"},
        {&TabPareto, "TabPareto", "Diagramme de Pareto"},
    };
    // The order fixes the sheet numbers: 0 section map, 1 concordances, 2 vocabulary growth, 3
    // Pareto. The change handler tests sheet 2 by number, so moving a tab means changing that too.
    for (const auto& o : onglets) {
        *o.onglet = new QWidget(PageControlStatCorpus);
        (*o.onglet)->setObjectName(QString::fromLatin1(o.nom));
        PageControlStatCorpus->addTab(*o.onglet, QString::fromUtf8(o.titre));
    }
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(PageControlStatCorpus);
    // Only the user's change of tab runs a command: the main window shows tabs without one.
    connect(pages->Onglets, &TOngletsCouleur::OngletChoisi, this, &TFormStatCorpus::PageControlStatCorpusChange);
}

QString TFormStatCorpus::AfficheStatCorpus() const
{
    if (!m_base)
        return {};
    const auto message = [this](int32_t n) { return m_messages ? m_messages->RetourneMessage(n) : QString(); };
    return message(112) + QStringLiteral(" : ") + QString::number(m_base->Nbocc()) + u'\t' + message(113)
           + QStringLiteral(" : ") + QString::number(m_base->Nbform()) + u'\t' + message(114)
           + QStringLiteral(" : ") + QString::number(m_base->Nhap()) + u'\t' + message(115)
           + QStringLiteral(" : ") + QString::number(m_base->Fmax());
}

void TFormStatCorpus::PageControlStatCorpusChange(int index)
{
    if (!m_hote || index < 0)
        return;
    // The section map tab matches none of the cases, so only its sheet is shown.
    QWidget* page = PageControlStatCorpus->widget(index);
    if (page == TabConcordances)
        m_hote->BoutonConcorDropClick();
    else if (page == TabAccVoc && !m_hote->EstFicheAffichee(1, 2))
        m_hote->SpeedButtonAccVocClick();
    else if (page == TabPareto)
        m_hote->SpeedButtonParetoClick();
    m_hote->AfficheFiche(1, index);
}
