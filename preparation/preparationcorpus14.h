#pragma once
// The work files of the corpus preparation: the working copy of the text being prepared, in the
// tools folder, and the run of the typographic-inventory counter on it. The working copy, the
// counter's input and the transcoder's output (in.txt) are three files, so that no step
// overwrites another's data.

#include <QString>

namespace quorix {
enum class EchecCopie;
}

class preparationcorpus14 {
public:
    static inline const QString kCopieTravail = QStringLiteral("preparation.txt");
    static inline const QString kEntreeCompteur = QStringLiteral("typocount-entree.txt");
    static inline const QString kInventaire = QStringLiteral("InventOut1.txt");
    static inline const QString kCompteur = QStringLiteral("typocount");

    // Copies the source text byte for byte onto the working copy under repBin + "utils/".
    // An empty source does nothing (every field stays empty). False when the copy failed; the
    // fields are then empty too, and `echec` (when given) says why.
    bool FixeFichiers(const QString& source, const QString& repBin, quorix::EchecCopie* echec = nullptr);
    // Where FixeFichiers puts the working copy.
    static QString CopieTravail(const QString& repBin) { return repBin + QStringLiteral("utils/") + kCopieTravail; }
    void FixeDelimiteurs(const QString& formes, const QString& sections);

    QString getFichierSource() const { return m_source; }
    QString getFichierIn() const { return m_in; }
    QString getRepUtils() const { return m_repUtils; }
    QString getDelimiteursFormes() const { return m_delimFormes; }
    QString getDelimiteursSections() const { return m_delimSections; }
    QString getFichierInventaire() const { return m_repUtils + kInventaire; }
    // Where the working copy is segmented: the tools folder, where no user base ever goes (a
    // user base is named after its text, and "preparation" is a name like any other).
    QString getRepBases() const { return m_repUtils; }

    // Runs the counter on a copy of the working copy; true when it left InventOut1.txt. A result
    // of an earlier run is deleted first, so that a failing counter never passes for this run.
    bool LanceInventaire() const;

private:
    QString m_source, m_in, m_repBin, m_repUtils, m_delimFormes, m_delimSections;
};
