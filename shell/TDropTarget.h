#pragma once
// Makes a window a target for text dropped from other programs: the text is accepted and
// not used. Drags between the system's own windows are left to the window.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class TDropTarget : public QObject {
    Q_OBJECT
public:
    // Registers on the window for its whole life (the target is its child).
    explicit TDropTarget(QWidget* fenetre);

    bool TexteDisponible() const { return m_texteDisponible; }

    // What the window does with a dropped text: nothing.
    virtual void TraiteTexte(const QString& texte);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QPointer<QWidget> m_fenetre;
    bool m_texteDisponible = false;
};
