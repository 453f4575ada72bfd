#include "DispositionFenetre.h"

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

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
