/*
 * Shows two counters and, on OK, runs the external clustering program on the table left by the
 * last analysis. The run goes through fixed file names in the tools folder: old files are removed,
 * coor_li.txt becomes data_cah.txt, then the program is launched and its two result files are
 * looked for. The outcome is kept in m_calculees, because the dialog closes as accepted even when
 * the run fails.
 */
#include "TFenParamCAHformes.h"

#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "HoteCalculExterne.h"
#include "InterfaceMessages.h"
#include "OutilsExternes.h"
#include "Utilsq3.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

namespace {

// Builds a counter from 1 to 9999 that starts at 10. The line edit inside the spin box is made
// read-only, which blocks typing but leaves the arrows working.
QSpinBox* compteur(QWidget* parent, const char* nom)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(nom));
    s->setRange(1, 9999);
    s->setValue(10);
    // Arrows only, as designed.
    if (auto* texte = s->findChild<QLineEdit*>())
        texte->setReadOnly(true);
    return s;
}

}  // namespace

TFenParamCAHformes::TFenParamCAHformes(QWidget* owner, const QString& repUtils, const InterfaceMessages* messages,
                                       std::unique_ptr<HoteCalculExterne> hote)
    : QDialog(owner), m_repUtils(repUtils), m_messages(messages), m_hote(std::move(hote))
{
    setObjectName(QStringLiteral("TFenParamCAHformes"));
    setWindowTitle(QString::fromUtf8("Paramètrage de la CAH"));
    ColoreFond(this, QColor(255, 251, 240));
    Label1 = new QLabel(QStringLiteral("Nb. de classes :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LabelFqMin = new QLabel(QStringLiteral("FreqMin :"), this);
    LabelFqMin->setObjectName(QStringLiteral("LabelFqMin"));
    CSpinEdit1 = compteur(this, "CSpinEdit1");
    CSpinEdit2 = compteur(this, "CSpinEdit2");
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BitBtnAnnuler->setObjectName(QStringLiteral("BitBtnAnnuler"));
    auto* grille = new QGridLayout;
    // The numbering is crossed: CSpinEdit2 goes with the class count and CSpinEdit1 with the
    // minimum frequency.
    grille->addWidget(Label1, 0, 0);
    grille->addWidget(CSpinEdit2, 0, 1);
    grille->addWidget(LabelFqMin, 1, 0);
    grille->addWidget(CSpinEdit1, 1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnAnnuler);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addLayout(boutons);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFenParamCAHformes::BitBtnOKClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFenParamCAHformes::BitBtnAnnulerClick);
    GardeTitreEntier(this);
    // The size must be settled before the move below, since rect().center() is half of it: a 200
    // by 100 dialog is shifted about 100 left and 50 up from the owner window's centre.
    adjustSize();
    if (QWidget* principale = owner ? owner->window() : nullptr)
        move(principale->geometry().center() - rect().center());
}

TFenParamCAHformes::~TFenParamCAHformes() = default;

void TFenParamCAHformes::BitBtnOKClick()
{
    const QString entree = m_repUtils + QStringLiteral("data_cah.txt");
    const QString resultats[] = {m_repUtils + QStringLiteral("cah_sor.txt"),
                                 m_repUtils + QStringLiteral("Arbre14formes.txt")};
    // Remembers whether the row table could be moved, which later decides between the two error
    // messages.
    bool tableau = false;
    {
        // The block ends the hourglass cursor before an error is reported below.
        const CurseurSablier sablier;
        // QFile::rename does not overwrite, so an input left by an earlier run would make the move
        // fail.
        QFile::remove(entree);
        // An earlier run's results must never pass for this run's.
        for (const QString& f : resultats)
            QFile::remove(f);
        tableau = QFile::rename(m_repUtils + QStringLiteral("coor_li.txt"), entree);
        hide();
        int32_t code = -1;
        const bool fini = quorix::LanceOutil(m_repUtils + QStringLiteral("dendrix"), m_repUtils, &code,
                                             [this] { m_hote->Attente(); });
        // Success needs all four signs: the program finished, it returned 0, and both result files
        // exist. As those files were deleted before the launch, their presence shows that this run
        // wrote them.
        m_calculees = fini && code == 0 && QFileInfo::exists(resultats[0]) && QFileInfo::exists(resultats[1]);
    }
    if (!m_calculees && m_messages)
        m_hote->Signale(m_messages->RetourneMessage(tableau ? 531 : 530, 0), true);
    // Accepted is returned after a failure too, so the caller must ask ClassesCalculees() before
    // reading the results.
    done(QDialog::Accepted);
}

void TFenParamCAHformes::BitBtnAnnulerClick()
{
    done(QDialog::Rejected);
}
