/*
 * Builds the plain zero-margin layouts, the close button and the minimum width that windows share.
 * The functions keep no state and can be called independently. What they create belongs to the
 * window passed in, except the tab page, which is returned without a parent for the caller to
 * place.
 */
#include "DispositionFenetre.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

int LargeurTitre(const QWidget* fenetre)
{
    const QFontMetrics m(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The taller of the two heights counts: a 20 px font under a 24 px bar gives max(28, 24) = 28,
    // so 4 * 28 + 24 = 136 px are added to the text's width.
    const int barre = std::max(m.height() + 8, fenetre->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenetre));
    return m.horizontalAdvance(fenetre->windowTitle()) + 4 * barre + 24;
}

void GardeTitreEntier(QWidget* fenetre)
{
    // Only ever raises the minimum, and measures the title as it is now, so the title has to be
    // set first.
    fenetre->setMinimumWidth(std::max(fenetre->minimumWidth(), LargeurTitre(fenetre)));
}

QVBoxLayout* DisposeBandeauEtVue(QWidget* fenetre, QWidget* bandeau, QWidget* vue)
{
    auto* colonne = new QVBoxLayout(fenetre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(bandeau);
    colonne->addWidget(vue, 1);
    return colonne;
}

QWidget* PageOnglet(const QString& nom, QWidget* vue)
{
    auto* page = new QWidget;
    page->setObjectName(nom);
    auto* disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    if (vue)
        disposition->addWidget(vue);
    return page;
}

QToolButton* BoutonFermeture(QWidget* fenetre, const QString& nom, const QString& bulle)
{
    auto* bouton = new QToolButton(fenetre);
    bouton->setObjectName(QStringLiteral("BtnFermer"));
    bouton->setText(QStringLiteral("\u00D7"));
    bouton->setAutoRaise(true);
    bouton->setAccessibleName(nom);
    bouton->setToolTip(bulle);
    QObject::connect(bouton, &QToolButton::clicked, fenetre, &QWidget::close);
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    QObject::connect(echap, &QShortcut::activated, fenetre, &QWidget::close);
    return bouton;
}
