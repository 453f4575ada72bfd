#pragma once
// One memo of the report (or of a text selection): a free text and the moment it was written.

#include <QDateTime>
#include <QString>

class MemoRapport {
public:
    MemoRapport() : m_dateHeure(QDateTime::currentDateTime()) {}

    QString getTexte() const { return m_texte; }
    void setTexte(const QString& texte) { m_texte = texte; }
    // Stamped at creation and never changed: a replaced memo is a new object.
    QDateTime getDateHeure() const { return m_dateHeure; }

private:
    QString m_texte;
    QDateTime m_dateHeure;
};
