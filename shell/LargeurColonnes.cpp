#include "LargeurColonnes.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A header caption's width as it can be drawn: a header that marks the columns of the selected
// rows draws their captions bold.
int largeurEntete(const QHeaderView* entete, int section)
{
    const int largeur = entete->sectionSizeHint(section);
    if (!entete->highlightSections() || !entete->sectionsClickable() || !entete->model())
        return largeur;
    const QString texte = entete->model()->headerData(section, entete->orientation()).toString();
    QFont gras = entete->font();
    gras.setBold(true);
    return largeur + std::max(0, QFontMetrics(gras).horizontalAdvance(texte) - entete->fontMetrics().horizontalAdvance(texte));
}

// The least a caption may be cut to: its first word and an ellipsis, in the margins of the whole.
int largeurEnteteAbregee(const QHeaderView* entete, int section, int entiere)
{
    if (!entete->model())
        return entiere;
    const QString texte = entete->model()->headerData(section, entete->orientation()).toString();
    QFont gras = entete->font();
    gras.setBold(true);
    const QFontMetrics mesure(gras);
    const int marges = entiere - mesure.horizontalAdvance(texte);
    return std::min(entiere, marges + mesure.horizontalAdvance(texte.section(u' ', 0, 0, QString::SectionSkipEmpty) + u'…'));
}

// Sets a view's columns at every resize of its viewport, as RepartitColonnes asks. A column the
// user resizes on the header keeps the width given from then on.
class RepartiteurColonnes : public QObject {
public:
    explicit RepartiteurColonnes(QTableView* vue) : QObject(vue), m_vue(vue)
    {
        setObjectName(QStringLiteral("RepartiteurColonnes"));
        vue->viewport()->installEventFilter(this);
        QHeaderView* entete = vue->horizontalHeader();
        entete->viewport()->installEventFilter(this);
        connect(entete, &QHeaderView::sectionResized, this, [this](int colonne, int, int largeur) {
            if (m_souris && !m_applique)
                m_voulues[colonne] = largeur;
        });
    }
    void Fixe(std::vector<int32_t> besoins, int abregee)
    {
        m_besoins = std::move(besoins);
        m_abregee = abregee;
        Applique();
    }
    void Applique()
    {
        QHeaderView* entete = m_vue->horizontalHeader();
        const QAbstractItemModel* modele = m_vue->model();
        if (!modele)
            return;
        m_applique = true;
        entete->setStretchLastSection(false);
        const int n = modele->columnCount();
        const int grille = m_vue->showGrid() ? 1 : 0;
        std::vector<int> largeurs(size_t(std::max(n, 0)), 0);
        int total = 0, derniere = -1, legendeAbregee = 0;
        for (int c = 0; c < n; ++c) {
            if (m_vue->isColumnHidden(c))
                continue;
            if (const auto voulue = m_voulues.find(c); voulue != m_voulues.end()) {
                largeurs[size_t(c)] = voulue->second;
            } else {
                const int legende = entete->isHidden() ? 0 : largeurEntete(entete, c);
                const int besoin = c < int(m_besoins.size()) ? m_besoins[size_t(c)] + grille : 0;
                largeurs[size_t(c)] = std::max(besoin, legende);
                derniere = c;
                if (c == m_abregee)
                    legendeAbregee = largeurEnteteAbregee(entete, c, legende);
            }
            total += largeurs[size_t(c)];
        }
        const int place = m_vue->viewport()->width();
        // The column of long texts gives up what the others need to stay in sight, down to the
        // first word of its caption.
        if (m_abregee >= 0 && m_abregee < n && !m_vue->isColumnHidden(m_abregee) && !m_voulues.count(m_abregee)
            && total > place) {
            int& largeur = largeurs[size_t(m_abregee)];
            const int cedee = std::min(total - place, largeur - legendeAbregee);
            if (cedee > 0) {
                largeur -= cedee;
                total -= cedee;
            }
        }
        if (derniere >= 0 && total < place)
            largeurs[size_t(derniere)] += place - total;
        for (int c = 0; c < n; ++c)
            if (!m_vue->isColumnHidden(c) && m_vue->columnWidth(c) != largeurs[size_t(c)])
                m_vue->setColumnWidth(c, largeurs[size_t(c)]);
        m_applique = false;
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        // Checked by type first: the view may be half destroyed when its viewport goes.
        switch (evenement->type()) {
        case QEvent::Resize:
            if (objet == m_vue->viewport())
                Applique();
            break;
        // A drag of a column's edge, or a double click on it, is the user's width.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (objet == m_vue->horizontalHeader()->viewport())
                m_souris = true;
            break;
        case QEvent::MouseButtonRelease:
            if (objet == m_vue->horizontalHeader()->viewport())
                m_souris = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QTableView* m_vue;
    std::vector<int32_t> m_besoins;
    int m_abregee = -1;
    std::map<int, int> m_voulues;  // the widths the user gave, by column
    bool m_souris = false;         // a button is down on the header
    bool m_applique = false;
};

// Keeps a tree's column as wide as its labels and its room.
class LargeurArbre : public QObject {
public:
    explicit LargeurArbre(QTreeView* arbre) : QObject(arbre), m_arbre(arbre)
    {
        setObjectName(QStringLiteral("LargeurArbre"));
        arbre->header()->setStretchLastSection(false);
        arbre->header()->setSectionResizeMode(QHeaderView::Interactive);
        arbre->viewport()->installEventFilter(this);
        // Queued: a model emptied by the tree's own destruction calls back once this is gone.
        const auto suit = [this](auto* emetteur, auto signal) {
            connect(emetteur, signal, this, &LargeurArbre::Applique, Qt::QueuedConnection);
        };
        suit(arbre, &QTreeView::expanded);
        suit(arbre, &QTreeView::collapsed);
        if (QAbstractItemModel* modele = arbre->model()) {
            suit(modele, &QAbstractItemModel::rowsInserted);
            suit(modele, &QAbstractItemModel::rowsRemoved);
            suit(modele, &QAbstractItemModel::dataChanged);
            suit(modele, &QAbstractItemModel::modelReset);
            suit(modele, &QAbstractItemModel::layoutChanged);
        }
        Applique();
    }
    void Applique()
    {
        // The tree hides its measure of the labels in sight; the item view's own is public.
        const int etiquettes = static_cast<const QAbstractItemView*>(m_arbre)->sizeHintForColumn(0);
        const int largeur = std::max(m_arbre->viewport()->width(), etiquettes);
        if (m_arbre->columnWidth(0) != largeur)
            m_arbre->setColumnWidth(0, largeur);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Resize && objet == m_arbre->viewport())
            Applique();
        return false;
    }

private:
    QTreeView* m_arbre;
};

}  // namespace

int32_t LargeurTextes(const QFontMetrics& mesure, const std::vector<QString>& textes, int32_t marges)
{
    int32_t largeur = 0;
    for (const QString& t : textes)
        largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(t)));
    return largeur + marges;
}

QString TexteDansLargeur(const QFontMetrics& mesure, const QString& texte, int32_t largeur, Qt::TextElideMode mode)
{
    return mesure.horizontalAdvance(texte) <= largeur ? texte : mesure.elidedText(texte, mode, largeur);
}

int32_t LargeurNombre(const QFontMetrics& mesure, int64_t maximum, const QString& prefixe)
{
    const int chiffres = int(QString::number(std::max<int64_t>(maximum, 0)).size());
    int32_t chiffre = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        chiffre = std::max(chiffre, int32_t(mesure.horizontalAdvance(QChar(c))));
    return int32_t(mesure.horizontalAdvance(prefixe)) + chiffres * chiffre;
}

int32_t LargeurPlusLongs(const QFontMetrics& mesure, const std::vector<QString>& textes, int32_t marges)
{
    // The widest text is among those of the most characters, or of the characters whose widths
    // add up the most (kerning and shaping change a text's width little): only those are measured.
    constexpr size_t kMesures = 64;
    if (textes.size() <= 2 * kMesures)
        return LargeurTextes(mesure, textes, marges);
    QHash<char16_t, int32_t> parCaractere;
    std::vector<std::pair<int64_t, const QString*>> parLongueur, parSomme;
    parLongueur.reserve(textes.size());
    parSomme.reserve(textes.size());
    for (const QString& t : textes) {
        int64_t somme = 0;
        for (const QChar c : t) {
            auto it = parCaractere.find(c.unicode());
            if (it == parCaractere.end())
                it = parCaractere.insert(c.unicode(), int32_t(mesure.horizontalAdvance(c)));
            somme += *it;
        }
        parLongueur.emplace_back(t.size(), &t);
        parSomme.emplace_back(somme, &t);
    }
    int32_t largeur = 0;
    for (auto* candidats : {&parLongueur, &parSomme}) {
        std::nth_element(candidats->begin(), candidats->begin() + kMesures, candidats->end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < kMesures; ++i)
            largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(*(*candidats)[i].second)));
    }
    return largeur + marges;
}

int32_t BesoinColonne(const QTableView* vue, int colonne, int32_t largeur)
{
    const QHeaderView* entete = vue->horizontalHeader();
    // A cell has its column's width less the grid line.
    return std::max<int32_t>(largeur + (vue->showGrid() ? 1 : 0), entete->isHidden() ? 0 : largeurEntete(entete, colonne));
}

void ElargitColonne(QTableView* vue, int colonne, int32_t largeur)
{
    const int besoin = BesoinColonne(vue, colonne, largeur);
    if (vue->columnWidth(colonne) < besoin)
        vue->setColumnWidth(colonne, besoin);
}

void ElargitAuxContenus(QTableView* vue)
{
    QHeaderView* entete = vue->horizontalHeader();
    const QAbstractItemModel* modele = vue->model();
    if (!modele)
        return;
    for (int c = 0; c < modele->columnCount(); ++c) {
        // QTableView hides the measure of its rows; the item view's own is public.
        const int besoin = static_cast<const QAbstractItemView*>(vue)->sizeHintForColumn(c);
        if (c == modele->columnCount() - 1 && entete->stretchLastSection() && besoin > entete->sectionSize(c)) {
            const int largeur = entete->sectionSize(c);
            entete->setStretchLastSection(false);
            vue->setColumnWidth(c, largeur);
        }
        ElargitColonne(vue, c, besoin - (vue->showGrid() ? 1 : 0));
    }
}

int32_t MargesCellule(const QTableView* vue)
{
    // The delegate lays the text out and rounds its width up: one pixel more.
    return 2 * (vue->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vue) + 1) + 1;
}

std::vector<int32_t> RepartitPlace(const std::vector<int32_t>& voulues, const std::vector<int32_t>& besoins,
                                   int32_t place)
{
    const size_t n = std::min(voulues.size(), besoins.size());
    std::vector<int32_t> largeurs(n);
    int64_t totalVoulu = 0, totalBesoin = 0;
    for (size_t i = 0; i < n; ++i) {
        largeurs[i] = std::max(voulues[i], besoins[i]);
        totalVoulu += largeurs[i];
        totalBesoin += besoins[i];
    }
    if (totalVoulu <= place)
        return largeurs;
    // The room left over the needs, shared out evenly, none past what it wants.
    int64_t reste = std::max<int64_t>(0, place - totalBesoin);
    std::vector<size_t> ordre(n);
    for (size_t i = 0; i < n; ++i)
        ordre[i] = i;
    std::sort(ordre.begin(), ordre.end(),
              [&](size_t a, size_t b) { return largeurs[a] - besoins[a] < largeurs[b] - besoins[b]; });
    for (size_t k = 0; k < n; ++k) {
        const size_t i = ordre[k];
        const int64_t part = std::min<int64_t>(reste / int64_t(n - k), largeurs[i] - besoins[i]);
        largeurs[i] = besoins[i] + int32_t(part);
        reste -= part;
    }
    return largeurs;
}

void RepartitColonnes(QTableView* vue, std::vector<int32_t> besoins, int abregee)
{
    if (abregee >= 0)
        vue->setProperty("colonnesAbregees", QVariantList{abregee});
    // Named so, the child is one of these.
    auto* repartiteur = static_cast<RepartiteurColonnes*>(
        vue->findChild<QObject*>(QStringLiteral("RepartiteurColonnes"), Qt::FindDirectChildrenOnly));
    if (!repartiteur)
        repartiteur = new RepartiteurColonnes(vue);
    repartiteur->Fixe(std::move(besoins), abregee);
}

void ColonneArbreAuxContenus(QTreeView* arbre)
{
    if (!arbre->findChild<QObject*>(QStringLiteral("LargeurArbre"), Qt::FindDirectChildrenOnly))
        new LargeurArbre(arbre);
}
