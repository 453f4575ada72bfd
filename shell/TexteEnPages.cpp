/*
 * Shows a long text one page at a time in a view that the owner fills through a callback.
 * FixePages and FixeTexte each install a page source and a page count, set m_page to -1 and show a
 * first page. Buttons and shortcuts all end in AffichePage, which fetches the page, hands it to
 * the callback and refreshes the bar; its range check is what stops turning at both ends.
 */
#include "TexteEnPages.h"

#include "ClavierVues.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

std::vector<qsizetype> DebutsPages(QStringView texte, qsizetype taille)
{
    // With at least 2, the cut always moves forward, even when it steps back by one for a
    // surrogate pair; a size of 1 could loop for ever on such a pair.
    taille = std::max<qsizetype>(taille, 2);
    std::vector<qsizetype> debuts{0};
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    while (n - debut > taille) {
        const qsizetype limite = debut + taille;
        const qsizetype moitie = debut + taille / 2;
        // The + 1 keeps the line feed on the page it ends, and turns "not found" (-1) into 0,
        // which fails the test below. With debut 0 and taille 10, a line feed at 7 cuts at 8; one
        // at 3 gives 4, not past the half at 5, so a blank is tried.
        qsizetype coupe = texte.lastIndexOf(u'\n', limite - 1) + 1;
        if (coupe <= moitie)
            coupe = texte.lastIndexOf(u' ', limite - 1) + 1;
        if (coupe <= moitie) {
            // The loop condition keeps limite below n, so reading texte[coupe] stays in range.
            coupe = limite;
            if (texte[coupe - 1].isHighSurrogate() && texte[coupe].isLowSurrogate())
                --coupe;
        }
        debuts.push_back(coupe);
        debut = coupe;
    }
    return debuts;
}

TexteEnPages::TexteEnPages(QWidget* parent, QAbstractScrollArea* vue, std::function<void(const QString&)> affiche)
    : QWidget(parent), m_vue(vue), m_affiche(std::move(affiche))
{
    setObjectName(QStringLiteral("TexteEnPages"));
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    BtnPagePrec = new QPushButton(QStringLiteral("\u25C0"), this);
    BtnPagePrec->setObjectName(QStringLiteral("BtnPagePrec"));
    LbPage = new QLabel(this);
    LbPage->setObjectName(QStringLiteral("LbPage"));
    LbPage->setAlignment(Qt::AlignCenter);
    BtnPageSuiv = new QPushButton(QStringLiteral("\u25B6"), this);
    BtnPageSuiv->setObjectName(QStringLiteral("BtnPageSuiv"));
    ligne->addWidget(BtnPagePrec);
    ligne->addWidget(LbPage, 1);
    ligne->addWidget(BtnPageSuiv);
    const QKeySequence prec(Qt::ALT | Qt::Key_PageUp), suiv(Qt::ALT | Qt::Key_PageDown);
    BtnPagePrec->setToolTip(prec.toString(QKeySequence::NativeText));
    BtnPageSuiv->setToolTip(suiv.toString(QKeySequence::NativeText));
    for (QPushButton* b : {BtnPagePrec, BtnPageSuiv})
        b->installEventFilter(this);
    connect(BtnPagePrec, &QPushButton::clicked, this, &TexteEnPages::PagePrecedente);
    connect(BtnPageSuiv, &QPushButton::clicked, this, &TexteEnPages::PageSuivante);
    // The text is a Tab stop, so that its page keys work without a click in it first.
    if (vue) {
        if (!(vue->focusPolicy() & Qt::TabFocus))
            vue->setFocusPolicy(Qt::StrongFocus);
        MarqueFocus(vue);
    }
    // From the view as from the bar; the window's other views keep the same keys for their own pages.
    for (QWidget* cible : {static_cast<QWidget*>(vue), static_cast<QWidget*>(this)}) {
        if (!cible)
            continue;
        // The context limits the keys to the focused view or bar. With a window-wide one, two
        // paged views would make the keys ambiguous and Qt would not emit activated.
        auto* p = new QShortcut(prec, cible, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(p, &QShortcut::activated, this, &TexteEnPages::PagePrecedente);
        auto* s = new QShortcut(suiv, cible, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, &TexteEnPages::PageSuivante);
    }
    majBoutons();
}

void TexteEnPages::FixePages(int32_t nb, std::function<QString(int32_t)> page, int32_t premiere)
{
    m_tout.clear();
    m_debuts.clear();
    m_source = std::move(page);
    m_nb = std::max(nb, 1);
    // No page counts as shown yet, so AffichePage does not take the new text for a step back and
    // scroll to its end.
    m_page = -1;
    AffichePage(premiere >= 0 && premiere < m_nb ? premiere : 0);
}

void TexteEnPages::FixeTexte(QString texte, qsizetype taillePage)
{
    // Cut before the move below, while texte still holds the characters.
    std::vector<qsizetype> debuts = DebutsPages(texte, taillePage);
    const auto nb = int32_t(debuts.size());
    m_tout = std::move(texte);
    m_debuts = std::move(debuts);
    // Reads the members at each call, so m_tout and m_debuts must stay unchanged while this source
    // is in use. The last page has no following start and runs to the end of the text.
    m_source = [this](int32_t k) {
        const qsizetype debut = m_debuts[size_t(k)];
        const qsizetype fin = size_t(k) + 1 < m_debuts.size() ? m_debuts[size_t(k) + 1] : m_tout.size();
        return m_tout.mid(debut, fin - debut);
    };
    m_nb = nb;
    m_page = -1;
    AffichePage(0);
}

void TexteEnPages::AffichePage(int32_t k)
{
    if (k < 0 || k >= m_nb)
        return;
    const bool enArriere = m_page >= 0 && k < m_page;
    m_page = k;
    m_texte = m_source ? m_source(k) : QString();
    if (m_affiche)
        m_affiche(m_texte);
    // Done after the callback, because the scroll bar's maximum depends on the page just put in.
    if (enArriere && m_vue)
        m_vue->verticalScrollBar()->setValue(m_vue->verticalScrollBar()->maximum());
    majBoutons();
}

bool TexteEnPages::eventFilter(QObject* objet, QEvent* evenement)
{
    // Enter runs a page button as Space does.
    if (evenement->type() == QEvent::KeyPress && (objet == BtnPagePrec || objet == BtnPageSuiv)) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            static_cast<QPushButton*>(objet)->click();
            // Consumes the key, so that a surrounding dialog does not also run its default button.
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void TexteEnPages::majBoutons()
{
    setVisible(m_nb > 1);
    LbPage->setText(QString::number(m_page + 1) + QStringLiteral(" / ") + QString::number(m_nb));
    BtnPagePrec->setEnabled(m_page > 0);
    BtnPageSuiv->setEnabled(m_page + 1 < m_nb);
}
