/*
 * Builds two tabs of the same shape, a row of two buttons above a chart with titled axes and no
 * curves. For each tab panneau has to run before graphe, since both append to the tab's box layout
 * and the order of the calls is the order on screen. The widgets get object names, but no signal
 * is connected here.
 */
#include "OngletsGraphesPartition.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLogValueAxis>
#include <QToolButton>
#include <QValueAxis>

namespace {

// Returns the panel so that the caller can put further controls into its layout.
QWidget* panneau(QWidget* onglet, const char* bouton1, const char* bouton2)
{
    auto* p = new QWidget(onglet);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(4, 2, 4, 2);
    for (const auto& [nom, texte] : {std::pair{bouton1, "Couleur du graphique"}, std::pair{bouton2, "Effacer"}}) {
        auto* b = new QToolButton(p);
        b->setObjectName(QString::fromLatin1(nom));
        b->setText(QString::fromUtf8(texte));
        l->addWidget(b);
    }
    l->addStretch(1);
    onglet->layout()->addWidget(p);
    return p;
}

void graphe(QWidget* onglet, const char* nom, const char* titre, QAbstractAxis* bas, const char* titreBas,
            QAbstractAxis* gauche, const char* titreGauche)
{
    auto* vue = new QChartView(onglet);
    vue->setObjectName(QString::fromLatin1(nom));
    QChart* chart = vue->chart();
    chart->setTitle(QString::fromUtf8(titre));
    chart->legend()->setVisible(false);
    bas->setTitleText(QString::fromUtf8(titreBas));
    gauche->setTitleText(QString::fromUtf8(titreGauche));
    // The chart takes ownership of both axes, so the caller must not delete them.
    chart->addAxis(bas, Qt::AlignBottom);
    chart->addAxis(gauche, Qt::AlignLeft);
    onglet->layout()->addWidget(vue);
}

}  // namespace

void ConstruitOngletsGraphesPartition(QWidget* tabAccVocab, QWidget* tabPareto)
{
    QWidget* haut = panneau(tabAccVocab, "SpeedButtonCouleurAccVoc", "SpeedButtonEffacerAccVoc");
    auto* combo = new QComboBox(haut);
    combo->setObjectName(QStringLiteral("ComboGrp"));
    combo->addItem(QStringLiteral("<Aucun>"));
    // Index 2 is the slot after the two buttons and before the stretch, so the free space stays on
    // the right. The cast holds because panneau gives its panel a QHBoxLayout.
    static_cast<QBoxLayout*>(haut->layout())->insertWidget(2, combo);
    graphe(tabAccVocab, "GrapheAccVoc", "Accroissement de vocabulaire", new QValueAxis,
           "Position dans le texte (nombre d'occurrences)", new QValueAxis, "Nombre de formes différentes");
    panneau(tabPareto, "SpeedButton5", "SpeedButton12");
    // Both axes are logarithmic, a scale that has no place for zero or negative values.
    graphe(tabPareto, "GraphePareto", "Diagramme de Pareto", new QLogValueAxis, "Nombre de formes >= F",
           new QLogValueAxis, "Fréquence (F)");
}
