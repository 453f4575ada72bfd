/*
 * Shows the specificities of a group of parts or sections as a list docked in the main window, and
 * writes them to the report. The records stay in one vector, owned by the computation in the
 * partition case and by the window otherwise; the model reads it in place and reverses the row
 * order on demand. A drag and the menu commands both collect the selected terms through
 * ListeSpecifsStartDrag, with the swatch's colour. For the report, one description and the records
 * give an HTML page and an XML content, and the element is added once both are written.
 */
#include "TFenSpecGrp.h"

#include "CurseurSablier.h"
#include "HoteRapportCourant.h"
#include "IconesMenus.h"
#include "InfoDeRapport.h"
#include "HoteListe.h"
#include "InterfaceMessages.h"
#include "LargeurColonnes.h"
#include "ModeleSpecChrono.h"
#include "OutilsExploration.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "Rapport.h"
#include "RapportStatPart.h"
#include "TFenGraphe.h"
#include "TQuorixDragObject.h"
#include "Utilrapport.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// The swatch's colour when there is no partition, no selected part, or no single colour shared by
// the selected parts.
constexpr TCouleur kBleu = CouleurRGB(0, 0, 255);
// The kind under which the report numbers the lists' elements.
const QString kGenreRapport = QStringLiteral("spf");

QColor versQColor(TCouleur c)
{
    return QColor(RougeDe(c), VertDe(c), BleuDe(c));
}

QString message(const InterfaceMessages* m, int32_t numero)
{
    return m ? m->RetourneMessage(numero, 0) : QString();
}

// The list: its drags carry the selected terms, its popup is rebuilt at each opening.
class ListeSpecifsVue : public QTableView {
public:
    ListeSpecifsVue(TFenSpecGrp* fenetre, QWidget* parent) : QTableView(parent), m_fenetre(fenetre) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // A negative x means that no drag may start, which is the case after a press of any button
        // but the left one.
        m_depart = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
        QTableView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if ((e->buttons() & Qt::LeftButton) && m_depart.x() >= 0
            && (e->position().toPoint() - m_depart).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag is launched, so that one press starts at most one drag even
            // if further moves arrive with the button held.
            m_depart = QPoint(-1, -1);
            std::shared_ptr<TQuorixDragObject> objet;
            // The object stays null when the selection holds no usable term, and then nothing is
            // dragged.
            m_fenetre->ListeSpecifsStartDrag(this, objet);
            if (objet)
                LanceGlisser(this, objet);
            return;
        }
        QTableView::mouseMoveEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        // The menu must be filled before exec: its actions are built for this opening.
        m_fenetre->PopupMenuDicNumPopup();
        m_fenetre->PopupMenuDicNum->exec(e->globalPos());
    }

private:
    TFenSpecGrp* m_fenetre;
    QPoint m_depart{-1, -1};
};

// The pastille: a colour swatch that tells its window of presses and releases.
class Pastille : public QWidget {
public:
    Pastille(TFenSpecGrp* fenetre, QWidget* parent) : QWidget(parent), m_fenetre(fenetre) { setFixedSize(30, 30); }
    // Also the group colour that drags carry: the window reads it here when it builds the drag
    // object.
    TCouleur couleur = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setPen(Qt::black);
        g.setBrush(versQColor(couleur));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent*) override { m_fenetre->ShPastilleMouseDown(); }
    void mouseReleaseEvent(QMouseEvent*) override { m_fenetre->ShPastilleMouseUp(); }

private:
    TFenSpecGrp* m_fenetre;
};

}  // namespace

// Cuts the last character of the trimmed list, so the names must end with a one-character
// separator: "A, B, " is trimmed to "A, B," and gives "A, B". A blank list gives an empty string.
QString LibelleParties(const QString& noms)
{
    const QString t = noms.trimmed();
    return t.isEmpty() ? t : t.left(t.size() - 1);
}

// Gives the colour shared by all selected parts, or blue. Two red parts give red, a red and a
// green one give blue, and so does an empty selection.
TCouleur CouleurPastillePartition(const Partition& partition)
{
    bool trouvee = false;
    TCouleur candidate = kBleu;
    for (int32_t j = 0; j < partition.NbParties; ++j) {
        // The marks and the colours may be shorter than NbParties: a part beyond the marks counts
        // as not selected, and a selected one beyond the colours counts as colour 0.
        if (size_t(j) >= partition.PartiesSelectionnees.size() || !partition.PartiesSelectionnees[size_t(j)])
            continue;
        const TCouleur c = size_t(j) < partition.CouleursParties.size() ? TCouleur(partition.CouleursParties[size_t(j)]) : 0;
        if (!trouvee) {
            candidate = c;
            trouvee = true;
        } else if (c != candidate) {
            return kBleu;
        }
    }
    return candidate;
}

// --- Model ---------------------------------------------------------------------------------------

ModeleSpecGrp::ModeleSpecGrp(const baseQuorix14* base, const std::vector<StructSpec>* records, QObject* parent)
    : QAbstractTableModel(parent), m_base(base), m_records(records)
{
}

// Every row may change its record, so the whole model is reset. The reset also clears the view's
// selection, which would otherwise point at other terms.
void ModeleSpecGrp::FixePositifsDabord(bool positifs)
{
    beginResetModel();
    m_positifs = positifs;
    endResetModel();
}

// Translates a displayed row into a record, the one place where the display order is decided. The
// vector is never reordered: with five records, row 0 is record 0 in the first order and record 4
// in the reversed one. A row out of range gives null.
const StructSpec* ModeleSpecGrp::Record(int32_t ligne) const
{
    const int32_t n = rowCount();
    if (ligne < 0 || ligne >= n)
        return nullptr;
    return &(*m_records)[size_t(m_positifs ? ligne : n - 1 - ligne)];
}

int ModeleSpecGrp::rowCount(const QModelIndex& parent) const
{
    // The count is read from the vector at each call, since the model keeps a pointer and no copy.
    // The vector must outlive the model, and changing its length without a reset would leave the
    // view with stale rows.
    return parent.isValid() || !m_records ? 0 : int(m_records->size());
}

int ModeleSpecGrp::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ModeleSpecGrp::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, so it ends here with an empty value.
    const StructSpec* r = Record(index.row());
    if (!r)
        return {};
    // The term's number is available under this role from any column of the row.
    if (role == Qt::UserRole)
        return r->num;
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    // A segment shows the text of each of its forms followed by a blank; one of an earlier
    // segment computation shows nothing.
    case 0: return m_base ? m_base->RetourneGraphie(r->num, false) : QString();
    case 1: return QString::number(r->F);
    case 2: return QString::number(r->f);
    // Only values strictly between -50 and 50 appear as numbers: 49 shows as "49", while 50 and
    // -50 show as "***".
    default: return r->S > -50 && r->S < 50 ? QString::number(r->S) : QStringLiteral("***");
    }
}

// Measures what each column needs from its longest texts, over all the records, so the widths hold
// in both row orders. The bounds on S must match those of data, or the widths would fit other
// texts than those displayed.
std::vector<int32_t> ModeleSpecGrp::LargeursTextes(const QFontMetrics& mesure, int32_t marges) const
{
    std::vector<QString> termes;
    int64_t F = 0, f = 0, S = 0;
    bool etoiles = false;
    for (int32_t i = 0; i < rowCount(); ++i) {
        const StructSpec& r = *Record(i);
        termes.push_back(m_base ? m_base->RetourneGraphie(r.num, false) : QString());
        F = std::max<int64_t>(F, r.F);
        f = std::max<int64_t>(f, r.f);
        // Only the magnitude is kept and the minus sign is measured apart: -12 and 7 give 12,
        // measured with "-" in front.
        if (r.S > -50 && r.S < 50)
            S = std::max<int64_t>(S, std::abs(r.S));
        else
            etoiles = true;
    }
    // The stars may be wider than the largest number, for example when the numbers shown have a
    // single digit.
    const int32_t specificite = std::max(LargeurNombre(mesure, S, QStringLiteral("-")),
                                         etoiles ? int32_t(mesure.horizontalAdvance(QStringLiteral("***"))) : 0);
    // One width per column, in column order. The first helper takes the margins itself; the three
    // others get them added here.
    return {LargeurPlusLongs(mesure, termes, marges), LargeurNombre(mesure, F) + marges,
            LargeurNombre(mesure, f) + marges, specificite + marges};
}

// Rows have no headings, and a column without a title yields an empty value.
QVariant ModeleSpecGrp::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && section < m_titres.size())
        return m_titres[section];
    return {};
}

// --- Report texts --------------------------------------------------------------------------------

QString PageSpecGrp(const DescriptionSpecGrp& d, const std::vector<StructSpec>& records, const baseQuorix14& base,
                    const InterfaceMessages* messages)
{
    // Escaped once here because it is used twice, as the page's title and under the table of the
    // corpus.
    const QString legende = EchappeXML(d.legende);
    QString html = QStringLiteral("<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=UTF-8\" />")
                   + QStringLiteral("<title>") + legende + QStringLiteral("</title></head>\n<body bgcolor=#ffffff>\n")
                   + QStringLiteral("<table width=100% align=\"center\" border=\"1\"><td>Corpus : ")
                   + EchappeXML(d.nomBase) + QStringLiteral("</TD>\n<td>Date : ") + EchappeXML(d.date)
                   + QStringLiteral("</td>\n");
    if (d.partition)
        html += QStringLiteral("<td>Partition = ") + EchappeXML(d.cle) + QStringLiteral("</td>\n");
    html += QStringLiteral("</table>") + legende + QStringLiteral("<br>\n<br>\n<table border=1><font size=-2>\n<tr><td>")
            + EchappeXML(message(messages, 96)) + QStringLiteral("<td>F<td>f<td>S");
    // The rows follow the vector's order, whatever order the radio buttons give the list on
    // screen.
    for (const StructSpec& r : records)
        html += QStringLiteral("<tr><td>") + EchappeXML(base.RetourneGraphie(r.num)) + QStringLiteral("<td align=right>")
                + QString::number(r.F) + QStringLiteral("<td align=right>") + QString::number(r.f)
                + QStringLiteral("<td align=right>") + TexteSpecif(r.S) + u'\n';
    return html + QStringLiteral("</font></table>\n</body>\n</html>");
}

QString ContenuSpecGrp(const DescriptionSpecGrp& d, const std::vector<StructSpec>& records, const baseQuorix14& base,
                       const InterfaceMessages* messages)
{
    QString xml = QStringLiteral("<contenu>\n<para>");
    // The values are escaped here; ParamXML alone would leave < and > of corpus texts.
    if (d.partition) {
        xml += ParamXMLBrut(message(messages, 98), EchappeXML(d.cle));
    } else {
        // For sections a fixed message takes the place of the partition's key. The delimiters
        // stand in a CDATA section, where entities are not decoded, so they go through
        // EchappeCDATA and not EchappeXML.
        xml += ParamXMLBrut(message(messages, 98), EchappeXML(message(messages, 23)))
               + ParamXMLBrut(message(messages, 165),
                              QStringLiteral("<![CDATA[") + EchappeCDATA(d.delimiteurs) + QStringLiteral("]]>"))
               + ParamXML(message(messages, 206), QString::number(d.nbSections));
    }
    xml += ParamXML(message(messages, 259), QString::number(d.seuil))
           + ParamXML(message(messages, 121), QString::number(d.fqMin)) + QStringLiteral("</para>\n<sp><c>")
           + EchappeXML(message(messages, 96)) + QStringLiteral("</c><c>F</c><c>f</c><c>S</c></sp>\n");
    for (const StructSpec& r : records)
        xml += QStringLiteral("<lsp><c>") + EchappeXML(base.RetourneGraphie(r.num)) + QStringLiteral("</c><c>")
               + QString::number(r.F) + QStringLiteral("</c><c>") + QString::number(r.f) + QStringLiteral("</c><c>")
               + TexteSpecif(r.S) + QStringLiteral("</c></lsp>\n");
    return xml + QStringLiteral("</contenu>\n");
}

// --- Window --------------------------------------------------------------------------------------

TFenSpecGrp::TFenSpecGrp(QWidget* owner, std::unique_ptr<PrimSpec> calcul, const InterfaceMessages* messages,
                         const QString& actives, const QString& selectionnees, HoteListe& hote)
    : QWidget(owner), m_messages(messages), m_hote(hote), m_reference(LibelleParties(actives)),
      m_sousCorpus(LibelleParties(selectionnees)), m_calcul(std::move(calcul))
{
    // The partition, the base and the colour must be set before miseEnPage, which hands the base
    // and the records to the model and the colour to the swatch. A null computation leaves no
    // partition and no base, and the list is then empty.
    m_partition = m_calcul ? m_calcul->partition() : nullptr;
    m_base = m_partition ? m_partition->Base : nullptr;
    m_couleurPastille = m_partition ? CouleurPastillePartition(*m_partition) : kBleu;
    miseEnPage();
}

// The case of a group of sections: the window takes over the records, and a computation can be
// attached later through FixeCalcul.
TFenSpecGrp::TFenSpecGrp(QWidget* owner, const InterfaceMessages* messages, int32_t nbSections,
                         const decoupageEnSections14* decoupage, const baseQuorix14* base,
                         std::vector<StructSpec> records, HoteListe& hote)
    : QWidget(owner), m_messages(messages), m_hote(hote), m_nbSections(nbSections), m_base(base), m_records(std::move(records))
{
    // The cutting may be rebuilt while the list shows: its delimiters are copied now.
    if (decoupage && base)
        for (int32_t d : decoupage->Delimiteurs)
            m_delimiteurs += base->RetourneGraphie(d);
    setWindowTitle(message(77));
    miseEnPage();
}

TFenSpecGrp::~TFenSpecGrp()
{
    // The list reads the records: it goes first.
    delete ListeSpecifs;
    // Deleted here and not left to the QWidget destructor, which runs after the members are
    // destroyed: the model would then outlive the vector it points to. The view goes before the
    // model it displays.
    delete Modele;
}

QString TFenSpecGrp::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

// The model keeps the address of this vector, so the answer must not change during the window's
// life. In the partition case FixeCalcul leaves the computation in place; in the other the answer
// is m_records, with or without a computation.
const std::vector<StructSpec>& TFenSpecGrp::Records() const
{
    return m_partition && m_calcul ? m_calcul->ListeSpec : m_records;
}

// For sections the computation only supplies the threshold and the minimum frequency written in
// the report. In the partition case the one passed in is ignored and destroyed on return.
void TFenSpecGrp::FixeCalcul(std::unique_ptr<PrimSpec> calcul)
{
    // In the partition case the records belong to the computation: it stays.
    if (!m_partition)
        m_calcul = std::move(calcul);
}

// Builds the whole window for both constructors, in an order that matters: widgets, captions,
// model and list, layouts, then connections and docking. It must run once, after the members it
// reads are set.
void TFenSpecGrp::miseEnPage()
{
    setObjectName(QStringLiteral("FenSpecGrp"));
    // Applies while the window stands alone; becoming a page of the tab control in FormCreate
    // makes it an ordinary child widget.
    setWindowFlag(Qt::Tool);
    m_policeListe = m_hote.PoliceInterface();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    QPalette creme = Panel2->palette();
    creme.setColor(QPalette::Window, QColor(255, 251, 240));
    Panel2->setPalette(creme);
    LbCorpRef = new QLabel(Panel2);
    LbParties = new QLabel(Panel2);
    for (QLabel* l : {LbCorpRef, LbParties}) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(true);
        l->setFont(f);
        l->setWordWrap(true);
        // A label left on automatic detection could take a part's name containing tags for rich
        // text.
        l->setTextFormat(Qt::PlainText);
    }
    LbSigneSpec = new QLabel(Panel1);
    RadioButtonPos = new QRadioButton(Panel1);
    RadioButtonNeg = new QRadioButton(Panel1);
    // Checked before the signal is connected, so RadioButtonsClick does not run while Modele is
    // still missing.
    RadioButtonPos->setChecked(true);
    RadioButtonPos->setStyleSheet(QStringLiteral("color: blue"));
    RadioButtonNeg->setStyleSheet(QStringLiteral("color: red"));
    BtnSpfAddRap = new QToolButton(Panel1);
    BtnSpfAddRap->setObjectName(QStringLiteral("BtnSpfAddRap"));
    BtnSpfAddRap->setAutoRaise(true);
    BtnSpfAddRap->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtnSpfAddRap->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* pastille = new Pastille(this, Panel1);
    pastille->setObjectName(QStringLiteral("ShPastille"));
    ShPastille = pastille;

    // The layout step: captions, hints and the list's font and columns.
    setWindowTitle(message(235) + QStringLiteral(" : ") + m_sousCorpus);
    LbCorpRef->setText(message(236) + QStringLiteral(" : ") + m_reference);
    LbCorpRef->setToolTip(message(236) + QStringLiteral(" : ") + m_reference);
    LbParties->setText(message(237) + QStringLiteral(" : ") + m_sousCorpus);
    LbParties->setToolTip(message(237) + QStringLiteral(" : ") + m_sousCorpus);
    // Their italic face may lack the script of the captions or of the parts' names.
    for (QLabel* l : {LbCorpRef, LbParties})
        l->setFont(PoliceAvecGlyphes(l->font(), l->text()));
    LbSigneSpec->setText(message(76));
    RadioButtonPos->setText(message(238));
    RadioButtonNeg->setText(message(239));
    BtnSpfAddRap->setToolTip(message(135, 1));

    // Receives the address of the records, not a copy: the vector must not be replaced by another
    // object afterwards.
    Modele = new ModeleSpecGrp(m_base, &Records(), this);
    Modele->FixeTitres({message(96), QStringLiteral("F       "), QStringLiteral("f       "), QStringLiteral("S       ")});
    ListeSpecifs = new ListeSpecifsVue(this, this);
    ListeSpecifs->setObjectName(QStringLiteral("ListeSpecifs"));
    QFont police(m_policeListe);
    // Qt accepts only point sizes above zero, hence the floor of 1.
    police.setPointSize(std::max(m_hote.TaillePoliceInterface(), 1));
    ListeSpecifs->setFont(police);
    ListeSpecifs->setModel(Modele);
    ListeSpecifs->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListeSpecifs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeSpecifs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeSpecifs->setShowGrid(true);
    // Rows of one line: a term that wrapped would be cut at the row's height.
    ListeSpecifs->setWordWrap(false);
    ListeSpecifs->verticalHeader()->hide();
    // Read after setFont, so that the row height follows the list's own font.
    ListeSpecifs->verticalHeader()->setDefaultSectionSize(ListeSpecifs->fontMetrics().height() + 4);
    // The last column takes what the others leave; long terms make the list scroll.
    RepartitColonnes(ListeSpecifs, Modele->LargeursTextes(QFontMetrics(police), MargesCellule(ListeSpecifs)));
    PopupMenuDicNum = new QMenu(this);

    auto* etiquettes = new QVBoxLayout(Panel2);
    etiquettes->setContentsMargins(4, 2, 4, 2);
    etiquettes->addWidget(LbCorpRef);
    etiquettes->addWidget(LbParties);
    auto* signe = new QHBoxLayout;
    signe->addWidget(LbSigneSpec);
    signe->addStretch();
    signe->addWidget(BtnSpfAddRap);
    signe->addWidget(ShPastille);
    auto* haut = new QVBoxLayout(Panel1);
    haut->setContentsMargins(0, 0, 0, 0);
    // The names of 60 parts and more would push the list out of the panel: the two labels take
    // at most six lines and scroll beyond.
    auto* defile = new QScrollArea(Panel1);
    defile->setObjectName(QStringLiteral("DefileCorpus"));
    defile->setFrameShape(QFrame::NoFrame);
    // Panel2 takes the width of the scroll area, so the labels wrap there; with the horizontal bar
    // off, a wider panel would be cut.
    defile->setWidgetResizable(true);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setWidget(Panel2);
    // With a line spacing of 15 pixels the limit is 6 * 15 + 8 = 98 pixels.
    defile->setMaximumHeight(6 * QFontMetrics(LbCorpRef->font()).lineSpacing() + 8);
    // The Maximum policy keeps the area from growing beyond its size hint, so short names leave
    // the spare height to the list.
    defile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    haut->addWidget(defile);
    haut->addLayout(signe);
    // One radio button a row, so that a narrow left panel shows both captions.
    haut->addWidget(RadioButtonPos);
    haut->addWidget(RadioButtonNeg);
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(2, 2, 2, 2);
    tout->addWidget(Panel1);
    tout->addWidget(ListeSpecifs, 1);

    // One connection is enough: the two buttons exclude each other, so this one toggles at each
    // change, in either direction.
    connect(RadioButtonPos, &QRadioButton::toggled, this, &TFenSpecGrp::RadioButtonsClick);
    connect(BtnSpfAddRap, &QToolButton::clicked, this, &TFenSpecGrp::BtnSpfAddRapClick);
    // Comes last because docking makes the window the current page, which has to be complete by
    // then.
    FormCreate();
}

void TFenSpecGrp::FormCreate()
{
    m_positifsDabord = true;
    m_pastillePressee = false;
    // The cast holds because miseEnPage creates ShPastille as a Pastille; the other casts in this
    // class rely on the same fact.
    static_cast<Pastille*>(ShPastille)->couleur = m_couleurPastille;
    // Docked as the last page of the main window's left page control, which shows it.
    if (QTabWidget* gauche = m_hote.ControleListesGauche()) {
        // The new page is the last one, so count() - 1 is its index in the two calls that follow.
        // Without a left tab control the window is not docked.
        gauche->addTab(this, message(235));
        gauche->setTabToolTip(gauche->count() - 1, windowTitle());
        gauche->setCurrentIndex(gauche->count() - 1);
    }
}

void TFenSpecGrp::RadioButtonsClick()
{
    // Reads the state of the positive button alone, which is also right when the signal tells that
    // it was unchecked. The model reset that follows drops the selection.
    m_positifsDabord = RadioButtonPos->isChecked();
    Modele->FixePositifsDabord(m_positifsDabord);
}

// Takes row numbers as displayed, not record numbers: the same row means another term once the
// radio buttons have changed the order. An empty vector just clears the selection.
void TFenSpecGrp::SelectionneLignes(const std::vector<int32_t>& lignes)
{
    ListeSpecifs->selectionModel()->clearSelection();
    for (int32_t l : lignes)
        ListeSpecifs->selectionModel()->select(Modele->index(l, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Fills the object with the selected terms, for a drag and for the menu commands through
// envoieGroupe. A null object on return means there is nothing to send. The source must be an item
// view, but the terms come from ListeSpecifs in every case.
void TFenSpecGrp::ListeSpecifsStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
{
    objet.reset();
    if (!qobject_cast<QAbstractItemView*>(source))
        return;
    QModelIndexList lignes = ListeSpecifs->selectionModel()->selectedRows();
    if (lignes.isEmpty())
        return;
    // selectedRows does not promise the display order, so the rows are sorted for the terms to
    // leave in the order the user sees.
    std::sort(lignes.begin(), lignes.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int32_t> termes;
    for (const QModelIndex& l : lignes) {
        // A segment of an earlier segment computation is left out.
        const int32_t num = Modele->Record(l.row())->num;
        // Without a base no term can be checked, so none is kept and no object is made.
        if (m_base && TermeExiste(*m_base, num))
            termes.push_back(num);
    }
    if (termes.empty())
        return;
    // The count must match the terms put in Entites just after. The group takes the swatch's
    // present colour and an empty name.
    auto groupe = std::make_shared<TTgenDragObject>(source, int32_t(termes.size()),
                                                    int32_t(static_cast<Pastille*>(ShPastille)->couleur), QString());
    groupe->Entites = termes;
    objet = groupe;
}

void TFenSpecGrp::ShPastilleMouseDown()
{
    m_pastillePressee = true;
}

void TFenSpecGrp::ShPastilleMouseUp()
{
    // A release counts only after a press on the swatch, so the colour dialog opens once per
    // click.
    if (!m_pastillePressee)
        return;
    m_pastillePressee = false;
    auto* pastille = static_cast<Pastille*>(ShPastille);
    const QColor choisie = m_hote.Utilisateur().ChoixCouleur(this, versQColor(pastille->couleur));
    // An invalid colour means that the choice was cancelled, and the swatch keeps its own.
    if (!choisie.isValid())
        return;
    pastille->couleur = CouleurRGB(uint8_t(choisie.red()), uint8_t(choisie.green()), uint8_t(choisie.blue()));
    // Assigning the field does not repaint the widget, so the repaint is asked for here.
    pastille->update();
}

void TFenSpecGrp::PopupMenuDicNumPopup()
{
    // A pointer that the actions' lambdas copy: they run after this method has returned, when a
    // captured reference to a local would no longer be valid. The host must outlive the menu.
    HoteListe* fp = &m_hote;
    fp->FixeControleSourceMenu(ListeSpecifs);
    // Emptied first, or the entries would pile up at each opening. Rebuilding also brings the
    // submenu up to date with the host's present partitions.
    PopupMenuDicNum->clear();
    PopupMenuDicNum->addAction(IconeMenu(0), message(22), this, &TFenSpecGrp::Concordances1Click);
    QMenu* ventilation = PopupMenuDicNum->addMenu(IconeMenu(1), message(42, 1));
    // The items carry their partition's name, which the distribution command reads.
    AjouteItemsPartitions(ventilation, fp->ListeNomsPartitions(), IconeMenu(4),
                          [fp](QAction* action) { fp->AfficheVentilationSelection(action); });
    ventilation->addSeparator();
    PopupMenuDicNum->addAction(IconeMenu(3), message(133, 1), this, &TFenSpecGrp::AccrTGen1Click);
    PopupMenuDicNum->addAction(IconeMenu(2), message(193), this, [fp] {
        fp->EnvoieSelectionDicoCarte(nullptr);
    });
}

// Menu commands reuse the drag's collection: the host receives a callback that fills the object
// just as a real drag would. The flag distinguishes the concordance command, true, from the other
// one, false.
void TFenSpecGrp::envoieGroupe(bool concordance)
{
    m_hote.EnvoieSelection(ListeSpecifs, concordance, [this](QObject* source, std::shared_ptr<TQuorixDragObject>& objet) {
        ListeSpecifsStartDrag(source, objet);
    });
}

void TFenSpecGrp::Concordances1Click()
{
    envoieGroupe(true);
}

void TFenSpecGrp::AccrTGen1Click()
{
    envoieGroupe(false);
}

// Takes a snapshot of what the report says besides the rows, so that the two text functions need
// nothing from the window.
DescriptionSpecGrp TFenSpecGrp::Description() const
{
    DescriptionSpecGrp d;
    d.legende = windowTitle();
    d.nomBase = m_base ? m_base->NomBase() : QString();
    // The clock is read once: two readings around midnight could pair the date of one day with the
    // time of the next.
    const QDateTime maintenant = QDateTime::currentDateTime();
    d.date = QLocale().toString(maintenant.date(), QLocale::LongFormat) + QStringLiteral(" - ")
             + maintenant.time().toString(QStringLiteral("hh:mm"));
    d.partition = m_partition != nullptr;
    if (m_partition && m_base)
        d.cle = m_base->RetourneGraphie(m_partition->Cle);
    d.delimiteurs = m_delimiteurs;
    d.nbSections = m_nbSections;
    // Zero stands in the report when no computation was attached, which can happen in the section
    // case.
    d.seuil = m_calcul ? m_calcul->Seuil : 0;
    d.fqMin = m_calcul ? m_calcul->FqMin : 0;
    return d;
}

// Writes one file of the current report. On failure it shows a warning with the path that the
// writing function put in chemin, and returns false so that the caller stops.
bool TFenSpecGrp::ecrit(const QString& fichier, const QString& texte) const
{
    QString chemin;
    if (EcritFichierRapport(m_hote.RapportCourant(), fichier, texte, chemin))
        return true;
    m_hote.Utilisateur().BoiteMessage(nullptr, QString(), message(580).arg(chemin),
                                      DialoguesUtilisateur::Boite::Avertissement);
    return false;
}

// Adds the list to the current report and returns true only when the element is in it. Without a
// report or a base it returns false silently, while a failed write has already been announced by
// ecrit.
bool TFenSpecGrp::BtnSpfAddRapClick()
{
    Rapport* rapport = m_hote.RapportCourant();
    if (!rapport || !m_base)
        return false;
    const CurseurSablier sablier;
    // Shared by both files, so that they carry the same date and settings.
    const DescriptionSpecGrp d = Description();
    // The number is taken once the element is in the report: a failed write leaves it free.
    const int32_t numero = m_hote.NumerosPris(kGenreRapport);
    // File names use the number as it is, while the title adds one: number 3 gives spf3.html and
    // spf3.xml under a title ending in (4).
    const QString racine = QStringLiteral("spf") + QString::number(numero);
    // A failed page stops the sequence before the XML is tried. As the number is not taken, the
    // next attempt uses the same file names again.
    if (!ecrit(racine + QStringLiteral(".html"), PageSpecGrp(d, Records(), *m_base, m_messages))
        || !ecrit(racine + QStringLiteral(".xml"), ContenuSpecGrp(d, Records(), *m_base, m_messages)))
        return false;
    const QString titre = windowTitle() + QStringLiteral(" (") + QString::number(numero + 1) + u')';
    auto info = CreeInfoDeRapport(QStringLiteral("tableau"), QStringLiteral("Specificite"), titre);
    info->setFeuilleStyle(QStringLiteral("specif.xsl"));
    // The root name, without extension, ties the element to the two files just written, so they
    // must exist first. The information is moved into the report and must not be used afterwards.
    rapport->AjouteElement(titre, racine, QString(), std::move(info));
    m_hote.PrendNumero(kGenreRapport);
    return true;
}
