/*
 * Lists the repeated segments of a corpus and sends them on, either to other windows or to the
 * report. Whatever leaves for another window by drag, concordance or growth command goes through
 * ListSRStartDrag, which turns the selected rows into entity numbers; envoie then replays a drop
 * on the host's buttons. The report button writes the segments as HTML and XML, adds a table of
 * counts per part when there is a current partition, and registers the result last. The
 * constructor builds the model and the list before FormCreate, which measures and sorts them.
 */
#include "TfrmSR.h"

#include "ClavierVues.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "EcritureSure.h"
#include "HoteRapportCourant.h"
#include "IconesMenus.h"
#include "InfoDeRapport.h"
#include "LargeurColonnes.h"
#include "InterfaceMessages.h"
#include "ModeleSegments.h"
#include "Partition.h"
#include "Rapport.h"
#include "SegRep.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Utilrapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The bytes are UTF-8, which the HTML page declares in its header; the XML has no declaration, and
// a parser then takes UTF-8 by default.
bool ecritFichier(const QString& chemin, const QString& texte)
{
    return quorix::EcritFichierSur(chemin, texte.toUtf8());
}

}  // namespace

TfrmSR::TfrmSR(QWidget* owner, const InterfaceMessages* messages, SegRep* segments, HoteListe& hote)
    : QWidget(owner), m_messages(messages), m_segments(segments), m_hote(hote)
{
    setObjectName(QStringLiteral("frmSR"));
    setWindowTitle(message(24, 1));
    // Read before FormCreate, which applies this font and size to the list.
    m_police = m_hote.PoliceResultats();
    m_taillePolice = m_hote.TaillePoliceResultats();

    auto* haut = new QWidget(this);
    haut->setFixedHeight(46);
    auto* ligne = new QHBoxLayout(haut);
    ligne->setContentsMargins(6, 4, 6, 4);
    SpdBtnRap = new QToolButton(haut);
    SpdBtnRap->setObjectName(QStringLiteral("SpdBtnRap"));
    SpdBtnRap->setText(message(67));
    SpdBtnRap->setAutoRaise(true);
    SpdBtnRap->setToolTip(QStringLiteral("Ajouter au rapport"));
    ShPastille = new TPastille(haut, 30, CouleurRGB(0, 0, 255), true, m_hote.Utilisateur());
    ShPastille->setObjectName(QStringLiteral("ShPastille"));
    ShPastille->setToolTip(message(135, 1));
    ligne->addWidget(SpdBtnRap);
    ligne->addWidget(ShPastille);
    ligne->addStretch(1);

    Modele = new ModeleSegments(segments, this);
    Modele->setHeaderData(0, Qt::Horizontal, message(11));
    Modele->setHeaderData(1, Qt::Horizontal, message(12));
    ListSR = new TListeGlissable(
        this, [this](QObject* source, std::shared_ptr<TQuorixDragObject>& objet) { ListSRStartDrag(source, objet); },
        [this] {
            // The menu is rebuilt at each request, so its partition names are those the host has
            // at that moment. PopupMenuSegRep is read through this when the menu is asked for,
            // which is why it can be created after the list.
            PopupMenuSegRepPopup();
            return PopupMenuSegRep;
        });
    ListSR->setObjectName(QStringLiteral("ListSR"));
    ListSR->setModel(Modele);
    ConfigureListe(ListSR);
    ListSR->horizontalHeader()->setStretchLastSection(false);

    PopupMenuSegRep = new QMenu(this);

    DisposeBandeauEtVue(this, haut, ListSR);

    connect(ListSR->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmSR::ListSRColumnClick);
    EnteteAuClavier(ListSR, message(633, 0), message(633, 1));
    connect(SpdBtnRap, &QToolButton::clicked, this, &TfrmSR::SpdBtnRapClick);

    FormCreate();
}

TfrmSR::~TfrmSR() = default;

QString TfrmSR::message(int32_t numero, int32_t variante) const
{
    // Without a message table the captions are empty rather than a failure.
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

void TfrmSR::FormCreate()
{
    // The font is set before the widths are measured, as they are taken from the list's own font,
    // and the first sort comes after both because it ends by sizing the columns with those widths.
    PoliceListe(ListSR, m_police, m_taillePolice);
    // Measured once, in the list's font: the segments do not change.
    m_largeursTextes = Modele->LargeursTextes(QFontMetrics(ListSR->font()), MargesCellule(ListSR));
    // In the order the header names: the segments alphabetically.
    ListSRColumnClick(1);
    DockeGauche(this, &m_hote);
}

void TfrmSR::changeEvent(QEvent* evenement)
{
    // The docked window's caption is its page's caption.
    if (evenement->type() == QEvent::WindowTitleChange)
        TitreOngletGauche(this, &m_hote);
    QWidget::changeEvent(evenement);
}

std::vector<int32_t> TfrmSR::SegmentsSelectionnes() const
{
    // Qt does not promise the selected rows in screen order, so they are sorted by row. The model
    // then translates each row into a segment number, since a row means another segment after each
    // sort.
    QModelIndexList lignes = ListSR->selectionModel()->selectedRows();
    std::sort(lignes.begin(), lignes.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int32_t> segments;
    segments.reserve(size_t(lignes.size()));
    for (const QModelIndex& i : lignes)
        segments.push_back(Modele->Segment(i.row()));
    return segments;
}

void TfrmSR::SelectionneSegments(std::vector<int32_t> segments)
{
    QItemSelectionModel* choix = ListSR->selectionModel();
    // The former selection goes first, so that only the given segments end up selected; an empty
    // vector simply clears the list.
    choix->clearSelection();
    choix->clearCurrentIndex();
    for (int32_t k : segments) {
        // A negative row means the model does not show this segment, and it is skipped.
        const int32_t ligne = Modele->Ligne(k);
        if (ligne < 0)
            continue;
        const QModelIndex i = Modele->index(ligne, 0);
        choix->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection built so far; the last
        // segment found ends up current.
        choix->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    }
}

void TfrmSR::ListSRStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
{
    // A null objet on return means there is nothing to drag; envoie relies on this to stop.
    objet.reset();
    const std::vector<int32_t> segments = SegmentsSelectionnes();
    if (segments.empty() || !m_segments || !m_segments->Base())
        return;
    auto groupe = std::make_shared<TTgenDragObject>(source, int32_t(segments.size()), int32_t(Couleur()), QString());
    // Segments are numbered from 0 here, but as entities they start just after Nbart(). With
    // Nbart() at 5000, segment 0 becomes 5001 and segment 3 becomes 5004. EcritVentilationSR uses
    // the same offset, and the two must agree.
    const int32_t premier = m_segments->Base()->Nbart() + 1;
    for (size_t i = 0; i < segments.size(); ++i)
        groupe->Entites[i] = premier + segments[i];
    objet = groupe;
}

void TfrmSR::ajusteColonnes()
{
    // Each column as wide as its header and its widest text, the frequencies taking the room
    // left; the longest segments are cut where they would push the frequencies out of sight (the
    // hint of a row shows its segment whole).
    RepartitColonnes(ListSR, m_largeursTextes, 1);
}

void TfrmSR::ListSRColumnClick(int colonne)
{
    // The index is cast to ColonneSegments below, so anything outside the three columns is refused
    // first.
    if (colonne < 0 || colonne > 2)
        return;
    CurseurSablier sablier;
    // Sorting and captions come before ajusteColonnes, because a changed caption can change the
    // width its column needs.
    Modele->Trie(ColonneSegments(colonne));
    if (colonne == 1)
        Modele->setHeaderData(1, Qt::Horizontal, message(279));
    else if (colonne == 2)
        Modele->setHeaderData(2, Qt::Horizontal, message(278));
    ajusteColonnes();
}

void TfrmSR::PopupMenuSegRepPopup()
{
    // Emptied first, or each opening would add the same entries again.
    PopupMenuSegRep->clear();
    HoteListe* fp = &m_hote;
    // The ventilation and map calls below hand the host only the menu action, so it is told
    // beforehand which list the menu was opened on.
    fp->FixeControleSourceMenu(ListSR);
    PopupMenuSegRep->addAction(IconeMenu(0), message(22, 0), this, &TfrmSR::Concordances1Click);
    QMenu* ventilation = PopupMenuSegRep->addMenu(IconeMenu(1), message(42, 1));
    AjouteItemsPartitions(ventilation, fp->ListeNomsPartitions(), IconeMenu(4),
                          [fp](QAction* action) { fp->AfficheVentilationSelection(action); });
    ventilation->addSeparator();
    PopupMenuSegRep->addAction(IconeMenu(3), message(133, 1), this, &TfrmSR::AccroissementSegments);
    QAction* carte = PopupMenuSegRep->addAction(IconeMenu(2), message(193, 0));
    // The triggered signal carries a checked flag, not the action, so the action is captured for
    // the host.
    connect(carte, &QAction::triggered, this, [fp, carte] {
        fp->EnvoieSelectionDicoCarte(carte);
    });
}

// Sends the selection without a mouse drag: it builds the same object as a real drag, then calls
// the host's drag-over and drop handlers in that order. For a concordance the button is clicked
// first.
void TfrmSR::envoie(bool concordance)
{
    HoteListe* fp = &m_hote;
    std::shared_ptr<TQuorixDragObject> objet;
    ListSRStartDrag(ListSR, objet);
    if (!objet)
        return;
    if (concordance) {
        fp->BoutonConcorDropClick();
        fp->BoutonConcorDropDragOver(ListSR, objet);
        fp->BoutonConcorDropDragDrop(ListSR, objet);
    } else {
        fp->BoutonAccVocDragOver(ListSR, objet);
        fp->BoutonAccVocDragDrop(ListSR, objet);
    }
}

void TfrmSR::Concordances1Click() { envoie(true); }

void TfrmSR::AccroissementSegments() { envoie(false); }

// --- Report ---------------------------------------------------------------------------------

bool TfrmSR::EcritHTMLSegments(const QString& chemin) const
{
    if (!m_segments || !m_segments->Base())
        return false;
    const baseQuorix14& base = *m_segments->Base();
    // Escaped once and used twice, in the page title and above the table.
    const QString titre = EchappeXML(windowTitle());
    const QDateTime maintenant = QDateTime::currentDateTime();
    QString t = QStringLiteral("<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=UTF-8\" />")
                + QStringLiteral("<title>") + titre + QStringLiteral("</title></head>\n<body bgcolor=#ffffff>\n")
                + QStringLiteral("<table><tr><td>Corpus :") + EchappeXML(base.NomBase()) + QStringLiteral("</td>\n")
                + QStringLiteral("<td>Date :") + QLocale().toString(maintenant.date(), QLocale::LongFormat)
                + QStringLiteral(" - ") + maintenant.toString(QStringLiteral("hh:mm")) + QStringLiteral("</td>\n")
                + QStringLiteral("</tr></table>") + titre
                + QStringLiteral("<br>\n<table border=1><font size=-2>\n<tr><td>L</td><td>") + EchappeXML(message(12))
                + QStringLiteral("</td><td>F</td>");
    // Rows follow the order of SegRep, not the sort chosen on screen, and all segments are written
    // whatever the selection.
    const std::vector<Segment>& liste = m_segments->Segments();
    // L is the number of forms and F the frequency: a segment of three forms found 12 times gives
    // 3, its text, 12. HTML lets the closing tags of cells and rows be omitted.
    for (size_t k = 0; k < liste.size(); ++k)
        t += QStringLiteral("<tr><td align=right>") + QString::number(liste[k].formes.size()) + QStringLiteral("<td>")
             + EchappeXML(ConcateneFormes(liste[k].formes, base)) + QStringLiteral("<td align=right>")
             + QString::number(liste[k].frequence) + u'\n';
    t += QStringLiteral("</tr></font></table>\n</body>\n</html>");
    return ecritFichier(chemin, t);
}

bool TfrmSR::EcritXMLSegments(const QString& chemin) const
{
    if (!m_segments || !m_segments->Base())
        return false;
    const baseQuorix14& base = *m_segments->Base();
    const std::vector<Segment>& liste = m_segments->Segments();
    // The opening paragraph gives the number of segments, the minimum frequency and the
    // delimiters. Delimiters may be characters such as < or &, which a CDATA section takes as they
    // are; only its own end mark could cut it short, hence EchappeCDATA.
    QString t = QStringLiteral("<contenu>\n<para>") + ParamXML(EchappeXML(message(159)), QString::number(liste.size()))
                + ParamXML(EchappeXML(message(82)), QString::number(m_segments->FqMin()))
                + ParamXMLBrut(EchappeXML(message(81)), QStringLiteral("<![CDATA[")
                                                           + EchappeCDATA(ConcateneFormesEnsemble(m_segments->Delimiteurs(), base))
                                                           + QStringLiteral("]]>"))
                + QStringLiteral("</para>\n<s><c>L</c><c>") + EchappeXML(message(12)) + QStringLiteral("</c><c>F</c></s>\n");
    for (const Segment& s : liste)
        t += QStringLiteral("<l><c>") + QString::number(s.formes.size()) + QStringLiteral("</c><c>")
             + EchappeXML(ConcateneFormes(s.formes, base)) + QStringLiteral("</c><c>") + QString::number(s.frequence)
             + QStringLiteral("</c></l>\n");
    t += QStringLiteral("</contenu>\n");
    return ecritFichier(chemin, t);
}

QString TfrmSR::EcritVentilationSR(const Partition& partition) const
{
    // An empty string is returned for every failure, and SpdBtnRapClick then adds the report
    // element without a Data parameter.
    const Rapport* rapport = m_hote.RapportCourant();
    if (!rapport || !m_segments || !m_segments->Base())
        return QString();
    // The partition's name is the user's key text: it must not lead the file out of the folder.
    const QString nom = QStringLiteral("data-ventilSR-") + ComposantNomFichier(partition.Nom) + QStringLiteral(".csv");
    quorix::EcrivainTexte sortie(rapport->getDossierTravail() + nom,
                                 quorix::OptionsEcriture{true, false});
    if (!sortie.estOuvert())
        return QString();
    const int32_t premier = m_segments->Base()->Nbart() + 1;
    for (int32_t k = 0; k < m_segments->nbSR(); ++k) {
        // One line per segment, with a semicolon after each value including the last: counts 4, 0
        // and 7 in three parts give the text followed by ;4;0;7; and a line end.
        QString ligne = m_segments->RetourneGraphie(k) + u';';
        for (int32_t p = 0; p < partition.NbParties; ++p)
            ligne += QString::number(frequenceEntiteDansPartie(&partition, premier + k, p)) + u';';
        sortie.ecrit(ligne + QStringLiteral("\r\n"));
    }
    sortie.ecrit(QStringLiteral("\n"));
    // Closing is checked as well as opening, so the name is returned only when the writer reports
    // that it finished.
    if (!sortie.ferme())
        return QString();
    // The result is the path stored in the report, with a fixed relative prefix, not the path the
    // file was opened with.
    return QStringLiteral(".\\data\\") + nom;
}

void TfrmSR::SpdBtnRapClick()
{
    Rapport* rapport = m_hote.RapportCourant();
    if (!rapport || !m_segments)
        return;
    CurseurSablier sablier;
    const QString dossier = rapport->getDossierTravail();
    // Both files must be written before anything is added to the report; if the HTML fails, the
    // XML is not attempted.
    if (!EcritHTMLSegments(dossier + QStringLiteral("sr.html")) || !EcritXMLSegments(dossier + QStringLiteral("sr.xml")))
        return;
    auto info = CreeInfoDeRapport(message(258), message(12), windowTitle());
    info->setFeuilleStyle(QStringLiteral("segments.xsl"));
    // The counts per part are optional: without a current partition the element is still added.
    if (const Partition* partition = m_hote.PartitionCourante()) {
        const QString data = EcritVentilationSR(*partition);
        if (!data.isEmpty()) {
            info->setParametre(QStringLiteral("Data"), data);
            // Strips the prefix EcritVentilationSR put in front, leaving the bare file name; the
            // two literals must stay identical.
            m_fichierVentilation = data.mid(QStringLiteral(".\\data\\").size());
            rapport->setParametre(QStringLiteral("nomFichDataVentilSRprovisoire"), m_fichierVentilation);
        }
    }
    // info is given away here, so its style sheet and parameters have to be set before this call.
    rapport->AjouteElement(windowTitle(), QStringLiteral("sr"), QString(), std::move(info));
}
