/*
 * Chains nested commands through s_courante: the objects must be destroyed in reverse order of
 * construction, results pass outwards, and only the outermost moves the focus.
 */
#include "FocusCommande.h"

#include <QApplication>

namespace {

FocusCommande* s_courante = nullptr;

bool peutPrendre(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

FocusCommande::FocusCommande() : m_avant(QApplication::focusWidget()), m_englobante(s_courante)
{
    s_courante = this;
}

FocusCommande::~FocusCommande()
{
    s_courante = m_englobante;
    // A command run by another hands its result on to that one.
    if (m_englobante) {
        if (m_resultat)
            m_englobante->m_resultat = m_resultat;
        return;
    }
    // Both members are QPointer, so a widget destroyed while the command ran reads as null and is
    // passed over.
    if (peutPrendre(m_resultat))
        m_resultat->setFocus(Qt::OtherFocusReason);
    else if (peutPrendre(m_avant) && QApplication::focusWidget() != m_avant)
        m_avant->setFocus(Qt::OtherFocusReason);
}

void FocusAuResultat(QWidget* resultat)
{
    if (s_courante)
        s_courante->m_resultat = resultat;
}
