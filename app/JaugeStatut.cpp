/*
 * Runs the status bar of a main window: three panels, with a progress gauge laid over the first
 * and messages in the second. The gauge exists only after CreeJauge, and the methods that touch it
 * accept its absence. Long computations call Avance, which moves the gauge and also lets windows
 * repaint at a limited rate. The second panel remembers whether it shows a numbered message, so
 * that Traduit can fetch the text again after a change of language.
 */
#include "JaugeStatut.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <memory>

JaugeStatut::JaugeStatut(QMainWindow& fenetre, std::function<QString(int32_t)> message)
    : m_message(std::move(message)), m_barre(new QStatusBar(&fenetre))
{
    m_barre->setObjectName(QStringLiteral("StatusBar1"));
    m_barre->setSizeGripEnabled(false);
    const int largeurs[] = {200, 400, 100};
    for (int i = 0; i < 3; ++i) {
        auto* panneau = new QLabel(m_barre);
        // The last panel takes the rest of the bar, as a status bar's last panel does.
        if (i == 2)
            panneau->setMinimumWidth(largeurs[i]);
        else
            panneau->setFixedWidth(largeurs[i]);
        m_barre->addWidget(panneau, i == 2 ? 1 : 0);
        m_panneaux.push_back(panneau);
    }
    fenetre.setStatusBar(m_barre);
    // The gauge is not in the bar's layout, so it has to be moved by hand whenever the bar or the
    // first panel moves or changes size.
    m_barre->installEventFilter(this);
    m_panneaux[0]->installEventFilter(this);
    FixeHorloge(nullptr);
}

void JaugeStatut::CreeJauge()
{
    // Calling this again replaces the gauge; deleting a null pointer on the first call does
    // nothing.
    delete m_jauge;
    m_jauge = new QProgressBar(m_barre);
    m_jauge->setObjectName(QStringLiteral("jauge"));
    m_jauge->setRange(0, 300);
    m_jauge->setValue(0);
    m_jauge->setTextVisible(false);
    m_jauge->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid gray; }"
                                          "QProgressBar::chunk { background: rgb(0,0,255); }"));
    m_pas = 1;
    PlaceJauge();
}

// An empty function selects a monotonic clock in milliseconds, started now. A supplied clock
// should count in milliseconds too, since Avance compares its differences with 30.
void JaugeStatut::FixeHorloge(std::function<int64_t()> horloge)
{
    if (!horloge) {
        auto montre = std::make_shared<QElapsedTimer>();
        montre->start();
        // The timer is held by a shared_ptr because std::function needs a copyable callable, and
        // it lives as long as the clock does.
        horloge = [montre] { return int64_t(montre->elapsed()); };
    }
    m_horloge = std::move(horloge);
    // Times from two clocks cannot be compared; once this is cleared, the next Avance handles
    // events at once.
    m_dernierTraitement.reset();
}

bool JaugeStatut::eventFilter(QObject* objet, QEvent* evenement)
{
    if ((objet == m_barre || objet == m_panneaux[0])
        && (evenement->type() == QEvent::Resize || evenement->type() == QEvent::Move))
        PlaceJauge();
    return QObject::eventFilter(objet, evenement);
}

void JaugeStatut::PlaceJauge()
{
    if (!m_jauge)
        return;
    const QRect r = m_panneaux[0]->geometry();
    m_jauge->setGeometry(r.left(), r.top(), m_panneaux[0]->width(), r.height());
    // Keeps the gauge above the panel whose place it takes.
    m_jauge->raise();
}

void JaugeStatut::Avance(int32_t n)
{
    if (m_jauge) {
        if (n == 0)
            m_jauge->setValue(m_jauge->minimum());
        else
            m_jauge->setValue(
                int(std::clamp<int64_t>(int64_t(m_jauge->value()) + n, m_jauge->minimum(), m_jauge->maximum())));
    }
    // Windows repaint during a computation, but no user input comes in, and not too often.
    if (m_traiteMessages || (m_dernierTraitement && m_horloge() - *m_dernierTraitement < 30))
        return;
    m_traiteMessages = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_traiteMessages = false;
    // Read after the events are handled, so the 30 ms pause counts from the end of that work and
    // slow repaints cannot take up the whole computation.
    m_dernierTraitement = m_horloge();
}

std::function<void()> JaugeStatut::RappelAttente()
{
    // For work of unknown length: steps of 3 fill the range of 300 in 100 calls, and the next call
    // starts again from 0. The callback holds this object's address and must not outlive it.
    return [this] {
        if (m_jauge && m_jauge->value() >= m_jauge->maximum())
            Avance(0);
        else
            Avance(3);
    };
}

void JaugeStatut::Initialise()
{
    if (m_jauge)
        m_jauge->setValue(0);
    m_pas = 1;
    AfficheTexte(QString());
}

void JaugeStatut::AfficheMessage(int32_t numero)
{
    m_panneaux[1]->setText(m_message(numero));
    m_messageStatut = numero;
    // Paints at once instead of waiting for the event loop, which a computation may keep from
    // running.
    m_barre->repaint();
}

void JaugeStatut::AfficheTexte(const QString& texte)
{
    m_panneaux[1]->setText(texte);
    // Free text has no number to look up again, so -1 makes Traduit leave it as it is.
    m_messageStatut = -1;
}

void JaugeStatut::Traduit()
{
    if (m_messageStatut >= 0)
        m_panneaux[1]->setText(m_message(m_messageStatut));
}
