/*
 * Shows the report as a tree and turns the user's clicks and keys into calls on the current
 * Rapport. NouveauRapport has to run first: until then there is no report, and adding, saving,
 * viewing and memos do nothing or just inform. Adding looks up the builder registered for the
 * current sheet kind, while saving and viewing go through the host for the gauge, the status bar
 * and the dialogs. The dialogs pass through virtual methods, so a subclass can answer in the
 * user's place.
 */
#include "PanneauRapport.h"

#include "CurseurSablier.h"

#include "InterfaceMessages.h"
#include "MemoRapport.h"
#include "Rapport.h"
#include "TFenMemo.h"
#include "baseQuorix14.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

PanneauRapport::PanneauRapport(QWidget* parent, HoteRapport& hote, const InterfaceMessages* messages,
                               const QString& dossierRapport, const QString& dossierBin)
    : QWidget(parent), m_hote(hote), m_messages(messages), m_dossierRapport(dossierRapport),
      m_dossierBin(dossierBin)
{
    setObjectName(QStringLiteral("SheetRap"));
    TreeViewRapport = new QTreeWidget(this);
    TreeViewRapport->setObjectName(QStringLiteral("TreeViewRapport"));
    TreeViewRapport->setHeaderHidden(true);
    TreeViewRapport->setColumnCount(1);
    // Key events arrive at the tree itself and mouse events at its viewport, so the filter sits on
    // both.
    TreeViewRapport->installEventFilter(this);
    TreeViewRapport->viewport()->installEventFilter(this);

    PanBtnRapport = new QWidget(this);
    PanBtnRapport->setFixedHeight(34);
    BtnSauvRapport = new QPushButton(QStringLiteral("Enregistrer"), PanBtnRapport);
    BtnSauvRapport->setEnabled(false);
    BtnEliminerElementRapport = new QPushButton(QStringLiteral("Eliminer"), PanBtnRapport);
    auto* boutons = new QHBoxLayout(PanBtnRapport);
    boutons->setContentsMargins(4, 2, 4, 2);
    boutons->addWidget(BtnSauvRapport);
    boutons->addWidget(BtnEliminerElementRapport);
    boutons->addStretch();

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(TreeViewRapport, 1);
    colonne->addWidget(PanBtnRapport);

    connect(BtnSauvRapport, &QPushButton::clicked, this, &PanneauRapport::BtnSauvRapportClick);
    connect(BtnEliminerElementRapport, &QPushButton::clicked, this,
            &PanneauRapport::BtnEliminerElementRapportClick);
}

PanneauRapport::~PanneauRapport()
{
    // The report refers to the tree: it goes first, and empties its work folder with it, so
    // that the next run does not find this one's element files beside its own.
    m_rapport.reset();
}

void PanneauRapport::FixeConstructeur(const QString& type, ConstructeurRapport constructeur)
{
    m_constructeurs[type] = std::move(constructeur);
}

void PanneauRapport::InitArbreRapport()
{
    // Clearing deletes the nodes whose addresses key the old report's memos; NouveauRapport
    // replaces that report straight after.
    TreeViewRapport->clear();
    auto* racine = new QTreeWidgetItem(TreeViewRapport, QStringList{message(161)});
    Rapport::FixeEtatNoeud(racine, 1);
}

void PanneauRapport::NouveauRapport(const baseQuorix14* base)
{
    InitArbreRapport();
    // Without this reset, the assignment below would build the new report before destroying the
    // old one, whose destructor can empty the work folder they share.
    m_rapport.reset();
    m_rapport = std::make_unique<Rapport>(m_dossierRapport, TreeViewRapport, base, m_messages,
                                          m_dossierBin);
    BtnSauvRapport->setEnabled(true);
}

bool PanneauRapport::RapportExiste() const
{
    return m_rapport != nullptr;
}

void PanneauRapport::buttonImageAjouteRapportClick()
{
    if (!m_rapport)
        return;
    const QString type = m_hote.TypeFicheCourante();
    // This kind is refused before the lookup, so a builder registered for it would not be called
    // from here.
    if (type == QLatin1String("CAH_PART"))
        return;
    const auto it = m_constructeurs.find(type);
    if (it == m_constructeurs.end() || !it->second.construit)
        return;
    const int32_t page = m_hote.PageCourante();
    // A builder without a window test counts as having no window: construit runs after an explicit
    // yes for this page.
    if (!it->second.fenetreExiste || !it->second.fenetreExiste(page))
        return;
    it->second.construit(page);
}

void PanneauRapport::BtnSauvRapportClick()
{
    if (!m_rapport)
        return;
    if (m_rapport->getElements().empty()) {
        m_hote.AfficheStatut(message(381));
        return;
    }
    const baseQuorix14* base = m_rapport->getBase();
    const QLocale locale;
    // The name joins a label, the base's short name, the date and the time, so that saves made at
    // different seconds normally get different folders.
    QString nom = message(67) + u'_' + (base ? base->getNomCourtBase() : QString()) + u'_'
                  + locale.toString(QDate::currentDate(), QLocale::ShortFormat) + u'_'
                  + locale.toString(QTime::currentTime(), QLocale::LongFormat);
    // A slash would split the name into subfolders and a colon is not allowed in Windows file
    // names: 14/07/2030 becomes 14_07_2030 and 10:05:09 becomes 10_05_09.
    nom.replace(u'/', u'_').replace(u':', u'_');
    const QString choisi = ChoisitDossier(message(118) + u'/' + nom + u'/');
    if (choisi.isEmpty())
        return;
    const QString destination = QDir(choisi).filePath(nom) + u'/';
    CurseurSablier sablier;
    // Noted before mkpath, so that a failed save removes a folder made by this call and not one
    // the user already had.
    const bool existait = QFileInfo::exists(destination);
    if (!QDir().mkpath(destination)) {
        SignaleErreur(message(383) + destination);
        return;
    }
    m_rapport->AvanceJauge = [this](int32_t n) { m_hote.AvanceJauge(n); };
    if (!m_rapport->Sauvegarde(destination)) {
        // The save took back what it wrote; the folder made for it goes too.
        if (!existait)
            QDir().rmdir(destination);
        SignaleErreur(message(383) + m_rapport->getErreur());
    }
}

void PanneauRapport::buttonImageVoirRapportClick()
{
    // The last folder is empty until a save has been started.
    if (!m_rapport || m_rapport->getDernierDossier().isEmpty()) {
        Informe(message(351));
        return;
    }
    // Browsers no longer apply XSL to local XML: the page they show is the HTML one.
    const QString index = m_rapport->getDernierDossier() + QStringLiteral("index.html");
    if (OuvreFichier(index))
        return;
    // No browser took it: the program's own reader may show it, when the host has one.
    if (!m_hote.LecteurPages())
        SignaleErreur(message(382) + index);
    else if (Demande(message(382) + index + u'\n' + message(664)))
        m_hote.LitPage(index);
}

void PanneauRapport::BtnEliminerElementRapportClick()
{
    elimine(TreeViewRapport->currentItem());
}

void PanneauRapport::TreeViewRapportKeyUp(int touche)
{
    if (touche == Qt::Key_Delete)
        elimine(TreeViewRapport->currentItem());
}

void PanneauRapport::elimine(QTreeWidgetItem* noeud)
{
    // The root has no parent and stays, as new elements are hung under it.
    if (!noeud || !noeud->parent())
        return;
    // The memo goes before its node: memos are keyed by node address, and a later node allocated
    // at the same address would otherwise inherit it. The element itself stays in the report's
    // list, so the indices held by the other nodes remain right.
    if (m_rapport)
        m_rapport->supprimeMemo(noeud);
    delete noeud;
}

void PanneauRapport::TreeViewRapportMouseUp(Qt::MouseButton bouton, const QPoint& position)
{
    if (bouton != Qt::RightButton || !m_rapport)
        return;
    // itemAt expects viewport coordinates, which is what the filter passes, since the event was
    // caught on the viewport.
    QTreeWidgetItem* noeud = TreeViewRapport->itemAt(position);
    if (!noeud)
        return;
    const MemoRapport* ancien = m_rapport->getMemo(noeud);
    // The zero-based rank among the node's siblings, handed to the memo dialog.
    const int32_t numero = noeud->parent() ? noeud->parent()->indexOfChild(noeud)
                                           : TreeViewRapport->indexOfTopLevelItem(noeud);
    QString texte;
    if (!EditeMemo(ancien, numero, texte))
        return;
    // The old memo is replaced after the dialog has closed, because the dialog was given a pointer
    // to it.
    auto memo = std::make_unique<MemoRapport>();
    memo->setTexte(texte);
    m_rapport->setMemo(noeud, std::move(memo));
    // State 2 gives the node the icon that marks a memo.
    Rapport::FixeEtatNoeud(noeud, 2);
}

// The events are observed, not consumed: the base class's answer is returned, so the tree still
// handles them. The type is tested before each cast.
bool PanneauRapport::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == TreeViewRapport->viewport() && evenement->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        TreeViewRapportMouseUp(souris->button(), souris->position().toPoint());
    } else if (objet == TreeViewRapport && evenement->type() == QEvent::KeyRelease) {
        TreeViewRapportKeyUp(static_cast<QKeyEvent*>(evenement)->key());
    }
    return QWidget::eventFilter(objet, evenement);
}

DialoguesUtilisateur& PanneauRapport::utilisateur() const
{
    return m_hote.Utilisateur();
}

QString PanneauRapport::ChoisitDossier(const QString& titre)
{
    return utilisateur().ChoixDossier(window(), titre, QDir::homePath());
}

bool PanneauRapport::EditeMemo(const MemoRapport* memo, int32_t numero, QString& texte)
{
    TFenMemo fenetre(window(), memo, numero);
    // On cancel, texte is left untouched and the caller keeps the old memo.
    if (fenetre.exec() != QDialog::Accepted)
        return false;
    texte = fenetre.Texte();
    return true;
}

bool PanneauRapport::OuvreFichier(const QString& chemin)
{
    return utilisateur().OuvreFichier(chemin);
}

bool PanneauRapport::Demande(const QString& texte)
{
    return utilisateur().Question(window(), QString(), texte);
}

void PanneauRapport::Informe(const QString& texte)
{
    utilisateur().BoiteMessage(window(), QString(), texte, DialoguesUtilisateur::Boite::Information);
}

void PanneauRapport::SignaleErreur(const QString& texte)
{
    utilisateur().BoiteMessage(window(), QString(), texte, DialoguesUtilisateur::Boite::Erreur);
}

QString PanneauRapport::message(int32_t numero) const
{
    // Without a message source the texts are empty and the commands still work.
    return m_messages ? m_messages->RetourneMessage(numero, 0) : QString();
}
