/*
 * Edits the look of the correspondence-analysis maps: fonts, sizes and colours for parts, classes
 * and terms, plus the axes and the background. One table, built by miroirs, pairs each control
 * with a Configuration member, and both directions use it: LitReglagesAFC copies settings to
 * controls, BitBtnOKClick copies controls to settings. The constructor creates the controls,
 * translates the captions, fills the font lists and only then loads the settings, because a font
 * can be selected only once it is in its list.
 */
#include "TFenParamAFC2.h"

#include "Configuration.h"
#include "InterfaceMessages.h"
#include "PastilleCouleur.h"
#include "Utilsq3.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

// Each control and the main-window setting it mirrors.
struct Miroirs {
    // The second half of each pair is a pointer to a member, not an address inside one object; it
    // is applied to m_reglages when a value is read or written.
    std::vector<std::pair<PastilleCouleur*, TCouleur Configuration::*>> couleurs;
    std::vector<std::pair<QSpinBox*, int32_t Configuration::*>> tailles;
    std::vector<std::pair<QComboBox*, QString Configuration::*>> polices;
};

// The table copies the control pointers as they are now, so it can be built only after the
// constructor has created the controls. A new setting needs its pair here to be both loaded and
// saved.
Miroirs miroirs(const TFenParamAFC2& d)
{
    return {{{d.ShPastilleFondParties, &Configuration::couleurFondAFCParties},
             {d.ShPastilleCadreParties, &Configuration::couleurCadreAFCParties},
             {d.ShPastilleTexteParties, &Configuration::couleurTexteAFCParties},
             {d.ShPastilleFondClasses, &Configuration::couleurFondAFCClasses},
             {d.ShPastilleCadreClasses, &Configuration::couleurCadreAFCClasses},
             {d.ShPastilleTexteClasses, &Configuration::couleurTexteAFCClasses},
             {d.ShPastilleTexteTermes, &Configuration::couleurTexteAFCTermes},
             {d.ShPastilleAxes, &Configuration::couleurAxesAFC},
             {d.ShPastilleFond, &Configuration::couleurFondGraphiques}},
            {{d.SpinEditPartiesTailleFonte, &Configuration::tailleFonteAFCParties},
             {d.SpinEditClassesTailleFonte, &Configuration::tailleFonteAFCClasses},
             {d.SpinEditTermesTailleFonte, &Configuration::tailleFonteAFCTermes},
             {d.SpinEditAxesTaille, &Configuration::tailleAxesAFC}},
            {{d.ComboBoxPartiesFonte, &Configuration::nomFonteAFCParties},
             {d.ComboBoxClassesFonte, &Configuration::nomFonteAFCClasses},
             {d.ComboBoxTermesFonte, &Configuration::nomFonteAFCTermes}}};
}

// The range is set at creation, so a setting loaded later is cut to it.
QSpinBox* taille(QWidget* parent, int32_t min, int32_t max)
{
    auto* s = new QSpinBox(parent);
    s->setRange(min, max);
    return s;
}

// One row of a group: its caption and its control, placed at once.
template <class Controle>
Controle* rang(QFormLayout* f, QLabel*& libelle, const char* texte, Controle* controle)
{
    // The caption gets the same parent as the control, and its address is stored in the caller's
    // field through the reference so that it can be translated later.
    libelle = new QLabel(QString::fromUtf8(texte), controle->parentWidget());
    f->addRow(libelle, controle);
    return controle;
}

// The rows of a kind of label: font, size, the fill and frame colours when it has them, text.
void groupeEtiquettes(QGroupBox* g, QLabel*& libelleFonte, QComboBox*& fonte, QLabel*& libelleTaille,
                      QSpinBox*& tailleFonte, QLabel*& libelleTexte, PastilleCouleur*& texte,
                      std::initializer_list<std::pair<QLabel**, PastilleCouleur**>> couleurs,
                      DialoguesUtilisateur& utilisateur)
{
    // The references and double pointers are the dialog's own fields: this function both places
    // the controls and fills those fields.
    auto* f = new QFormLayout(g);
    fonte = rang(f, libelleFonte, "Fonte : ", new QComboBox(g));
    tailleFonte = rang(f, libelleTaille, "Taille : ", taille(g, Configuration::kTaillePoliceMin, Configuration::kTaillePoliceMax));
    // Captions go by position, so a caller lists the fill colour first and the frame colour
    // second, and gives at most two pairs. The terms pass an empty list and get neither row.
    const char* const noms[] = {"Fond :", "Cadre :"};
    int n = 0;
    for (const auto& [libelle, pastille] : couleurs)
        *pastille = rang(f, *libelle, noms[n++], new PastilleCouleur(g, utilisateur));
    // The text colour is added after the loop, which makes it the last row whether or not there
    // are fill and frame colours.
    texte = rang(f, libelleTexte, "Texte :", new PastilleCouleur(g, utilisateur));
}

}  // namespace

TFenParamAFC2::TFenParamAFC2(QWidget* owner, const InterfaceMessages* messages, Configuration& reglages,
                             DialoguesUtilisateur& utilisateur)
    : DialogueAFC(owner, messages, utilisateur), m_reglages(reglages)
{
    setObjectName(QStringLiteral("FenParamAFC2"));
    ColoreFond(this, QColor(255, 251, 240));

    GroupBoxParties = new QGroupBox(QStringLiteral("Parties"), this);
    GroupBoxClasses = new QGroupBox(QStringLiteral("Classes"), this);
    // This group has no built-in title, unlike the other three; it gets one from message 14 in
    // TraduitFenParamAFC2.
    GroupBoxTermes = new QGroupBox(this);
    GroupBoxGraphique = new QGroupBox(QStringLiteral("Graphique"), this);
    groupeEtiquettes(GroupBoxParties, LabelPartieFonte, ComboBoxPartiesFonte, LabelPartieTailleFonte,
                     SpinEditPartiesTailleFonte, LabelPartieCouleurTexte, ShPastilleTexteParties,
                     {{&LabelPartieCouleurFond, &ShPastilleFondParties}, {&LabelPartieCouleurCadre, &ShPastilleCadreParties}},
                     utilisateur);
    groupeEtiquettes(GroupBoxClasses, LabelClasseFonte, ComboBoxClassesFonte, LabelClasseTailleFonte,
                     SpinEditClassesTailleFonte, LabelClasseCouleurTexte, ShPastilleTexteClasses,
                     {{&LabelClasseCouleurFond, &ShPastilleFondClasses}, {&LabelClasseCouleurCadre, &ShPastilleCadreClasses}},
                     utilisateur);
    groupeEtiquettes(GroupBoxTermes, LabelTermeFonte, ComboBoxTermesFonte, LabelTermeTailleFonte,
                     SpinEditTermesTailleFonte, LabelTermeCouleurTexte, ShPastilleTexteTermes, {}, utilisateur);

    auto* graphique = new QFormLayout(GroupBoxGraphique);
    ShPastilleAxes =
        rang(graphique, LabelGraphiqueCouleurAxes, "Axes : ", new PastilleCouleur(GroupBoxGraphique, utilisateur));
    SpinEditAxesTaille = rang(graphique, LabelGraphiqueTailleFonte, "Taille : ", taille(GroupBoxGraphique, Configuration::kTailleAxesMin, Configuration::kTailleAxesMax));
    ShPastilleFond =
        rang(graphique, LabelGraphiqueCouleurFond, "Fond :", new PastilleCouleur(GroupBoxGraphique, utilisateur));

    QHBoxLayout* boutons = BoutonsOKAnnuler(this);
    auto* groupes = new QGridLayout;
    groupes->addWidget(GroupBoxParties, 0, 0);
    groupes->addWidget(GroupBoxClasses, 0, 1);
    groupes->addWidget(GroupBoxTermes, 1, 0);
    groupes->addWidget(GroupBoxGraphique, 1, 1);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(groupes);
    tout->addLayout(boutons);

    TraduitFenParamAFC2();
    // The lists must be filled before LitReglagesAFC, which looks up the saved font names in them.
    RemplitListesPolices();
    LitReglagesAFC();
}

void TFenParamAFC2::TraduitFenParamAFC2()
{
    // Without a message table the captions given at construction stay.
    if (!m_messages)
        return;
    // Each message number is followed by the controls that share its text: 319 serves the fill
    // captions of the parts and classes and the background caption of the graph, and is fetched
    // once for the three.
    const std::pair<int32_t, std::vector<QWidget*>> legendes[] = {
        {262, {GroupBoxParties}},
        {270, {GroupBoxClasses}},
        {14, {GroupBoxTermes}},
        {200, {GroupBoxGraphique}},
        {319, {LabelPartieCouleurFond, LabelClasseCouleurFond, LabelGraphiqueCouleurFond}},
        {318, {LabelPartieCouleurCadre, LabelClasseCouleurCadre}},
        {7, {LabelPartieCouleurTexte, LabelClasseCouleurTexte, LabelTermeCouleurTexte}},
        {325, {LabelPartieFonte, LabelClasseFonte, LabelTermeFonte}},
        {69, {LabelPartieTailleFonte, LabelClasseTailleFonte, LabelTermeTailleFonte, LabelGraphiqueTailleFonte}},
        {326, {LabelGraphiqueCouleurAxes}},
        {64, {BitBtnAnnuler}},
        {169, {BitBtnOK}},
    };
    for (const auto& [numero, controles] : legendes) {
        const QString texte = m_messages->RetourneMessage(numero, 0);
        for (QWidget* w : controles) {
            // QWidget has no common call for setting a caption, so the real type decides between
            // setTitle and setText. A control of another type added to the table would be passed
            // over without a change.
            if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(texte);
            else if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(texte);
            else if (auto* b = qobject_cast<QPushButton*>(w))
                b->setText(texte);
        }
    }
}

void TFenParamAFC2::RemplitListesPolices()
{
    const QStringList familles = QFontDatabase::families();
    for (QComboBox* c : {ComboBoxPartiesFonte, ComboBoxClassesFonte, ComboBoxTermesFonte}) {
        c->clear();
        c->addItems(familles);
        // The first family is the selection that remains when LitReglagesAFC does not find the
        // saved font.
        c->setCurrentIndex(0);
    }
}

void TFenParamAFC2::LitReglagesAFC()
{
    const Miroirs m = miroirs(*this);
    // Each pass reads the member its pair names; the axes chip, for example, receives
    // couleurAxesAFC.
    for (const auto& [chip, reglage] : m.couleurs)
        chip->FixeCouleur(m_reglages.*reglage);
    // A size outside the box's range is shown as the nearest limit, and OK then saves that limit.
    for (const auto& [spin, reglage] : m.tailles)
        spin->setValue(m_reglages.*reglage);
    for (const auto& [liste, reglage] : m.polices) {
        // findText gives -1 for a font absent from the list; setting that index would clear the
        // selection, so the current one is kept.
        const int i = liste->findText(m_reglages.*reglage, Qt::MatchExactly);
        if (i >= 0)
            liste->setCurrentIndex(i);
    }
}

void TFenParamAFC2::BitBtnOKClick()
{
    // The mirror image of LitReglagesAFC: with the same pairs, each value goes back to the member
    // it came from. All of them are written, changed or not.
    const Miroirs m = miroirs(*this);
    for (const auto& [chip, reglage] : m.couleurs)
        m_reglages.*reglage = chip->Couleur();
    for (const auto& [spin, reglage] : m.tailles)
        m_reglages.*reglage = spin->value();
    for (const auto& [liste, reglage] : m.polices)
        m_reglages.*reglage = liste->currentText();
    // The dialog closes after the last setting is stored, so code that runs on acceptance finds
    // the new values complete.
    accept();
}
