#pragma once
// The main window's status bar: three panels, the progress gauge laid over the first one, and the
// pace at which a computation's steps let the windows repaint (at most every 30 ms, and never
// with the user's input, so that no command runs inside a computation).

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;

class JaugeStatut : public QObject {
public:
    // The bar and its panels, made the window's; `message` gives a message's text in the
    // interface language.
    JaugeStatut(QMainWindow& fenetre, std::function<QString(int32_t)> message);

    // The gauge of 300 steps over panel 0, made again.
    void CreeJauge();

    // n steps more (0: back to the start), then the windows repaint when 30 ms went by.
    void Avance(int32_t n);
    std::function<void(int32_t)> Rappel() { return [this](int32_t n) { Avance(n); }; }
    // While an outside program runs: the gauge goes round (the program tells nothing of its
    // progress) and windows repaint.
    std::function<void()> RappelAttente();
    void Initialise();
    // A message shown by its number follows a switch of the interface language; a text does not.
    void AfficheMessage(int32_t numero);
    void AfficheTexte(const QString& texte);
    // The message shown again in the language now chosen.
    void Traduit();

    QStatusBar* Barre() const { return m_barre; }
    QProgressBar* Jauge() const { return m_jauge; }
    QLabel* Panneau(int i) const { return m_panneaux[size_t(i)]; }
    // The step a computation that counts in larger units sets.
    int32_t Pas() const { return m_pas; }
    void FixePas(int32_t pas) { m_pas = pas; }
    // The clock of the pace, in milliseconds; a test hands its own, and the pace starts anew.
    void FixeHorloge(std::function<int64_t()> horloge);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The gauge over panel 0, wherever the bar laid it.
    void PlaceJauge();

    std::function<QString(int32_t)> m_message;
    QStatusBar* m_barre;
    std::vector<QLabel*> m_panneaux;
    QProgressBar* m_jauge = nullptr;
    int32_t m_pas = 1;
    int32_t m_messageStatut = -1;  // the message panel's message number, -1 for a text
    std::function<int64_t()> m_horloge;
    std::optional<int64_t> m_dernierTraitement;
    bool m_traiteMessages = false;
};
