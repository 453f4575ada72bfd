#pragma once
// Where the focus goes once a command given from the keyboard has run: to what the command made
// for the user to go on in (its list of results, the box to type in), when it names it; else back
// where the command was given, as long as that can still take it. A dialog the command showed, or
// a control it hid, thus never leaves the focus on a control that the user did not choose.

#include <QPointer>
#include <QWidget>

class FocusCommande {
public:
    // Notes where the focus is.
    FocusCommande();
    // Gives it to the result, or back.
    ~FocusCommande();
    FocusCommande(const FocusCommande&) = delete;
    FocusCommande& operator=(const FocusCommande&) = delete;

private:
    friend void FocusAuResultat(QWidget* resultat);

    QPointer<QWidget> m_avant, m_resultat;
    FocusCommande* m_englobante;
};

// For a command that made a result: it takes the focus when the command given from the keyboard
// ends (the last result the command names). Without such a command running, nothing.
void FocusAuResultat(QWidget* resultat);
