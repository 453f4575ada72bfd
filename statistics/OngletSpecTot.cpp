/*
 * Shows a specificity result as a grid of terms by parts, sorts it and exports term lists from it.
 * The caller hands the result over with Fixe, which shows nothing yet, then calls Remplit to fill
 * the model, set the font and size the columns. The model reads the result through a plain
 * pointer, so it is emptied before the result is freed. Sorting changes the model's order of
 * terms, and TermeLigne, Termes and the export all follow that order. A font change from outside
 * sizes the columns again.
 */
#include "OngletSpecTot.h"

#include "CalcSpecTot.h"
#include "ClavierVues.h"
#include "CurseurSablier.h"
#include "GrilleColonneFigee.h"
#include "HoteStatPart.h"
#include "InterfaceMessages.h"
#include "LargeurColonnes.h"
#include "ModeleStatPart.h"
#include "Partition.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <numeric>

OngletSpecTot::OngletSpecTot(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                             QWidget* parent)
    : OngletStatPart(QStringLiteral("TabSpecTot"), parent), m_partition(partition), m_messages(messages), m_hote(hote)
{
    const auto message = [this](int32_t n) { return m_messages ? m_messages->RetourneMessage(n, 0) : QString(); };
    m_menu = new QWidget(this);
    m_menu->setMinimumHeight(34);
    auto* trier = new QGroupBox(message(49), m_menu);
    m_triSpec = new QRadioButton(message(76), trier);
    m_triFrq = new QRadioButton(message(18), trier);
    // Set before the signals are connected. ClicEntete reads this button to know which order is
    // chosen.
    m_triFrq->setChecked(true);
    auto* ligneTri = new QHBoxLayout(trier);
    ligneTri->setContentsMargins(4, 0, 4, 0);
    ligneTri->addWidget(m_triSpec);
    ligneTri->addWidget(m_triFrq);
    auto* exporter = new QGroupBox(message(79), m_menu);
    auto* banales = new QRadioButton(message(308), exporter);
    auto* specifs = new QRadioButton(message(76) + QStringLiteral(" >="), exporter);
    specifs->setChecked(true);
    m_seuil = new QLineEdit(QStringLiteral("5"), exporter);
    m_seuil->setAlignment(Qt::AlignRight);
    m_seuil->setMaximumWidth(40);
    auto* ligneExport = new QHBoxLayout(exporter);
    ligneExport->setContentsMargins(4, 0, 4, 0);
    ligneExport->addWidget(banales);
    ligneExport->addWidget(specifs);
    ligneExport->addWidget(m_seuil);
    auto* menuHaut = new QHBoxLayout(m_menu);
    menuHaut->setContentsMargins(2, 0, 2, 2);
    menuHaut->addWidget(trier);
    menuHaut->addWidget(exporter);
    menuHaut->addStretch();
    m_modele = new ModeleSpecTot(m_messages, this);
    m_grille = new GrilleColonneFigee(this);
    // The frozen term column is a table of its own: look, delegate and clickable header are set on
    // both.
    PrepareGrille(m_grille, QStringLiteral("GridTFG"));
    PrepareGrille(m_grille->Figee(), QStringLiteral("GridTFGTermes"));
    m_grille->setModel(m_modele);
    m_grille->setItemDelegate(new DelegateSpecTot(m_grille));
    m_grille->Figee()->setItemDelegate(new DelegateSpecTot(m_grille->Figee()));
    m_grille->horizontalHeader()->setSectionsClickable(true);
    m_grille->Figee()->horizontalHeader()->setSectionsClickable(true);
    MenuSurGrille(m_grille);
    MenuSurGrille(m_grille->Figee());
    connect(m_grille->horizontalHeader(), &QHeaderView::sectionClicked, this, &OngletSpecTot::ClicEntete);
    EnteteAuClavier(m_grille, MessageDe(m_messages, 633, 0), MessageDe(m_messages, 633, 1));
    RefleteEnteteClavier(m_grille, m_grille->Figee()->horizontalHeader());
    m_grille->installEventFilter(this);
    m_grille->setAccessibleName(MessageDe(m_messages, 635, 0));
    m_grille->setAccessibleDescription(MessageDe(m_messages, 635, 1));
    connect(m_triFrq, &QRadioButton::clicked, this, &OngletSpecTot::TriFrequence);
    connect(m_triSpec, &QRadioButton::clicked, this, &OngletSpecTot::TriSpecificite);
    // Connected to clicked, which Qt emits even when the button is already checked, so the same
    // export can be asked for again.
    connect(banales, &QRadioButton::clicked, this, &OngletSpecTot::ExporteBanales);
    connect(specifs, &QRadioButton::clicked, this, &OngletSpecTot::ExporteSpecifiques);
    // Relies on the base page having a QVBoxLayout. The stretch of 1 gives the grid the spare
    // height.
    auto* page = qobject_cast<QVBoxLayout*>(layout());
    page->addWidget(m_menu);
    page->addWidget(m_grille, 1);
}

// Defined here, where CalcSpecTot is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
OngletSpecTot::~OngletSpecTot() = default;

// The flag keeps the setFont of Remplit from measuring everything twice, and an empty grid has
// nothing to measure.
bool OngletSpecTot::eventFilter(QObject* objet, QEvent* evenement)
{
    // The widths are measured in the grid's font: another font, other widths.
    if (evenement->type() == QEvent::FontChange && objet == m_grille && !m_remplissage && m_modele->rowCount() > 0)
        ajusteLargeurs();
    return OngletStatPart::eventFilter(objet, evenement);
}

void OngletSpecTot::ColoreMenu(TCouleur couleur)
{
    Colore(m_menu, couleur);
}

void OngletSpecTot::Libere()
{
    // The model first: it holds a pointer into the result freed on the next line.
    m_modele->Vide();
    m_calcul.reset();
}

void OngletSpecTot::Fixe(std::unique_ptr<CalcSpecTot> calcul)
{
    Libere();
    m_calcul = std::move(calcul);
}

const std::vector<int32_t>& OngletSpecTot::Termes() const
{
    return m_modele->Termes();
}

// With `nbart` at 1000, a single term 1001 in the grid drops the whole result; terms up to 1000
// keep it. The search is over before Libere empties the list it reads.
void OngletSpecTot::OublieSegments(int32_t nbart)
{
    const std::vector<int32_t>& termes = m_modele->Termes();
    if (std::any_of(termes.begin(), termes.end(), [nbart](int32_t t) { return t > nbart; }))
        Libere();
}

int32_t OngletSpecTot::TermeLigne(int32_t ligne) const
{
    const std::vector<int32_t>& termes = m_modele->Termes();
    // Grid row 1 is the first term; the header row and rows past the end give -1.
    return ligne >= 1 && size_t(ligne - 1) < termes.size() ? termes[size_t(ligne - 1)] : -1;
}

void OngletSpecTot::Remplit(int32_t nbFormes, bool avecSegments)
{
    m_modele->CouleurPositive = CouleurRGB(0, 0, 255);
    m_modele->CouleurNegative = CouleurRGB(255, 0, 0);
    m_modele->Remplit(m_partition, m_calcul.get(), nbFormes, avecSegments);
    QFont police(m_hote.PoliceResultats());
    police.setPointSize(std::max(m_hote.TaillePoliceResultats(), 1));
    m_remplissage = true;
    m_grille->setFont(police);
    m_remplissage = false;
    // Called outright, since setting an unchanged font sends no event that would do it.
    ajusteLargeurs();
}

// Runs after each fill and each outside font change, in a fixed order: row height, width shared by
// the parts, longest headers, term column, then the minimum width.
void OngletSpecTot::ajusteLargeurs()
{
    // The rows twice the size of the results' font, and never lower than the grid's font.
    const int hauteur = QFontMetrics(m_grille->font()).height() + 2;
    // At size 10 with a font 17 pixels high, the candidates are 20, 12 and 19, and the rows take
    // 20.
    m_grille->verticalHeader()->setDefaultSectionSize(std::max({2 * m_hote.TaillePoliceResultats(), 12, hauteur}));
    // Every column as wide as the widest text it shows: the longest term, and in a part's column
    // its name above the widest frequency beside the widest specificity. Measured in the font the
    // cells are drawn in, the grid's own as the window's font completes it (bold on a page).
    const QFontMetrics mesure(m_grille->font());
    std::vector<QString> termes;
    termes.reserve(m_modele->Termes().size());
    for (int32_t t : m_modele->Termes())
        termes.push_back(m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(t) : QString());
    const int32_t specificite = std::max({LargeurNombre(mesure, 50, QStringLiteral("+")),
                                          LargeurNombre(mesure, 50, QStringLiteral("-")),
                                          LargeurTextes(mesure, {QStringLiteral("***")})});
    // The part columns share one width, the widest any of them needs, set once: a header's
    // sections resized one by one cost the square of their number (60 000 parts).
    int32_t frequence = 0;
    std::vector<QString> noms;
    // Column 0 holds the terms, so column c is part c - 1, and noms[k] belongs to column k + 1.
    for (int c = 1; c < m_modele->columnCount(); ++c) {
        frequence = std::max(frequence, m_modele->FrequenceMaxPartie(c - 1));
        noms.push_back(m_modele->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    const int32_t cellule = LargeurNombre(mesure, frequence) + DelegateSpecTot::kMarges + DelegateSpecTot::kEcart
                            + specificite + (m_grille->showGrid() ? 1 : 0);
    // A cell needing 60 pixels still gets 72; one needing 95 gets 95.
    int32_t parties = std::max(72, cellule);
    // The header's caption: the longest names are the widest.
    QHeaderView* entete = m_grille->horizontalHeader();
    std::vector<int32_t> rangs(noms.size());
    std::iota(rangs.begin(), rangs.end(), 0);
    const size_t plusLongs = std::min<size_t>(rangs.size(), 64);
    // Only the 64 names with the most characters are put in order and measured, which bounds the
    // size hints whatever the number of parts. With fewer than 64 parts, all of them are measured.
    std::partial_sort(rangs.begin(), rangs.begin() + qsizetype(plusLongs), rangs.end(),
                      [&](int32_t a, int32_t b) { return noms[size_t(a)].size() > noms[size_t(b)].size(); });
    for (size_t k = 0; k < plusLongs; ++k)
        parties = std::max(parties, entete->sectionSizeHint(rangs[k] + 1));
    // Every section takes the default, the term column too: that one is set after.
    entete->setDefaultSectionSize(parties);
    for (size_t k = 0; k < plusLongs; ++k)
        ElargitColonne(m_grille, rangs[k] + 1);
    // The terms as wide as the longest, 200 pixels at least, as far as the parts keep room.
    m_grille->BesoinColonneFigee(std::max(199, LargeurPlusLongs(mesure, termes, DelegateSpecTot::kMarges)));
    // A column the user narrows stops where its frequency and its score would touch.
    entete->setMinimumSectionSize(-1);
    entete->setMinimumSectionSize(std::max(entete->minimumSectionSize(), cellule));
}

// The model gets the column and whether the frequency order is chosen.
void OngletSpecTot::ClicEntete(int32_t colonne)
{
    const CurseurSablier sablier;
    m_modele->ClicEntete(colonne, m_triFrq->isChecked());
}

void OngletSpecTot::TriFrequence()
{
    const CurseurSablier sablier;
    m_modele->ChoisitTriFrequence();
}

void OngletSpecTot::TriSpecificite()
{
    const CurseurSablier sablier;
    m_modele->ChoisitTriSpecificite();
}

void OngletSpecTot::ExporteBanales()
{
    exporteListe(true);
}

void OngletSpecTot::ExporteSpecifiques()
{
    exporteListe(false);
}

void OngletSpecTot::signale(const QString& texte) const
{
    m_hote.Signale(texte, true);
}

// The threshold is checked before the file is asked for, so a bad entry costs no dialog. Spaces
// around the number are dropped; text that does not convert is reported as typed, and nothing is
// written. The banal export ignores the field.
void OngletSpecTot::exporteListe(bool banales)
{
    if (!m_calcul)
        return;
    int32_t seuil = 0;
    if (!banales && !quorix::ConvertitEntier(QStringView(m_seuil->text()).trimmed(), seuil)) {
        signale((m_messages ? m_messages->RetourneMessage(420, 0) : QString()) + m_seuil->text());
        return;
    }
    QString chemin = m_hote.ChoixFichierListe(QStringLiteral("Listes (*.lst)"));
    // No path means the user gave up, which calls for no message.
    if (chemin.isEmpty())
        return;
    // "liste" becomes "liste.lst"; "liste.txt" keeps its suffix.
    if (QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".lst");
    // Without a message table the path alone is reported.
    if (!ExporteListe(chemin, banales, seuil))
        signale(m_messages ? m_messages->RetourneMessage(580, 0).arg(chemin) : chemin);
}

// Writes one term per line in the current grid order. A missing result, partition or base gives
// false before the file is opened.
bool OngletSpecTot::ExporteListe(const QString& chemin, bool banales, int32_t seuil) const
{
    if (!m_calcul || !m_partition || !m_partition->Base)
        return false;
    quorix::EcrivainTexte ecrivain(chemin, quorix::OptionsEcriture{true, false});
    if (!ecrivain.estOuvert())
        return false;
    const int32_t nbParties = int32_t(m_calcul->PartiesReference.size());
    for (int32_t t : m_modele->Termes()) {
        int32_t m = 0;
        // The strongest score over the parts, sign aside: 0, -7 and 3 give 7, so under-use counts
        // as much as over-use.
        for (int32_t j = 0; j < nbParties; ++j)
            m = std::max(m, std::abs(m_calcul->SpecFormePartie(t, j)));
        // That term is written for a threshold of 5 or 7, not for 8. Banal means 0 in every part,
        // and a threshold of 0 lets every term through.
        if (banales ? m == 0 : m >= seuil)
            ecrivain.ecritLigne(m_partition->Base->RetourneGraphie(t, false));
    }
    // The answer is that of the closing, so a file that cannot be closed properly is reported as a
    // failure.
    return ecrivain.ferme();
}
